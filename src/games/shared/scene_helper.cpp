/*
 * Walks the node tree of the current scene to name, find, copy, switch and destroy nodes, and
 * picks cameras from that scene. The upward walks stop below the scene's own root, which counts as
 * a container and not as part of a path. Path lookups take their starting nodes from the cached
 * search, which falls back on the full search. The caches belong to the current runtime and last
 * until they are cleared, so a cached answer can be older than the tree.
 */
#include "games/shared/scene_helper.h"

#include <limits>

#include "core/runtime.h"
#include "core/text.h"
#include "engine/render/graphic.h"
#include "games/shared/runtime_utils.h"

namespace Games::Shared::Stm::V1_1 {
namespace {

using Engine::Node;

// The nodes from the top of the scene down to `t`.
std::vector<const Node*> Chain(const Node* t) {
  // The scene's root is left out, so a placed node's chain starts at its top-level ancestor. A
  // node outside the scene gets a chain up to its own parentless top, and null gives an empty
  // chain.
  std::vector<const Node*> chain;
  for (const Node* at = t; at != nullptr; at = at->Parent()) {
    if (at->Parent() == nullptr && Engine::Scene::TryCurrent() != nullptr &&
        at == &Engine::Scene::Current().Root())
      break;
    chain.insert(chain.begin(), at);
  }
  return chain;
}

// Lists a node before its children and makes no test for activity, so inactive branches are
// collected as well.
void CollectBelow(Node& node, std::vector<Node*>& into) {
  into.push_back(&node);
  for (const Core::Own<Node>& child : node.Children()) CollectBelow(*child, into);
}

std::vector<Engine::Camera*> EnabledCameras() {
  Engine::Scene* scene = Engine::Scene::TryCurrent();
  if (scene == nullptr) return {};
  // The span is copied into a vector, so callers loop over a list of their own.
  const std::span<Engine::Camera* const> on = scene->Cameras();
  return {on.begin(), on.end()};
}

void SwitchGraphics(Node* go, bool invert, bool on) {
  if (go == nullptr) return;
  // With `invert` each graphic flips its own state and `on` is ignored, so a subtree of mixed
  // states stays mixed.
  for (Engine::Graphic* graphic : go->GetAllInChildren<Engine::Graphic>(Engine::Inactive::Include))
    graphic->SetEnabled(invert ? !graphic->Enabled() : on);
}

}  // namespace

SceneHelper::Caches& SceneHelper::Cached() {
  return Core::Runtime::Current().Local<Caches>();
}

bool SceneHelper::IsSceneRoot(const Node& node) {
  Engine::Scene* scene = Engine::Scene::TryCurrent();
  return scene != nullptr && &node == &scene->Root();
}

// Joins the chain with dots, as in "Canvas.Reels.Symbol"; null gives an empty string.
std::string SceneHelper::FullPathName(const Node* t) {
  std::string path;
  const std::vector<const Node*> chain = Chain(t);
  for (std::size_t i = 0; i < chain.size(); ++i) path += (i == 0 ? "" : ".") + chain[i]->name;
  return path;
}

std::optional<std::string> SceneHelper::GetSearchablePathName(const Node* t, const Node* root) {
  if (t == nullptr || t == root) return std::nullopt;
  const std::vector<const Node*> chain = Chain(t);
  std::size_t from = 0;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    // Starts the path just below `root`: for the chain Canvas, Reels, Symbol and the root Canvas,
    // `from` becomes 1 and the result is "Reels/Symbol". If `root` is not in the chain, `from`
    // stays 0 and the whole path is returned.
    if (chain[i] == root) from = i + 1;
  }
  std::string path;
  for (std::size_t i = from; i < chain.size(); ++i) path += (i == from ? "" : "/") + chain[i]->name;
  return path;
}

Node* SceneHelper::DuplicateNode(const Node* original, Node* parent, std::optional<Engine::Vec3> position,
                                 std::optional<Engine::Quat> rotation) {
  if (original == nullptr) return nullptr;
  Node& copy = Engine::Clone(*original, parent);
  // A position or rotation that is not given leaves the copy as Clone made it.
  if (position) copy.SetPosition(*position);
  if (rotation) copy.SetRotation(*rotation);
  return &copy;
}

Node* SceneHelper::DuplicateInHierarchy(const Node* original) {
  if (original == nullptr) return nullptr;
  Node* parent = original->Parent();
  // Top-level nodes take the other route, so the scene's root is not passed on as an explicit
  // parent.
  if (parent == nullptr || IsSceneRoot(*parent)) return Duplicate(original);
  // The copy keeps the original's local position, rotation and scale under the same parent.
  return DuplicateNode(original, parent, std::nullopt, std::nullopt);
}

Node* SceneHelper::DuplicateOrReuseOnReloadGO(const Node* original, bool) {
  return Duplicate(original);
}

bool SceneHelper::IsObjectStaticallyPlaced(const Node* obj) {
  // The node's own tag counts as well as those of its ancestors; the scene's root is not tested.
  for (const Node* at = obj; at != nullptr && !IsSceneRoot(*at); at = at->Parent()) {
    if (at->tag == "StaticRoot") return true;
  }
  return false;
}

