#pragma once

#include <memory>
#include <vector>

#include "core/value.h"
#include "engine/content/asset.h"
#include "engine/scene/node.h"

namespace Engine {

class AssetStore;

// A stored tree of nodes and components, of which any number of instances can be made.
class Template final : public Asset {
 public:
  Template(std::shared_ptr<AssetStore> store, Core::Value nodes)
      : store(std::move(store)), nodes(std::move(nodes)) {}

  // An instance outside the scene: its fields are filled, but nothing is injected and no hook has run.
  Core::Own<Node> Build() const;

  // The assets of one type, such as pictures, that the fields of an instance's active nodes name, so that
  // they can be made ready before any instance is made.
  std::vector<Core::Own<Asset>> NamedAssets(const Core::TypeInfo& type) const;

  // An instance in the scene, as with Engine::Instantiate.
  Node& Instantiate(Node* parent = nullptr, Core::Container* container = nullptr) const {
    return Engine::Instantiate(Build(), parent, container);
  }

 private:
  Core::Own<Node> BuildNodes() const;

  std::shared_ptr<AssetStore> store;
  Core::Value nodes;
};

}  // namespace Engine
