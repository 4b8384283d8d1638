/*
 * Makes instances of a stored node tree, and lists the assets that such an instance would need.
 * Building takes two passes: the first goes over the node records, creating nodes and attaching
 * components, and the second fills the components' fields with a reader that knows each node by
 * its index. The asset listing reads only the records and makes no node. Both rely on parents
 * being stored before their children.
 */
#include "engine/content/template.h"

#include <fmt/core.h>

#include <set>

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
    // The first record becomes the root whatever its parent says; a later one with parent 2 hangs
    // below the third node made.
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

std::vector<Core::Own<Asset>> Template::NamedAssets(const Core::TypeInfo& type) const {
  std::vector<Core::Own<Asset>> found;
  std::set<std::string> looked;
  const auto look = [&](const auto& self, const Core::Value& value) -> void {
    if (value.IsText()) {
      const std::string& key = value.Text();
      // A key is looked at once, so an asset named by ten fields is listed once; text that is no
      // key fails Names and is passed over.
      if (looked.insert(key).second && store->Names(key, type)) found.push_back(store->Load(key, &type));
    }
    for (const Core::Value& item : value.Items()) self(self, item);
    for (const auto& [name, member] : value.Members()) self(self, member);
  };
  // Nodes come after their parents.
  std::vector<bool> shown;
  for (const Core::Value& record : nodes.Items()) {
    const std::int32_t parent = record["parent"].TryInt32().value_or(-1);
    const bool isActive = record["fields"]["active"].TryBool().value_or(true);
    // A node counts only if its whole line of parents is active: if node 1 is inactive and node 2
    // lies below it, shown[1] is false and so node 2 is left out, though active itself.
    shown.push_back(isActive && (parent < 0 || (parent < std::ssize(shown) && shown[parent])));
    if (!shown.back()) continue;
    for (const Core::Value& component : record["components"].Items()) look(look, component["fields"]);
  }
  return found;
}

}  // namespace Engine
