// Searches of a scene object's subtree by name, path, predicate or component, template copies, and small
// helpers for subtrees, files and vectors that the card machines use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/callback.h"
#include "engine/math.h"
#include "engine/scene/node.h"
#include "games/shared/validation.h"

namespace Engine {
class Bundle;
class Template;
}  // namespace Engine

namespace Games::Shared {

// How names compare. Names are compared by their characters; the culture-aware and invariant forms differ
// from the ordinal ones only in how they ignore case.
enum class StringComparison {
  CurrentCulture,
  CurrentCultureIgnoreCase,
  InvariantCulture,
  InvariantCultureIgnoreCase,
  Ordinal,
  OrdinalIgnoreCase
};

class RuntimeUtils {
 public:
  // The parent, then the copy.
  using InstantiateDelegate = std::function<void(Engine::Node* parent, Engine::Node& copy)>;
  template <class T2>
  using ComparePredicate = std::function<bool(const Engine::Node& objType, const T2& userData)>;
  using NodePredicate = std::function<bool(const Engine::Node&)>;

  static bool CompareName(const Engine::Node& t, std::string_view name);
  static bool CompareNameCaseInsensitive(const Engine::Node& t, std::string_view name);
  static bool CompareTag(const Engine::Node& t, std::string_view tag);
  static bool CompareTagCaseInsensitive(const Engine::Node& t, std::string_view tag);

  // The parent first, then its active subtree depth first, each node before its children. A node that is
  // not active, and all below it, is passed over.
  static Engine::Node* FindTransform(
      Engine::Node* parent, const std::optional<std::string>& name,
      StringComparison comparison = StringComparison::InvariantCultureIgnoreCase);
  static Engine::Node* FindTransform(Engine::Node* parent, const NodePredicate& compare);
  template <class T2>
  static Engine::Node* FindTransform(Engine::Node* parent, const T2& data,
                                     const ComparePredicate<T2>& compare) {
    Validation::CheckNotNull(compare ? &compare : nullptr, "compare");
    return FindTransform(parent,
                         NodePredicate([&](const Engine::Node& node) { return compare(node, data); }));
  }

  // The same searches, under the names the scenes use for them.
  static Engine::Node* FindChild(Engine::Node* parent, const std::optional<std::string>& name,
                                 StringComparison comparison = StringComparison::InvariantCultureIgnoreCase) {
    return FindTransform(parent, name, comparison);
  }
  static Engine::Node* FindChild(Engine::Node* parent, const NodePredicate& compare) {
    return FindTransform(parent, compare);
  }
  template <class T2>
  static Engine::Node* FindChild(Engine::Node* parent, const T2& data, const ComparePredicate<T2>& compare) {
    return FindTransform(parent, data, compare);
  }
  // Each "/"-separated segment is searched in the whole active subtree of the node that the one before found.
  static Engine::Node* FindChildByPath(Engine::Node* parent, const std::string& path);

  template <class T>
  static T* FindComponent(Engine::Node* parent, const std::string& name) {
    Engine::Node* child = FindChild(parent, name);
    return child == nullptr ? nullptr : child->Get<T>();
  }
  // Inactive ones too, depth first.
  template <class T>
  static std::vector<T*> FindComponents(Engine::Node& go) {
    return go.GetAllInChildren<T>(Engine::Inactive::Include);
  }
  template <class T>
  static T* FindParentComponent(Engine::Node* go) {
    for (Engine::Node* node = go; node != nullptr; node = node->Parent()) {
      if (T* found = node->Get<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  static T& GetOrCreateComponent(Engine::Node* go) {
    return Validation::CheckNotNull(go, "go")->GetOrAdd<T>();
  }

  // Sets every descendant, each before its own children; the node itself stays as it is.
  static void EnableChildren(Engine::Node* go, bool enable);
  // Inactive nodes too.
  static void SetLayerRecursively(Engine::Node& go, int layer);

  // Copies the template under `parent`, on its layer, at its origin, unturned and unscaled; calls the
  // delegate also without a parent.
  static Engine::Node* Instantiate(Engine::Node* parent, const Engine::Template& stored,
                                   const InstantiateDelegate& initDelegate = {});
  // The template of that name in the bundle; null when it has none.
  static Engine::Node* Instantiate(Engine::Node* parent, Engine::Bundle& bundle,
                                   const std::string& resourcePath,
                                   const InstantiateDelegate& initDelegate = {});

  // Reads in pieces of at most 32768 bytes; what a short read leaves stays zero. Throws on a file error.
  static std::vector<std::uint8_t> ReadFile(const std::filesystem::path& filePath);

  static Engine::Vec3 CopyVector3x(float x, const Engine::Vec3& cloneMe) { return {x, cloneMe.y, cloneMe.z}; }
  static Engine::Vec3 CreateUniformVector3(float value) { return Engine::Vec3(value); }
  static Engine::Vec3 CreateVector3x(float x) { return {x, 0, 0}; }

  // -3 to 2, counted from "Default".
  static std::string ConvertSortingLayerToLayerName(std::int32_t sortingLayer);
};

}  // namespace Games::Shared