void SceneHelper::EnableRenderersRecursively(Node* go, bool on) {
  SwitchGraphics(go, false, on);
}

void SceneHelper::EnableRenderersRecursively(Engine::Component* c, bool on) {
  if (c != nullptr) SwitchGraphics(&c->GetNode(), false, on);
}

void SceneHelper::ToggleRenderersRecursively(Engine::Component* c) {
  if (c != nullptr) SwitchGraphics(&c->GetNode(), true, false);
}

void SceneHelper::Immortalize(Node* go) {
  if (go != nullptr) go->KeepAcrossScenes();
}

Node* SceneHelper::GetRootObject(Node* obj) {
  return obj != nullptr ? &obj->TopNode() : nullptr;
}

void SceneHelper::Destroy(Node* obj, float delay) {
  if (obj == nullptr) return;
  if (delay > 0) {
    obj->DestroyAfter(delay);
  } else {
    obj->Destroy();
  }
}

void SceneHelper::Destroy(Engine::Component* c, float delay) {
  // Destroys the whole node that carries the component, not the component alone.
  if (c != nullptr) Destroy(&c->GetNode(), delay);
}

void SceneHelper::DestroyInAsset(Node* obj) {
  if (obj != nullptr) obj->DestroyNow();
}

void SceneHelper::DestroyInAsset(Engine::Component* c) {
  if (c != nullptr) c->GetNode().DestroyNow();
}

Engine::Camera* SceneHelper::GetTopmostCamera() {
  // Uses lowest() because min() is the smallest positive float, and cameras with a negative depth
  // would lose against it.
  float best = std::numeric_limits<float>::lowest();
  Engine::Camera* pick = nullptr;
  for (Engine::Camera* camera : EnabledCameras()) {
    // A camera with an empty culling mask is taken only while nothing has been picked. For depths
    // 1, 5 and 3, where the one at 5 has an empty mask, the picks are 1 and then 3. On equal
    // depths the earlier camera stays.
    if (camera->depth > best && (camera->cullingMask != 0 || pick == nullptr)) {
      pick = camera;
      best = camera->depth;
    }
  }
  return pick;
}

Engine::Camera* SceneHelper::GetMainCamera(std::int32_t layerToRender, bool allowWrongLayerFallback) {
  Engine::Camera* pick = nullptr;
  if (Engine::Scene* scene = Engine::Scene::TryCurrent()) {
    if (Node* main = scene->FindByTag("MainCamera")) pick = main->Get<Engine::Camera>();
  }
  // A tagged camera that shows the layer wins whatever its depth; the others are compared only
  // when this fails.
  if (pick != nullptr && !CameraCulls(pick, layerToRender)) return pick;
  float best = std::numeric_limits<float>::lowest();
  for (Engine::Camera* camera : EnabledCameras()) {
    if (camera->depth <= best) continue;
    if (!CameraCulls(camera, layerToRender) || (pick == nullptr && allowWrongLayerFallback)) {
      pick = camera;
      best = camera->depth;
    }
  }
  return pick;
}

bool SceneHelper::CameraCulls(const Engine::Camera* cam, std::int32_t layer) {
  if (cam == nullptr) return true;
  // Wraps the layer into 0 to 31, since shifting a 32-bit value by a negative count or by 32 and
  // more is undefined. Layer 35 gives bit 3 and layer -1 gives bit 31.
  const std::int32_t bit = ((layer % 32) + 32) % 32;
  return (static_cast<std::uint32_t>(cam->cullingMask) & (1u << bit)) == 0;
}

std::vector<Node*> SceneHelper::GetAllObjectsInScene(const std::optional<std::string>& name, bool onlyRoot,
                                                     const std::vector<Node*>* allGameObjects) {
  std::vector<Node*> candidates;
  // A given list replaces the walk through the scene but still passes every filter below, and its
  // null entries are skipped.
  if (allGameObjects != nullptr) {
    candidates = *allGameObjects;
  } else if (Engine::Scene* scene = Engine::Scene::TryCurrent()) {
    for (const Core::Own<Node>& top : scene->Root().Children()) CollectBelow(*top, candidates);
  }
  std::vector<Node*> found;
  for (Node* candidate : candidates) {
    if (candidate == nullptr) continue;
    // Unnamed nodes are left out unless the caller asks for the empty name explicitly.
    if (candidate->name.empty() && (!name || !name->empty())) continue;
    if (name && candidate->name != *name) continue;
    // Only a node whose top node stands in the scene counts; a built but unplaced copy does not.
    const Node* top = &candidate->TopNode();
    if (top->Parent() == nullptr || !IsSceneRoot(*top->Parent())) continue;
    if (onlyRoot && candidate != top) continue;
    found.push_back(candidate);
  }
  return found;
}

