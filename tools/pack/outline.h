#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/type_registry.h"
#include "pack/library.h"

namespace Pack {

// The nodes of one template, with everything that they extend applied. Parents come before children.
class Outline {
 public:
  struct Component {
    std::string typeName;
    const Core::TypeInfo* type;
    Doc fields;
  };

  struct Node {
    std::string name;
    int parent;
    int depth;
    // The `pages` of the nearest part above that names them: the pictures that the node shows go on atlas
    // pages of that name, apart from the bundle's others. Empty for none.
    std::string pages;
    Doc fields;  // those of Engine::Node
    std::vector<Component> components;
  };

  // A node, or one of its components.
  struct Target {
    int node;
    std::optional<int> component;
  };

  Outline(const Doc& root, const std::string& name, Library& library, const Core::TypeRegistry& types);

  const std::vector<Node>& Nodes() const { return nodes; }

  // What `Path`, `Path:Type` or `Type` means to the node `from`. Errors are reported at `at`.
  Target Resolve(int from, const std::string& reference, const Doc& at) const;
  // The nodes that a path with `*` in its last step means.
  std::vector<int> Match(int from, const std::string& pattern, const Doc& at) const;
  // As Resolve, but looking only at `from` and below it.
  int FindBelow(int from, const std::string& path, const Doc& at) const;
  std::string PathBetween(int ancestor, int node) const;
  std::optional<int> ComponentOf(int node, const Core::TypeInfo& type) const;

 private:
  void Add(const Doc& written, const std::string& name, int parent);
  Component ReadComponent(const Doc& member) const;
  std::vector<Doc> OrderedChildren(const Doc& children) const;

  bool IsWithin(int node, int ancestor) const;
  std::vector<int> ShallowestBelow(int top, const std::string& pattern) const;
  std::vector<int> Nearest(int from, const std::string& pattern) const;
  std::vector<int> Walk(int from, const std::string& path, bool mayLookAround, const Doc& at) const;
  int OnlyOne(const std::vector<int>& found, const std::string& path, const Doc& at) const;
  std::optional<Target> NearestComponent(int from, const Core::TypeInfo& type) const;

  Library& library;
  const Core::TypeRegistry& types;
  std::vector<Node> nodes;
};

// The registered type that `name` names, which must be a `base`.
const Core::TypeInfo& TypeNamed(const Doc& name, const Core::TypeInfo& base, const Core::TypeRegistry& types);
// Fails on a component of a node or of its children, as written, that is no registered type: for a template
// that waits for its arguments, which is packed only where something uses it. A definition that is no node
// (states or fields that a node takes) is left alone.
void CheckComponentNames(const Doc& definition, const Core::TypeRegistry& types, bool isChild = false);

}  // namespace Pack
