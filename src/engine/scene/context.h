#pragma once

#include <vector>

#include "core/container.h"
#include "engine/content/asset.h"
#include "engine/scene/node.h"

namespace Engine {

// An installer that sits in the scene, so that its fields can name nodes and components.
class InstallerComponent : public Component, public Core::IInstaller {};

// An installer that is stored as data.
class InstallerAsset : public Asset, public Core::IInstaller {};

// Gives its node's subtree a container of its own, a child of the one the subtree is instantiated through.
//
// During instantiation it runs the installers (assets first, each injected beforehand), injects the subtree
// and makes the eager services. The container starts before any OnStart of the subtree, and is disposed after
// every OnDestroy.
class Context : public Component {
 public:
  static void Describe(Core::TypeTable<Context>& type);

  // Throws before instantiation and after destruction.
  Core::Container& GetContainer() const { return *container; }

  std::vector<Core::Own<InstallerAsset>> installerAssets;
  // When empty, the installers on the context's own node, in order.
  std::vector<Core::Ref<InstallerComponent>> installers;

 protected:
  void OnStart() override;
  void OnRetire() override;

 private:
  friend class SubtreeInjector;

  void Install(Core::Container* parent);

  Core::Own<Core::Container> container;
};

// The node of the container's nearest Context, under which it puts what has no other parent; else null.
Node* DefaultParent(Core::Container& container);

}  // namespace Engine