std::vector<Node*> SceneHelper::GetAllObjectsInScene_AutoCached(const std::optional<std::string>& name,
                                                                bool onlyRoot) {
  Caches& caches = Cached();
  const auto refsToNodes = [](const std::vector<Core::Ref<Node>>& refs) {
    std::vector<Node*> nodes;
    for (const Core::Ref<Node>& ref : refs) nodes.push_back(ref.Get());
    return nodes;
  };
  // The key pairs the name with `onlyRoot`, because the two kinds of search give different lists
  // for one name. A hit is returned without running the filters again, and a stored empty list
  // counts as a hit. A search without a name bypasses this cache.
  if (name && caches.nameToGameObjectsCached) {
    const auto hit = caches.nameToGameObjectsCached->find({*name, onlyRoot});
    if (hit != caches.nameToGameObjectsCached->end()) return refsToNodes(hit->second);
  }
  std::optional<std::vector<Node*>> all;
  if (caches.allGameObjectsCached) all = refsToNodes(*caches.allGameObjectsCached);
  std::vector<Node*> found = GetAllObjectsInScene(name, onlyRoot, all ? &*all : nullptr);
  if (name && caches.nameToGameObjectsCached) {
    std::vector<Core::Ref<Node>>& stored = (*caches.nameToGameObjectsCached)[{*name, onlyRoot}];
    stored.clear();
    for (Node* node : found) stored.emplace_back(node);
  }
  return found;
}

void SceneHelper::ClearAutoCache() {
  Caches& caches = Cached();
  caches.allGameObjectsCached.reset();
  caches.nameToGameObjectsCached.reset();
}

void SceneHelper::StaticCleanup() {
  ClearAutoCache();
}

Core::Routine SceneHelper::DoClearCacheAutoCache() {
  // Waits for the next frame before clearing, so searches made until then can still use the
  // caches.
  co_await Core::NextFrame();
  ClearAutoCache();
}

std::vector<Node*> SceneHelper::FindGameObjectsByPath(const std::optional<std::string>& gameObjectPath,
                                                      const std::vector<Node*>* rootsToCheck) {
  std::vector<Node*> result;
  if (!gameObjectPath || gameObjectPath->empty()) return result;
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = gameObjectPath->find('/', start);
    // For "Canvas/Reels" this adds "Canvas", moves `start` to 7 and then adds "Reels" and stops.
    // Empty pieces are kept, so a trailing slash asks for a last node with an empty name.
    parts.push_back(
        gameObjectPath->substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::vector<Node*> roots;
  // An empty list is treated like a missing one and leads to the search among the scene's
  // top-level nodes.
  if (rootsToCheck != nullptr && !rootsToCheck->empty()) {
    roots = *rootsToCheck;
  } else {
    roots = GetAllObjectsInScene_AutoCached(parts.front(), true);
  }
  for (Node* root : roots) GatherChildrenByPath(result, root, parts, 0);
  return result;
}

void SceneHelper::GatherChildrenByPath(std::vector<Node*>& list, Node* t,
                                       const std::vector<std::string>& paths, std::size_t depth) {
  // The node itself must match the part at `depth`, so the given roots are compared with the first
  // part. Names match exactly, and each part goes down just one level, unlike in
  // RuntimeUtils::FindChildByPath.
  if (t == nullptr || depth >= paths.size() || t->name != paths[depth]) return;
  if (depth + 1 < paths.size()) {
    std::vector<Node*> children;
    for (const Core::Own<Node>& child : t->Children()) children.push_back(child.Get());
    for (Node* child : children) GatherChildrenByPath(list, child, paths, depth + 1);
    return;
  }
  // Reached only at the last part. The recursion goes on through siblings, so every node that fits
  // the path is added.
  list.push_back(t);
}

void SceneHelper::SetLayerRecursively(Node* obj, std::int32_t layer) {
  if (obj != nullptr) RuntimeUtils::SetLayerRecursively(*obj, layer);
}

void SceneHelper::SetLayerRecursively(Engine::Component* c, std::int32_t layer) {
  if (c != nullptr) SetLayerRecursively(&c->GetNode(), layer);
}

void SceneHelper::ActivateIncludingParents(Node* go) {
  if (go == nullptr || go->ActiveInHierarchy()) return;
  // Works upward, so the node becomes active in the hierarchy only once the highest inactive
  // ancestor is switched on.
  for (Node* at = go; at != nullptr && !IsSceneRoot(*at); at = at->Parent()) {
    if (!at->ActiveSelf()) at->SetActive(true);
  }
}

void SceneHelper::EnsureInitialized(Node* go) {
  if (go == nullptr || go->ActiveInHierarchy()) return;
  std::vector<Node*> woken;
  for (Node* at = go; at != nullptr && !IsSceneRoot(*at); at = at->Parent()) {
    // Records only the nodes that were off, so the second loop below restores just those. With
    // Canvas off, Panel on and Symbol off, the list is Symbol, Canvas; both are switched on and
    // off again, and Panel is not touched.
    if (!at->ActiveSelf()) woken.push_back(at);
  }
  // Switched on from the top down, so that every component below wakes once.
  for (auto it = woken.rbegin(); it != woken.rend(); ++it) (*it)->SetActive(true);
  for (auto it = woken.rbegin(); it != woken.rend(); ++it) (*it)->SetActive(false);
}

}  // namespace Games::Shared::Stm::V1_1
