/*
 * Flattens a template into a list of nodes and works out what a reference written in one of them
 * means. The constructor builds the list: Add applies what a part extends, sorts its members into
 * node fields, components and fields to forward, and calls itself for the children. The other
 * queries read that list and rely on its depth-first order, in which a parent comes before its
 * children and everything below a node follows it without a gap. Errors are reported at the doc
 * that caused them.
 */
#include "pack/outline.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/text.h"
#include "engine/scene/node.h"
#include "pack/placement.h"

namespace Pack {
namespace {

// Stops the recursion of Add when a part contains itself. The root has depth 0, so depth 48 still
// passes and 49 fails.
constexpr int kDeepestNode = 48;

// A capital first letter alone tells a component from a field. The cast is needed because isupper
// is undefined for negative char values.
bool NamesComponent(const std::string& key) {
  return !key.empty() && std::isupper(static_cast<unsigned char>(key[0]));
}

// The part from `#` on lets one node hold several components of a type under different keys:
// `Sound#2` names the type `Sound`. Without a `#`, find gives npos and the whole key is kept.
Doc ComponentName(const Doc& member) {
  return Doc::Scalar(member.key.substr(0, member.key.find('#')), member.keyPlace);
}

// Hands a key that is not the node's own to the one component that has such a field.
void ForwardField(const Doc& member, Outline::Node& node) {
  // Serves only the suggestion in the error below, so the names of a component are added even when
  // it lacks the field.
  std::vector<std::string> known{"children", "anchor", "margin", "use", "extends", "pages"};
  for (const Core::FieldInfo& field : Core::TypeOf<Engine::Node>().fields) known.push_back(field.name);
  Outline::Component* owner = nullptr;
  for (Outline::Component& component : node.components) {
    for (const Core::FieldInfo& field : component.type->fields) known.push_back(field.name);
    if (!component.type->FindField(member.key)) continue;
    if (owner) {
      member.FailAtKey(fmt::format("both {} and {} have '{}'; write it under one of them", owner->typeName,
                                   component.typeName, member.key));
    }
    owner = &component;
  }
  if (!owner) {
    member.FailAtKey(fmt::format("'{}' is no argument, and no field of the node {} or of its components{}",
                                 member.key, node.name, Suggestion(member.key, known)));
  }
  // MergeOver takes two docs, so the member is wrapped in a map of its own. It ends up among the
  // component's fields and is converted with them.
  Doc overrides = Doc::Map(owner->fields.place);
  overrides.items.push_back(member);
  MergeOver(owner->fields, overrides);
}

}  // namespace

// A definition that waits for its arguments may be a node, or only some fields or states for one; it is a
// node when it has children, a field of a node or a registered component.
bool IsNodeTemplate(const Doc& definition, const Core::TypeRegistry& types) {
  return std::ranges::any_of(definition.items, [&](const Doc& member) {
    return member.key == "children" || Core::TypeOf<Engine::Node>().FindField(member.key) ||
           (NamesComponent(member.key) && types.Find(ComponentName(member).text));
  });
}

void CheckComponentNames(const Doc& node, const Core::TypeRegistry& types, bool isChild) {
  // Whatever stands under `children` is a node by its position, so it is checked without asking
  // IsNodeTemplate.
  if (!node.IsMap() || (!isChild && !IsNodeTemplate(node, types))) return;
  for (const Doc& member : node.items) {
    // A name made of an argument is known only once the argument is.
    if (member.key.find('$') != std::string::npos) continue;
    if (member.key == "children" && member.IsMap()) {
      for (const Doc& child : member.items) CheckComponentNames(child, types, true);
    } else if (NamesComponent(member.key)) {
      // Called for its failure; the type itself is not needed here.
      TypeNamed(ComponentName(member), Core::TypeOf<Engine::Component>(), types);
    }
  }
}

const Core::TypeInfo& TypeNamed(const Doc& name, const Core::TypeInfo& base,
                                const Core::TypeRegistry& types) {
  const Core::TypeInfo* type = types.Find(name.Text());
  if (!type) {
    std::vector<std::string> known;
    for (const auto& [candidate, info] : types.All()) {
      if (info->DerivesFrom(base)) known.push_back(candidate);
    }
    name.Fail(fmt::format("unknown {} type '{}' (is it registered?){}", base.name, name.text,
                          Suggestion(name.text, known)));
  }
  if (!type->DerivesFrom(base)) name.Fail(fmt::format("{} is no {}", name.text, base.name));
  // Lets callers rely on a type that objects can be made of: an abstract base is refused even
  // where it is the `base` asked for.
  if (!type->makeObject) name.Fail(fmt::format("{} is abstract or has no default constructor", name.text));
  return *type;
}

Outline::Outline(const Doc& root, const std::string& name, Library& library, const Core::TypeRegistry& types)
    : library(library), types(types) {
  // The parent -1 marks the root, which gets index 0. Loops that climb through parents end on it.
  Add(root, name, -1);
}

void Outline::Add(const Doc& written, const std::string& name, int parent) {
  // Comes first, so that the steps below see inherited members as well as those written here.
  Doc doc = library.Flatten(Section::Object, written);
  Node node{name, parent, parent < 0 ? 0 : nodes[parent].depth + 1};
  if (node.depth > kDeepestNode) written.Fail("a part uses itself (a cycle of use)");
  if (const auto given = doc.Take("name")) node.name = given->Text();
  if (const auto pages = doc.Take("pages")) {
    node.pages = pages->Text();
  } else if (parent >= 0) {
    node.pages = nodes[parent].pages;
  }
  // Taken out before the members are sorted, since ForwardField would refuse a key that is neither
  // a node's nor a component's.
  const std::optional<Doc> children = doc.Take("children");
  node.fields = TakePlacement(doc);
  node.fields.Set("name", Doc::Scalar(node.name, doc.place));

  // A component taken away must still be one: a misspelt name would take away nothing.
  for (const Doc& member : doc.items) {
    if (member.IsRemoved() && NamesComponent(member.key)) ReadComponent(member);
  }
  std::erase_if(doc.items, [](const Doc& member) { return member.IsRemoved(); });
  // Components are read before the other members because ForwardField searches the whole list: a
  // field may be written above the component that takes it.
  for (const Doc& member : doc.Members()) {
    if (NamesComponent(member.key)) node.components.push_back(ReadComponent(member));
  }
  for (const Doc& member : doc.Members()) {
    if (Core::TypeOf<Engine::Node>().FindField(member.key)) {
      node.fields.Set(member.key, member);
    } else if (!NamesComponent(member.key)) {
      ForwardField(member, node);
    }
  }

  const int index = static_cast<int>(nodes.size());
  // Must be in the list before the children are added, which read their depth and pages from
  // nodes[parent]. They get an index and not a reference, because the list may move as it grows.
  nodes.push_back(std::move(node));
  if (!children) return;
  for (const Doc& child : OrderedChildren(*children)) Add(child, child.key, index);
}

Outline::Component Outline::ReadComponent(const Doc& member) const {
  const Doc name = ComponentName(member);
  // The member keeps its full key, with any `#` part, for Resolve to compare with what follows the
  // colon.
  return {name.text, &TypeNamed(name, Core::TypeOf<Engine::Component>(), types), member};
}

std::vector<Doc> Outline::OrderedChildren(const Doc& children) const {
  std::vector<Doc> ordered = children.Members();
  std::erase_if(ordered, [](const Doc& child) { return child.IsRemoved(); });
  // Goes through the children as written while `ordered` changes, so a child is moved once, in
  // written order. With a, b and c, where c has `before: a`, c is taken out and put back to give
  // c, a, b.
  for (const Doc& child : children.Members()) {
    const Doc* before = child.Find("before");
    const Doc* sibling = before ? before : child.Find("after");
    if (!sibling) continue;
    Doc moved = child;
    // `sibling` points into `child` and not into this copy, so it stays valid after the key is
    // taken out.
    moved.Take(sibling->key);
    // Taken out before the search, so a child that names itself is reported as an unknown sibling.
    ordered.erase(std::ranges::find(ordered, child.key, &Doc::key));
    const auto beside = std::ranges::find(ordered, sibling->Text(), &Doc::key);
    if (beside == ordered.end()) sibling->Fail(fmt::format("unknown sibling '{}'", sibling->text));
    ordered.insert(before ? beside : beside + 1, std::move(moved));
  }
  return ordered;
}

// Parents have lower indexes than their children, so the climb can stop at or under the ancestor's
// index. With the parents -1, 0, 1, 0, node 2 climbs to 1 and is within it; node 3 climbs to 0 and
// is not. A node is within itself.
bool Outline::IsWithin(int node, int ancestor) const {
  while (node > ancestor) node = nodes[node].parent;
  return node == ancestor;
}

std::vector<int> Outline::ShallowestBelow(int top, const std::string& pattern) const {
  std::vector<int> found;
  // The nodes below `top` are those that follow it with a greater depth; the first that is no
  // deeper ends them.
  for (int node = top + 1; node < std::ssize(nodes) && nodes[node].depth > nodes[top].depth; ++node) {
    if (nodes[node].name != pattern && !FitsPattern(pattern, nodes[node].name)) continue;
    // A deep match can come before a shallower one: matches at depths 3, 2, 2 and 4 leave the two
    // at depth 2.
    if (!found.empty() && nodes[node].depth < nodes[found[0]].depth) found.clear();
    if (found.empty() || nodes[node].depth == nodes[found[0]].depth) found.push_back(node);
  }
  return found;
}

std::vector<int> Outline::Nearest(int from, const std::string& pattern) const {
  // Widens the search by one ancestor at a time and stops at the first that has a match below it,
  // so near names hide far ones.
  for (int top = from; top >= 0; top = nodes[top].parent) {
    if (std::vector<int> found = ShallowestBelow(top, pattern); !found.empty()) return found;
  }
  // ShallowestBelow leaves out `top` itself, so the root has to be compared separately.
  return nodes[0].name == pattern ? std::vector{0} : std::vector<int>{};
}

std::vector<int> Outline::Walk(int from, const std::string& path, bool mayLookAround, const Doc& at) const {
  std::vector<int> current{path.starts_with('/') ? 0 : from};
  for (const std::string& step : Core::Split(path, '/')) {
    std::vector<int> next;
    for (const int node : current) {
      if (step.empty() || step == ".") {
        next.push_back(node);
      } else if (step == "..") {
        // The root has no parent, so `..` leads nowhere from there and -1 is not used as an index.
        if (node > 0) next.push_back(nodes[node].parent);
      } else {
        std::ranges::copy(mayLookAround ? Nearest(node, step) : ShallowestBelow(node, step),
                          std::back_inserter(next));
      }
    }
    if (next.empty()) {
      std::vector<std::string> known;
      for (int node = mayLookAround ? 0 : current[0] + 1; node < std::ssize(nodes); ++node) {
        if (mayLookAround || IsWithin(node, current[0])) known.push_back(nodes[node].name);
      }
      at.Fail(fmt::format("unknown node '{}' in {}{}", path, nodes[0].name, Suggestion(step, known)));
    }
    current = std::move(next);
    // Only the first step may look around. `Panel/Title` takes the nearest Panel, then looks for
    // Title strictly below it.
    mayLookAround = false;
  }
  return current;
}

int Outline::OnlyOne(const std::vector<int>& found, const std::string& path, const Doc& at) const {
  if (found.size() > 1) {
    at.Fail(fmt::format("'{}' may mean {} or {}; write a path", path, PathBetween(0, found[0]),
                        PathBetween(0, found[1])));
  }
  // There is a first element because Walk fails before it would return an empty list.
  return found[0];
}

std::optional<int> Outline::ComponentOf(int node, const Core::TypeInfo& type) const {
  const std::vector<Component>& components = nodes[node].components;
  // If several components fit, the first in the node's order is taken.
  const auto found =
      std::ranges::find_if(components, [&](const Component& one) { return one.type->DerivesFrom(type); });
  return found == components.end() ? std::nullopt : std::optional<int>(found - components.begin());
}

// The node's own ancestors come first: a button usually calls the view that it lies in.
std::optional<Outline::Target> Outline::NearestComponent(int from, const Core::TypeInfo& type) const {
  for (int node = from; node >= 0; node = nodes[node].parent) {
    if (const auto component = ComponentOf(node, type)) return Target{node, component};
  }
  // Widens like Nearest, but takes the first fit in list order, whatever its depth, and accepts
  // that there may be others.
  for (int top = from; top >= 0; top = nodes[top].parent) {
    for (int node = top + 1; node < std::ssize(nodes) && IsWithin(node, top); ++node) {
      if (const auto component = ComponentOf(node, type)) return Target{node, component};
    }
  }
  return std::nullopt;
}

Outline::Target Outline::Resolve(int from, const std::string& reference, const Doc& at) const {
  const std::size_t colon = reference.find(':');
  if (colon == std::string::npos) {
    const Core::TypeInfo* type = types.Find(reference);
    // A node's name goes before a type's: the type counts only when no node is called that. If it
    // is neither, Walk reports the unknown node.
    if (!type || !Nearest(from, reference).empty())
      return {OnlyOne(Walk(from, reference, true, at), reference, at)};
    if (const auto target = NearestComponent(from, *type)) return *target;
    at.Fail(fmt::format("no node of {} is called {} or has such a component", nodes[0].name, reference));
  }

  const std::string path = reference.substr(0, colon);
  const std::string key = reference.substr(colon + 1);
  const int node = OnlyOne(Walk(from, path, true, at), path, at);
  // The key as written is tried first, so `Box:Sound#2` picks that very component. Otherwise the
  // first component that derives from the named type will do, so a base class works too.
  for (int index = 0; index < std::ssize(nodes[node].components); ++index) {
    if (nodes[node].components[index].fields.key == key) return {node, index};
  }
  const Core::TypeInfo* type = types.Find(key);
  if (const auto component = type ? ComponentOf(node, *type) : std::nullopt) return {node, component};
  at.Fail(fmt::format("the node {} has no {}", nodes[node].name, key));
}

std::vector<int> Outline::Match(int from, const std::string& pattern, const Doc& at) const {
  return Walk(from, pattern, true, at);
}

int Outline::FindBelow(int from, const std::string& path, const Doc& at) const {
  const int node = OnlyOne(Walk(from, path, false, at), path, at);
  // A leading `/` or a `..` can lead out of the part even without looking around, so the result is
  // checked again. The node `from` itself passes.
  if (!IsWithin(node, from)) at.Fail(fmt::format("'{}' is not below {}", path, nodes[from].name));
  return node;
}

// Leaves out the ancestor's own name: from the root to Title in Panel gives `Panel/Title`. The
// node must lie within the ancestor, since the climb ends nowhere else.
std::string Outline::PathBetween(int ancestor, int node) const {
  if (node == ancestor) return "";
  const std::string above = PathBetween(ancestor, nodes[node].parent);
  return above.empty() ? nodes[node].name : above + "/" + nodes[node].name;
}

}  // namespace Pack
