#include "engine/content/template.h"

#include <fmt/core.h>

#include "core/numbers.h"
#include "engine/content/asset_store.h"

namespace Engine {

Core::Own<Node> Template::Build() const {
  if (!IsAlive())
    throw BundleError(fmt::format("The template {} was destroyed with its bundle", AssetName()));
  try {
    return BuildNodes();
  } catch (const std::exception& error) {
    throw BundleError(fmt::format("The template {} cannot be built: {}", AssetName(), error.what()));
  }
}

// Everything is made before anything is filled, since a field may refer to any node or component.
Core::Own<Node> Template::BuildNodes() const {
  Core::Own<Node> root = Core::Make<Node>();
  std::vector<Node*> made;
  made.reserve(nodes.Items().size());
  struct Made {
    Component* component;
    const Core::TypeInfo* type;
    const Core::Value* fields;
  };
  std::vector<Made> components;
  for (const Core::Value& record : nodes.Items()) {
    Node& node = made.empty() ? *root : Core::At(made, record["parent"].ToInt32())->CreateChild({});
    made.push_back(&node);
    Core::ReadValue(Core::TypeOf<Node>(), &node, record["fields"]);
    for (const Core::Value& stored : record["components"].Items()) {
      const Core::TypeInfo& type = store->TypeOfRecord(stored, nullptr);
      const auto component = StoredFieldReader::MakeObject(type).As<Component>();
      if (!component) throw BundleError(stored["type"].Text() + " is no component");
      components.push_back({&node.Attach(component), &type, &stored["fields"]});
    }
  }
  StoredFieldReader reader(*store, made);
  for (const Made& component : components)
    reader.Fill(*component.type, *component.component, *component.fields);
  return root;
}

}  // namespace Engine
