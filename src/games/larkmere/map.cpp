/*
 * Moves the player along the map and plays the change on its nodes. The presenter holds one index,
 * which is both the count of unlocked nodes and the next node to unlock; the view turns a range of
 * indices into animations spread over time. The picker's count of revealed chests sets how far an
 * advance goes, and is cleared once the view reports the end. The view registers itself and starts
 * listening in its Init, so that must come before InitMap for the starting nodes to light up. The
 * tasks at the end let a sequence start these moves and wait for them.
 */
#include "games/larkmere/map.h"

#include "core/type_registry.h"
#include "games/larkmere/models.h"
#include "slots/logging/log.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Larkmere {

using namespace LMConstants;

namespace {

void Trigger(const Core::Ref<Engine::Animator>& animator, const char* trigger) {
  if (animator) animator->SetTrigger(trigger);
}

}  // namespace

void LMPathNodeView::Describe(Core::TypeTable<LMPathNodeView>& type) {
  using Self = LMPathNodeView;
  // The quoted names are separate from the members, so renaming a member does not rename its
  // field.
  type.Base<Component>()
      .Field("animator", &Self::animator)
      .Field("enablePathImage", &Self::enablePathImage)
      .Field("dimColor", &Self::dimColor)
      .Field("brightColor", &Self::brightColor);
}

void LMPathNodeView::Lock() {
  Trigger(animator, NODE_LOCK_ANIMATION);
}
// Changes the image's colour alone and leaves the animator as it is, so a dimmed node keeps its
// locked or unlocked state.
void LMPathNodeView::Dim() {
  if (enablePathImage) enablePathImage->color = dimColor;
}
void LMPathNodeView::Brighten() {
  if (enablePathImage) enablePathImage->color = brightColor;
}
void LMPathNodeView::UnLock() {
  Trigger(animator, NODE_WIN_ANIMATION);
}
// For nodes won earlier, when the map is restored; UnLock is for those won now.
void LMPathNodeView::UnLockIdle() {
  Trigger(animator, NODE_WIN_IDLE_ANIMATION);
}

void LMCharacterNodeView::Describe(Core::TypeTable<LMCharacterNodeView>& type) {
  type.Base<Component>().Field("animator", &LMCharacterNodeView::animator);
}
void LMCharacterNodeView::UnLock() {
  Trigger(animator, CHARACTER_TRIGGER_WIN_ANIMATION);
}

void LMMapPresenter::RegisterView(LMMapView& view) {
  mapView = view;
}

void LMMapPresenter::InitMap(std::int32_t stepIndex, std::int32_t chestsRevealed) {
  // Each step spans ten nodes: step 2 with 3 chests revealed gives 2 * 10 + 3 = 23, so nodes 0 to
  // 22 are unlocked and 23 is next.
  currentNodeIndex = stepIndex * 10 + chestsRevealed;
  OnMapInitialised.Raise(currentNodeIndex);
}

void LMMapPresenter::AdvanceToNextMilestone(Core::Action<> onComplete) {
  const std::int32_t from = currentNodeIndex;
  const std::int32_t to = from + picker.ChestsRevealed();
  auto done = [this, onComplete = std::move(onComplete)] {
    // The count is read again here and then cleared, so chests are not added twice when a second
    // advance cuts this one short: the first callback takes the whole count and the second adds 0.
    // Both changes come before onComplete, which therefore sees the new index.
    currentNodeIndex += picker.ChestsRevealed();
    picker.SetChestsRevealed(0);
    if (onComplete) onComplete();
    OnMapUpdated.Raise(currentNodeIndex);
  };
  // With no view there is nothing to play, so the caller is answered at once and its task does not
  // hang.
  if (!mapView) return done();
  mapView->OnMapUpdated(from, to, {this, std::move(done)});
}

// True dims the nodes and false brightens them.
void LMMapPresenter::ToggleEnabledMapNodes(bool value) {
  if (mapView) mapView->ToggleImageColor(value);
}

void LMMapPresenter::ResetMap(Core::Action<> onComplete) {
  currentNodeIndex = 0;
  if (!mapView) {
    if (onComplete) onComplete();
    return;
  }
  mapView->ResetMap(std::move(onComplete));
}

void LMMapView::Describe(Core::TypeTable<LMMapView>& type) {
  using Self = LMMapView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("mapNodes", &Self::mapNodes)
      .Field("milestoneUnlockDelay", &Self::milestoneUnlockDelay);
}

void LMMapView::Init(ILMMapModel& model) {
  mapModel = model;
  model.RegisterView(*this);
  model.OnMapInitialised.Add(this, &LMMapView::OnMapInitialised);
  // A delay of 0 or less becomes 0.1 seconds, so that nodes still unlock one after another.
  if (milestoneUnlockDelay <= 0) milestoneUnlockDelay = 0.1f;
}

// An index that the server's counts put outside the map is left alone.
ILMNodeView* LMMapView::NodeAt(std::int32_t index) const {
  // The range is tested first because the cast would turn a negative index into a huge one.
  // Callers must check for null, which also comes back for an unset slot.
  if (!Core::HasIndex(mapNodes, index) || !mapNodes[static_cast<std::size_t>(index)]) {
    Log::WARNING("The map has no node {0}", index);
    return nullptr;
  }
  Engine::Node& node = *mapNodes[static_cast<std::size_t>(index)];
  if (auto* path = node.Get<LMPathNodeView>()) return path;
  return node.Get<LMCharacterNodeView>();
}

