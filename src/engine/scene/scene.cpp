/*
 * Drives the component hooks of a node tree from three phases of the runtime. A component first
 * waits in one list for its OnStart, then moves to the lists of the frame hooks it wants; Update
 * and LateUpdate walk those lists. Destruction is queued and carried out in LateUpdate and again
 * in FinishFrame, which also swaps the contents when a load was requested. A revision counter
 * tells the camera list when its order is out of date.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <stdexcept>

#include "core/runtime.h"

namespace Engine {
namespace {

struct CurrentSceneSlot {
  Scene* scene = nullptr;
};

// Depth-first, each node before its children. A child that is switched off hides its whole
// subtree, so testing ActiveSelf is enough when the walk starts at the root.
template <class Predicate>
void CollectActiveNodes(const Node& parent, const Predicate& matches, std::vector<Node*>& found) {
  for (const Core::Own<Node>& child : parent.Children()) {
    if (!child->ActiveSelf()) continue;
    if (matches(*child)) found.push_back(child.Get());
    CollectActiveNodes(*child, matches, found);
  }
}

// A component's place in a walk of the tree: the sibling index of each node from the top, then its place
// among its node's components, counted below zero so that they come before the node's children.
std::vector<int> PlaceInHierarchy(const Component& component) {
  // For the second of three components on a node with sibling index 2, under the first top node,
  // this gives {0, 2, -2}. A component on that node's first child starts {0, 2, 0}, and so sorts
  // after it.
  std::vector<int> place;
  const Node& node = component.GetNode();
  for (const Node* at = &node; at->Parent() != nullptr; at = at->Parent())
    place.push_back(at->SiblingIndex());
  std::ranges::reverse(place);
  const auto& components = node.Components();
  const auto index =
      std::ranges::find_if(components, [&](const auto& each) { return each.Get() == &component; }) -
      components.begin();
  place.push_back(static_cast<int>(index - std::ssize(components)));
  return place;
}

}  // namespace

Scene::Scene() : root(Core::Make<Node>()) {
  Core::Runtime& runtime = Core::Runtime::Current();
  // Thrown before the slot is written, so the existing scene stays current.
  if (TryCurrent() != nullptr) throw std::logic_error("A scene exists already");
  runtime.Local<CurrentSceneSlot>().scene = this;

  root->isSceneRoot = true;
  root->activeInHierarchy = true;
  SetViewSize({kDesignWidth, kDesignHeight});

  runtime.On(Core::Phase::Update).Add(this, &Scene::Update);
  runtime.On(Core::Phase::LateUpdate).Add(this, &Scene::LateUpdate);
  runtime.On(Core::Phase::Cleanup).Add(this, &Scene::FinishFrame);
}

Scene::~Scene() {
  // Cleared while the slot still names this scene, so destruction hooks can still reach it through
  // Current.
  Clear();
  if (TryCurrent() == this) Core::Runtime::Current().Local<CurrentSceneSlot>().scene = nullptr;
}

Scene& Scene::Current() {
  Scene* scene = TryCurrent();
  if (scene == nullptr) throw std::logic_error("There is no scene");
  return *scene;
}

Scene* Scene::TryCurrent() {
  Core::Runtime* runtime = Core::Runtime::TryCurrent();
  return runtime != nullptr ? runtime->Local<CurrentSceneSlot>().scene : nullptr;
}

void Scene::NoteChange() {
  if (Scene* scene = TryCurrent()) ++scene->revision;
}

Node* Scene::FindByName(std::string_view path) const {
  const std::string_view first = path.substr(0, path.find('/'));
  // "Screen/Bar" splits into "Screen" and "Bar". Without a slash, `first` is the whole path, and
  // the min keeps substr from throwing past the end; the empty rest then makes Find return the
  // start itself.
  const std::string_view rest = path.substr(std::min(first.size() + 1, path.size()));
  std::vector<Node*> starts;
  CollectActiveNodes(*root, [first](const Node& node) { return node.name == first; }, starts);
  for (const Node* start : starts) {
    Node* found = start->Find(rest);
    // Find also returns inactive nodes, so a switched-off match is passed over and the next start
    // is tried.
    if (found != nullptr && found->IsSwitchedOn()) return found;
  }
  return nullptr;
}

Node* Scene::FindByTag(std::string_view tag) const {
  const std::vector<Node*> found = FindAllByTag(tag);
  return found.empty() ? nullptr : found.front();
}

std::vector<Node*> Scene::FindAllByTag(std::string_view tag) const {
  std::vector<Node*> found;
  CollectActiveNodes(*root, [tag](const Node& node) { return node.tag == tag; }, found);
  return found;
}

std::span<Camera* const> Scene::Cameras() const {
  // Before the first sort camerasSortedAt is empty, which equals no revision. The returned span
  // views `cameras`, so a later call that sorts again invalidates it.
  if (camerasSortedAt == revision) return cameras;
  std::vector<std::pair<std::vector<int>, Camera*>> placed;
  for (const ListedCamera& listed : listedCameras) {
    if (listed.component && listed.component->HasNode())
      placed.emplace_back(PlaceInHierarchy(*listed.component), listed.camera);
  }
  std::ranges::sort(placed);
  cameras.clear();
  for (const auto& [place, camera] : placed) cameras.push_back(camera);
  camerasSortedAt = revision;
  return cameras;
}

int Scene::AddContents(Core::Action<> build) {
  contents.push_back(std::move(build));
  return static_cast<int>(contents.size()) - 1;
}

void Scene::Load(int index) {
  if (index < 0 || index >= std::ssize(contents)) {
    throw std::out_of_range("There is no scene " + std::to_string(index));
  }
  // Only noted here; a second call before the end of the frame replaces the first.
  contentsToLoad = index;
}

// Newest first, so that screens go before the hosts of the services they use. Destruction hooks may add
// nodes.
void Scene::Clear() {
  // The loop runs over a copy, so changes to the root's children cannot invalidate its iterators.
  for (const Core::Own<Node>& node : std::vector(root->children.rbegin(), root->children.rend())) {
    node->DestroyNow();
  }
  for (const Core::Own<Node>& node : std::vector(root->children)) node->DestroyNow();
}

void Scene::Enlist(Component& component) {
  if (!component.hooksStarted) {
    waitingToStart.emplace_back(component);
    return;
  }
  for (const Component::FrameHook hook : {Component::kUpdateHook, Component::kLateUpdateHook}) {
    // The flag keeps a component from being listed, and so called, twice per frame for one hook.
    if (component.wantsHook[hook] && !std::exchange(component.listedForHook[hook], true)) {
      updating[hook].emplace_back(component);
    }
  }
}

// The lists below are walked by index, because hooks add to them.
void Scene::RunStarts() {
  // The size is read anew each round, so components enlisted by an OnStart are started in this
  // same pass.
  for (std::size_t i = 0; i < waitingToStart.size(); ++i) {
    Component* component = waitingToStart[i].Get();
    if (component == nullptr || !component->hooksRunning || component->hooksStarted) continue;
    // Set before OnStart, because Enlist would otherwise put the component back among the waiting.
    component->hooksStarted = true;
    Core::Guarded([component] { component->OnStart(); });
    Enlist(*component);
  }
  waitingToStart.clear();
}

void Scene::RunFrameHook(Component::FrameHook hook) {
  std::vector<Core::Ref<Component>>& list = updating[hook];
  // The count is fixed up front: with three listed, one added during the loop lands at index 3 and
  // is first called on the next frame.
  for (std::size_t i = 0, count = list.size(); i < count; ++i) {
    Component* component = list[i].Get();
    if (component == nullptr || !component->hooksRunning) continue;
    Core::Guarded(
        [=] { hook == Component::kUpdateHook ? component->OnUpdate() : component->OnLateUpdate(); });
  }
  // Entries are removed only after the loop, so its indexes hold. Clearing the flag along with the
  // entry lets Enlist add the component again later.
  std::erase_if(list, [hook](const Core::Ref<Component>& component) {
    if (!component) return true;
    component->listedForHook[hook] = component->hooksRunning && component->wantsHook[hook];
    return !component->listedForHook[hook];
  });
}

void Scene::Update() {
  RunStarts();
  RunFrameHook(Component::kUpdateHook);
}

// Starting and destroying here as well means that no picture shows a node unprepared or after its end.
void Scene::LateUpdate() {
  RunStarts();
  RunFrameHook(Component::kLateUpdateHook);
  RunDestruction();
  BeforeDraw.RaiseGuarded();
}

void Scene::FinishFrame() {
  RunDestruction();
  if (!contentsToLoad) return;
  // The request is emptied first, so a Load made while building waits for the next FinishFrame.
  // The action is copied because the build may add contents and move the vector's elements.
  const Core::Action<> build =
      contents[static_cast<std::size_t>(*std::exchange(contentsToLoad, std::nullopt))];
  for (const Core::Own<Node>& node : root->children) {
    // Queued rather than destroyed at once, as this loop walks the live child list; the call below
    // ends them before the new contents are built.
    if (!node->keptAcrossScenes) node->Destroy();
  }
  RunDestruction();
  build();
}

void Scene::RunDestruction() {
  // Hooks may doom more while a batch runs. Each batch is moved out first, and the loop repeats
  // until both lists stay empty. A reference is null when an earlier destruction already took its
  // target.
  while (!doomedComponents.empty() || !doomedNodes.empty()) {
    for (const Core::Ref<Component>& component : std::exchange(doomedComponents, {})) {
      if (component) component->GetNode().RemoveNow(*component);
    }
    for (const Core::Ref<Node>& node : std::exchange(doomedNodes, {})) {
      if (node) node->DestroyNow();
    }
  }
}

}  // namespace Engine
