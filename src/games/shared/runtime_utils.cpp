/*
 * Finds nodes in a scene subtree, copies templates into it and applies settings over whole
 * subtrees. Searches by name and by path are turned into a predicate and end in one recursive
 * walk, so they share its order and its skipping of inactive nodes. A copy from a bundle loads the
 * template first and then goes through the plain template copy.
 */
#include "games/shared/runtime_utils.h"

#include <array>
#include <fstream>
#include <system_error>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/content/bundle.h"
#include "engine/content/template.h"

namespace Games::Shared {
namespace {

// CurrentCulture, InvariantCulture and Ordinal fall to the default and need an exact match.
bool Matches(std::string_view left, std::string_view right, StringComparison comparison) {
  switch (comparison) {
    case StringComparison::CurrentCultureIgnoreCase:
    case StringComparison::InvariantCultureIgnoreCase:
    case StringComparison::OrdinalIgnoreCase:
      return Core::EqualsIgnoreCase(left, right);
    default:
      return left == right;
  }
}

Engine::Node* Search(Engine::Node& node, const RuntimeUtils::NodePredicate& compare) {
  if (compare(node)) return &node;
  for (const auto& child : node.Children()) {
    // Skipping the child prunes its whole branch, since this recursion is the only way further
    // down.
    if (!child->ActiveInHierarchy()) continue;
    if (Engine::Node* found = Search(*child, compare)) return found;
  }
  return nullptr;
}

}  // namespace

bool RuntimeUtils::CompareName(const Engine::Node& t, std::string_view name) {
  return t.name == name;
}

bool RuntimeUtils::CompareNameCaseInsensitive(const Engine::Node& t, std::string_view name) {
  return Core::EqualsIgnoreCase(t.name, name);
}

bool RuntimeUtils::CompareTag(const Engine::Node& t, std::string_view tag) {
  return t.tag == tag;
}

bool RuntimeUtils::CompareTagCaseInsensitive(const Engine::Node& t, std::string_view tag) {
  return Core::EqualsIgnoreCase(t.tag, tag);
}

Engine::Node* RuntimeUtils::FindTransform(Engine::Node* parent, const std::optional<std::string>& name,
                                          StringComparison comparison) {
  Validation::CheckNotNull(parent, "parent");
  const std::string& wanted = *Validation::CheckString(name, "name");
  // The lambda holds `wanted` and `comparison` by reference, which is enough because the predicate
  // is used only until this call returns.
  return FindTransform(parent, NodePredicate([&](const Engine::Node& node) {
                         return Matches(node.name, wanted, comparison);
                       }));
}

Engine::Node* RuntimeUtils::FindTransform(Engine::Node* parent, const NodePredicate& compare) {
  Validation::CheckNotNull(parent, "parent");
  // An empty std::function becomes a null pointer here, so the same check covers it before a call
  // could throw std::bad_function_call.
  Validation::CheckNotNull(compare ? &compare : nullptr, "compare");
  // The parent itself is tested whatever its state; below an inactive one nothing is active.
  if (compare(*parent)) return parent;
  if (!parent->ActiveInHierarchy()) return nullptr;
  return Search(*parent, compare);
}

Engine::Node* RuntimeUtils::FindChildByPath(Engine::Node* parent, const std::string& path) {
  Engine::Node* current = parent;
  for (const std::string& segment : Core::Split(path, '/')) {
    // Each search starts at the current node itself and ignores case, so a segment can match the
    // node that the one before found: "Reels/reels" on a lone node "Reels" returns that node. Only
    // the first match of a segment is followed.
    current = FindTransform(current, segment);
    if (current == nullptr) return nullptr;
  }
  return current;
}

void RuntimeUtils::EnableChildren(Engine::Node* go, bool enable) {
  Validation::CheckNotNull(go, "go");
  for (int i = 0; i < go->ChildCount(); ++i) {
    Engine::Node& child = go->Child(i);
    child.SetActive(enable);
    EnableChildren(&child, enable);
  }
}

void RuntimeUtils::SetLayerRecursively(Engine::Node& go, int layer) {
  go.layer = layer;
  for (const auto& child : go.Children()) SetLayerRecursively(*child, layer);
}

Engine::Node* RuntimeUtils::Instantiate(Engine::Node* parent, const Engine::Template& stored,
                                        const InstantiateDelegate& initDelegate) {
  Engine::Node& copy = stored.Instantiate(parent);
  if (parent != nullptr) {
    copy.layer = parent->layer;
    copy.SetLocalPosition(Engine::Vec3(0));
    copy.SetLocalEuler(Engine::Vec3(0));
    copy.SetLocalScale(1);
  }
  // Runs last, so the resets above don't overwrite what the delegate sets on the copy. The
  // delegate has to accept a null parent.
  if (initDelegate) initDelegate(parent, copy);
  return &copy;
}

Engine::Node* RuntimeUtils::Instantiate(Engine::Node* parent, Engine::Bundle& bundle,
                                        const std::string& resourcePath,
                                        const InstantiateDelegate& initDelegate) {
  Core::Own<Engine::Template> stored;
  try {
    stored = bundle.Load<Engine::Template>(resourcePath);
  } catch (const Engine::BundleError&) {
    return nullptr;
  }
  return stored ? Instantiate(parent, *stored, initDelegate) : nullptr;
}

std::vector<std::uint8_t> RuntimeUtils::ReadFile(const std::filesystem::path& filePath) {
  std::ifstream file(filePath, std::ios::binary);
  if (!file)
    throw std::filesystem::filesystem_error("Cannot open the file", filePath,
                                            std::make_error_code(std::errc::no_such_file_or_directory));
  const auto length = static_cast<std::size_t>(std::filesystem::file_size(filePath));
  std::vector<std::uint8_t> buffer(length, 0);
  constexpr std::size_t kPiece = 32768;
  // A file of 70000 bytes is read as 32768, 32768 and 4464 bytes.
  for (std::size_t offset = 0; offset < length;) {
    const std::size_t wanted = std::min(kPiece, length - offset);
    file.read(reinterpret_cast<char*>(buffer.data() + offset), static_cast<std::streamsize>(wanted));
    const auto got = static_cast<std::size_t>(file.gcount());
    // Without this exit, a file that has shrunk since its size was taken would keep the loop
    // running, as the offset would no longer move.
    if (got == 0) break;
    offset += got;
  }
  return buffer;
}

std::string RuntimeUtils::ConvertSortingLayerToLayerName(std::int32_t sortingLayer) {
  static const std::array<std::string, 6> kNames = {"Background", "Slot Background", "Reels", "Default", "UI",
                                                    "Top"};
  // The shift must match the place of "Default" in the array: -3 gives index 0, "Background", 0
  // gives 3, "Default", and 2 gives 5, "Top".
  return Core::At(kNames, sortingLayer + 3);
}

}  // namespace Games::Shared
