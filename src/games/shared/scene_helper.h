// Scene-graph operations for the poker scenes: path names, duplication, switching what is drawn and the
// layer, the top of a subtree, its end, the camera for a layer, searches of the whole scene by name or by
// slash-separated path (switched-off nodes included), waking a node with its parents, and typed searches up
// and down the hierarchy. A missing argument does nothing, or finds nothing.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/routine.h"
#include "engine/math.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Games::Shared::Stm::V1_1 {

class SceneHelper {
 public:
  SceneHelper() = delete;

  // Absent unless something fills them; with them absent, every search scans afresh.
  struct Caches {
    std::optional<std::vector<Core::Ref<Engine::Node>>> allGameObjectsCached;
    std::optional<std::map<std::pair<std::string, bool>, std::vector<Core::Ref<Engine::Node>>>>
        nameToGameObjectsCached;
  };
  // The caches of this run of the app.
  static Caches& Cached();

  // The names from the top of the scene down to `t`, joined by ".".
  static std::string FullPathName(const Engine::Node* t);
  // The names from below `root` down to `t`, joined by "/"; from the top of the scene when `root` is not
  // above `t`. None for `t` itself or a missing one.
  static std::optional<std::string> GetSearchablePathName(const Engine::Node* t, const Engine::Node* root);

  // A new instance of the node or of the component's node, at the top of the scene; the copy's T.
  template <class T>
  static T* Duplicate(const T* original) {
    Engine::Node* copy = DuplicateNode(NodeOf(original), nullptr, std::nullopt, std::nullopt);
    return copy != nullptr ? Typed<T>(*copy) : nullptr;
  }
  template <class T>
  static T* Duplicate(const T* original, Engine::Vec3 position) {
    Engine::Node* copy = DuplicateNode(NodeOf(original), nullptr, position, Engine::Quat(1, 0, 0, 0));
    return copy != nullptr ? Typed<T>(*copy) : nullptr;
  }
  template <class T>
  static T* Duplicate(const T* original, Engine::Vec3 position, Engine::Quat rotation) {
    Engine::Node* copy = DuplicateNode(NodeOf(original), nullptr, position, rotation);
    return copy != nullptr ? Typed<T>(*copy) : nullptr;
  }
  // A copy beside the original, with its local position, rotation and scale; a top node is duplicated as
  // with Duplicate.
  static Engine::Node* DuplicateInHierarchy(const Engine::Node* original);
  // A new instance when there is an original, else none. The flag is not consulted.
  template <class T>
  static T* DuplicateOrReuseOnReload(const T* original, bool /*isReloadingNow*/) {
    return original != nullptr ? Duplicate(original) : nullptr;
  }
  static Engine::Node* DuplicateOrReuseOnReloadGO(const Engine::Node* original, bool isReloadingNow);

  // True when the node or one above it bears the tag "StaticRoot".
  static bool IsObjectStaticallyPlaced(const Engine::Node* obj);
  // Every graphic on the node and below it, switched-off ones included, is switched on or off, or inverted.
  static void EnableRenderersRecursively(Engine::Node* go, bool on);
  static void EnableRenderersRecursively(Engine::Component* c, bool on);
  static void ToggleRenderersRecursively(Engine::Component* c);
  // Keeps the node's top node alive across scene loads.
  static void Immortalize(Engine::Node* go);
  // The topmost node above `obj`, or `obj` itself at the top.
  static Engine::Node* GetRootObject(Engine::Node* obj);
  // Ends the node after `delay` seconds; at the end of this frame for no delay.
  static void Destroy(Engine::Node* obj, float delay = 0);
  static void Destroy(Engine::Component* c, float delay = 0);
  // Ends the node at once.
  static void DestroyInAsset(Engine::Node* obj);
  static void DestroyInAsset(Engine::Component* c);

  // The switched-on camera of greatest depth, preferring one that draws a layer.
  static Engine::Camera* GetTopmostCamera();
  // The main camera (of the node tagged "MainCamera") when it draws the layer, else the deepest one that
  // does; with the fallback, the deepest camera at all when there is no main camera.
  static Engine::Camera* GetMainCamera(std::int32_t layerToRender, bool allowWrongLayerFallback);
  // True for a missing camera, or one whose mask leaves out bit (`layer` mod 32).
  static bool CameraCulls(const Engine::Camera* cam, std::int32_t layer);