void LMMapView::OnMapInitialised(std::int32_t nodeIndex) {
  for (std::int32_t index = 0; index < nodeIndex; ++index) {
    if (ILMNodeView* node = NodeAt(index)) node->UnLockIdle();
  }
}

// An advance that starts while another runs first finishes the other: its nodes unlock at once and its
// caller hears of it, so that no task waits for ever.
void LMMapView::FinishUnlock() {
  if (!unlocking.IsActive()) return;
  unlocking.Cancel();
  // Unlock moves pendingFrom past each node it has played, so only the rest remain: if 23 to 26
  // stops after node 23, this plays 24 and 25.
  for (std::int32_t index = pendingFrom; index < pendingTo; ++index) {
    if (ILMNodeView* node = NodeAt(index)) node->UnLock();
  }
  if (pendingCallback) pendingCallback.Take()();
}

void LMMapView::OnMapUpdated(std::int32_t fromIndex, std::int32_t toIndex, Core::Action<> onComplete) {
  // Must come before the pending fields are overwritten, or the running advance would lose its
  // remaining nodes and its callback.
  FinishUnlock();
  pendingFrom = fromIndex;
  pendingTo = toIndex;
  pendingCallback = std::move(onComplete);
  // An advance with no revealed chests has equal ends and completes without starting a routine.
  if (fromIndex >= toIndex) {
    if (pendingCallback) pendingCallback.Take()();
    return;
  }
  unlocking = Core::StartRoutine(this, Unlock(fromIndex, toIndex, {}));
}

Core::Routine LMMapView::Unlock(std::int32_t from, std::int32_t to, Core::Action<>) {
  for (std::int32_t index = from; index < to; ++index) {
    if (ILMNodeView* node = NodeAt(index)) node->UnLock();
    // Set before the wait, so a cancel during it does not unlock this node a second time.
    pendingFrom = index + 1;
    // The wait follows the last node too: three nodes at 0.1 seconds report completion after about
    // 0.3.
    co_await Core::Seconds(milestoneUnlockDelay);
  }
  if (pendingCallback) pendingCallback.Take()();
}

void LMMapView::ToggleImageColor(bool value) {
  for (std::int32_t index = 0; index < Core::Count(mapNodes); ++index) {
    // Skips unset slots here because NodeAt would log a warning for each.
    if (!mapNodes[static_cast<std::size_t>(index)]) continue;
    ILMNodeView* node = NodeAt(index);
    if (node == nullptr) continue;
    value ? node->Dim() : node->Brighten();
  }
}

void LMMapView::ResetMap(Core::Action<> onComplete) {
  // Ends a running advance first, so that it does not go on unlocking nodes behind the lock.
  FinishUnlock();
  resetting = Core::StartRoutine(this, LockAll(std::move(onComplete)));
}

Core::Routine LMMapView::LockAll(Core::Action<> onComplete) {
  // Locks from the far end back to the start, one node a frame, so 50 nodes take about 50 frames.
  // An empty map starts at -1 and goes straight to the callback.
  for (std::int32_t index = Core::Count(mapNodes) - 1; index >= 0; --index) {
    if (ILMNodeView* node = NodeAt(index)) node->Lock();
    co_await Core::NextFrame();
  }
  if (onComplete) onComplete();
}

namespace {

class LMAdvanceMilestoneTask final : public Sequences::EventTask {
 public:
  explicit LMAdvanceMilestoneTask(ILMMapModel& map) : map(map) {}

 private:
  void Wait() override {
    map.AdvanceToNextMilestone({this, [this] { Complete(); }});
  }
  ILMMapModel& map;
};

class LMResetMapTask final : public Sequences::EventTask {
 public:
  explicit LMResetMapTask(ILMCollectionModel& collection) : collection(collection) {}

 private:
  // Goes through the collection's ResetMap, not the map's own.
  void Wait() override {
    collection.ResetMap({this, [this] { Complete(); }});
  }
  ILMCollectionModel& collection;
};

class LMToggleMapNodesColorTask final : public Sequences::AbstractTask {
 public:
  LMToggleMapNodesColorTask(bool value, ILMMapModel& map) : value(value), map(map) {}
  void Execute() override {
    map.ToggleEnabledMapNodes(value);
    Complete();
  }

 private:
  bool value;
  ILMMapModel& map;
};

}  // namespace

void RegisterMap(Core::TypeRegistry& registry) {
  registry.Add<LMPathNodeView, LMCharacterNodeView, LMMapView>();
  RFKTask<LMAdvanceMilestoneTask>(registry, "LMAdvanceMilestoneTask");
  // Registered without the "Task" ending that the other two names have.
  RFKTask<LMResetMapTask>(registry, "LMResetMap");
  RFKTask<LMToggleMapNodesColorTask>(registry, "LMToggleMapNodesColorTask", {RFKParameter<bool>("Value")});
}

}  // namespace Qor::Slots::Larkmere