  // The nodes of that name (any non-empty name when absent) in the scene, switched-off ones included, from
  // `allGameObjects` or from the whole scene; with `onlyRoot`, the top nodes only. A node outside the scene
  // is never found.
  static std::vector<Engine::Node*> GetAllObjectsInScene(
      const std::optional<std::string>& name, bool onlyRoot,
      const std::vector<Engine::Node*>* allGameObjects = nullptr);
  static std::vector<Engine::Node*> GetAllObjectsInScene_AutoCached(const std::optional<std::string>& name,
                                                                    bool onlyRoot);
  static void ClearAutoCache();
  static void StaticCleanup();
  // Waits one frame, then empties the caches.
  static Core::Routine DoClearCacheAutoCache();

  // Every node whose names from a root down match the path's parts one for one: "A/B" finds each B under a
  // top node A. Parts may be empty; the names are compared case by case.
  static std::vector<Engine::Node*> FindGameObjectsByPath(
      const std::optional<std::string>& gameObjectPath,
      const std::vector<Engine::Node*>* rootsToCheck = nullptr);
  static void GatherChildrenByPath(std::vector<Engine::Node*>& list, Engine::Node* t,
                                   const std::vector<std::string>& paths, std::size_t depth);

  // The node and every node below it, switched-off ones included, get `layer`.
  static void SetLayerRecursively(Engine::Node* obj, std::int32_t layer);
  static void SetLayerRecursively(Engine::Component* c, std::int32_t layer);
  // Switches on every switched-off node from `go` up to the top.
  static void ActivateIncludingParents(Engine::Node* go);
  // Wakes the components of a node that is switched off, or under one, once, and switches it off again.
  static void EnsureInitialized(Engine::Node* go);

  // The first T on the node or below it, among switched-on nodes.
  template <class T>
  static T* FastGetComponentInChildren(const Engine::Node* go) {
    if (go == nullptr || !go->ActiveInHierarchy()) return nullptr;
    return go->GetInChildren<T>(Engine::Inactive::Skip);
  }
  template <class T>
  static T* FastGetComponentInChildren(const Engine::Component* c) {
    return c != nullptr ? FastGetComponentInChildren<T>(&c->GetNode()) : nullptr;
  }
  // The first T on the node or below it, switched-off nodes included.
  template <class T>
  static T* GetComponentInChildrenIncludingDisabled(const Engine::Node* go) {
    return go != nullptr ? go->GetInChildren<T>(Engine::Inactive::Include) : nullptr;
  }
  template <class T>
  static T* GetComponentInChildrenIncludingDisabled(const Engine::Component* c) {
    return c != nullptr ? GetComponentInChildrenIncludingDisabled<T>(&c->GetNode()) : nullptr;
  }
  template <class T>
  static std::vector<T*> GetComponentsInChildrenIncludingEditorPrefabs(const Engine::Node* go,
                                                                       bool includingDisabled) {
    if (go == nullptr) return {};
    return go->GetAllInChildren<T>(includingDisabled ? Engine::Inactive::Include : Engine::Inactive::Skip);
  }
  template <class T>
  static T* GetOrAddComponent(Engine::Node* go) {
    return go != nullptr ? &go->GetOrAdd<T>() : nullptr;
  }
  // The first T on a switched-on node of the scene.
  template <class T>
  static T* Find() {
    Engine::Scene* scene = Engine::Scene::TryCurrent();
    return scene != nullptr ? scene->Find<T>(Engine::Inactive::Skip) : nullptr;
  }
  // The T of `t` or of its nearest ancestor that has one; up to and including `stop` when that is above.
  template <class T>
  static T* SearchUpwardsFor(const Engine::Node* t, const Engine::Node* stop = nullptr) {
    for (const Engine::Node* at = t; at != nullptr && !IsSceneRoot(*at); at = at->Parent()) {
      if (T* found = at->Get<T>()) return found;
      if (at == stop) break;
    }
    return nullptr;
  }
  // The T of the topmost node among `t` and its ancestors that has one.
  template <class T>
  static T* SearchUpwardsForHighest(const Engine::Node* t) {
    T* highest = nullptr;
    for (const Engine::Node* at = t; at != nullptr && !IsSceneRoot(*at); at = at->Parent()) {
      if (T* found = at->Get<T>()) highest = found;
    }
    return highest;
  }

 private:
  static const Engine::Node* NodeOf(const Engine::Node* node) { return node; }
  static const Engine::Node* NodeOf(const Engine::Component* component) {
    return component != nullptr ? &component->GetNode() : nullptr;
  }
  template <class T>
  static T* Typed(Engine::Node& copy) {
    if constexpr (std::is_same_v<T, Engine::Node>) {
      return &copy;
    } else {
      return copy.Get<T>();
    }
  }
  static bool IsSceneRoot(const Engine::Node& node);
  static Engine::Node* DuplicateNode(const Engine::Node* original, Engine::Node* parent,
                                     std::optional<Engine::Vec3> position,
                                     std::optional<Engine::Quat> rotation);
};

}  // namespace Games::Shared::Stm::V1_1
