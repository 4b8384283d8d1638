/*
 * Runs coroutines over many frames, on real time or on game time. UpdateMgr steps two lists of
 * handles, and each handle drives its routine until that ends, is stopped or loses its target.
 * Handles are only marked when they end; their list erases them at the start of its next step, so
 * a routine may stop others while the list is being walked. Staggered updaters register with the
 * manager at their start and share a limited number of steps per frame among their routines.
 * RealTime supplies the clocks, and Dispatcher keeps a separate queue of delayed actions.
 */
#include "app/gilded_engine/update_mgr.h"

#include <algorithm>

#include "core/runtime.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Qor::Modules::GildedEngine {
namespace {

// Kept per runtime instead of in plain statics. The references own nothing, and each component
// clears its own entry when it is destroyed.
struct Registrations {
  Core::Ref<RealTime> realTime;
  Core::Ref<UpdateMgr> updateMgr;
};

Registrations& Registered() {
  return Core::Runtime::Current().Local<Registrations>();
}

// The engine's largest step, which a long frame is cut to.
constexpr float kMaximumStep = 1.f / 3;

float RealSecondsSinceStart() {
  return static_cast<float>(Core::RealTime());
}

}  // namespace

// OnDestroy sets both flags during a shutdown; OnCreate clears only the second.
bool UpdateMgr::isQuitting = false;
bool UpdateMgr::isQuittingOrExitingLevel = false;

// Answers whether the routine has more to do, so the step that finishes it already returns false.
// The old yield is cleared first, or a wait from the previous step could be read again.
bool SteppedRoutine::MoveNext() {
  if (!frame || frame.done()) return false;
  frame.promise().yielded = std::monostate{};
  frame.resume();
  // The error is taken out of the promise before the throw, so it surfaces only once.
  if (frame.promise().error) std::rethrow_exception(std::exchange(frame.promise().error, nullptr));
  return !frame.done();
}

// Creates the component on first use, unlike UpdateMgr::Inst, which may return null.
RealTime& RealTime::Inst() {
  if (RealTime* live = Registered().realTime.Get()) return *live;
  return Engine::Scene::Current().CreateNode("RealTime").Add<RealTime>();
}

float RealTime::DeltaTime() {
  return Inst().mCategorizedDeltas[static_cast<int>(TimeCategory::Real)];
}

float RealTime::TimeNow() {
  return Inst().mCategorizedTimes[static_cast<int>(TimeCategory::Real)];
}

float RealTime::DeltaFor(TimeCategory category) {
  return Inst().mCategorizedDeltas[static_cast<int>(category)];
}

float RealTime::TimeFor(TimeCategory category) {
  return Inst().mCategorizedTimes[static_cast<int>(category)];
}

// OnUpdate doesn't refresh the fixed delta, so it has to be written here as well for DeltaFor to
// see the change.
void RealTime::SetFixedDeltaTime(float seconds) {
  mFixedDeltaTime = seconds;
  mCategorizedDeltas[static_cast<int>(TimeCategory::Fixed)] = seconds;
}

// There is no earlier reading to subtract yet, so the real delta starts as the game's. The slots
// follow TimeCategory: 0 is real, 1 game and 2 fixed time.
void RealTime::OnCreate() {
  if (!Registered().realTime) Registered().realTime = this;
  mPrevious = RealSecondsSinceStart();
  const float game = Core::Time().delta;
  mCategorizedDeltas[0] = game;
  mCategorizedDeltas[1] = game;
  mCategorizedDeltas[2] = mFixedDeltaTime;
  mCategorizedTimes[0] = RealSecondsSinceStart();
  mCategorizedTimes[1] = static_cast<float>(Core::Time().seconds);
  mCategorizedTimes[2] = 0;
}

void RealTime::OnUpdate() {
  const Core::FrameTime& time = Core::Time();
  // Equal deltas mean that time isn't scaled, and the engine's value serves. Otherwise the clock
  // is measured: paused, with a delta of 0 against an unscaled 0.016, real time still moves on.
  const float real = time.unscaledDelta == time.delta ? time.delta : RealSecondsSinceStart() - mPrevious;
  // A stall of 2 seconds counts as a third of a second here, while the real time total below takes
  // it in full.
  mCategorizedDeltas[0] = std::min(real, kMaximumStep);
  mCategorizedDeltas[1] = time.delta;
  mCategorizedTimes[0] = RealSecondsSinceStart();
  mCategorizedTimes[1] = static_cast<float>(time.seconds);
  // Grows by one fixed step per update, however long the frame was: 60 updates at 0.02 add 1.2.
  mCategorizedTimes[2] += mFixedDeltaTime;
  // Stored in unscaled frames too, so that the first scaled one measures a single frame and not
  // the whole time since the last scaled one.
  mPrevious = RealSecondsSinceStart();
}

void RealTime::OnDestroy() {
  if (Registered().realTime.Get() == this) Registered().realTime.Reset();
}

// Counts in capped real time, whichever list runs it, so 1 second takes at least three frames.
// Zero or less ends without a yield.
SteppedRoutine RealTime::DoWaitForSeconds(float dt) {
  while (dt > 0) {
    co_yield std::monostate{};
    dt -= DeltaTime();
  }
}

// Returns true once the handle has ended, which tells Step to clean its list.
bool CoroutineHandle::Update(float deltaTime) {
  if (mZombie) return true;
  // mHasTarget tells a routine started without a target from one whose target has been destroyed.
  // A target that is merely inactive ends the routine too, and this holds even while it is paused.
  if (mHasTarget && (!mTarget || !mTarget->ActiveInHierarchy())) {
    Zombify();
    return true;
  }
  if (mPaused) return false;
  if (mWaiting) {
    if (mWaitingForTime) {
      mWaitTime -= deltaTime;
      if (mWaitTime <= 0) mWaiting = mWaitingForTime = false;
    } else if (mWaitingForSequence && (!mWaitSequence || mWaitSequence->IsDone())) {
      mWaiting = mWaitingForSequence = false;
    }
    // The frame in which a wait ends only clears it; the routine itself goes on in the next
    // update.
    return false;
  }
  do {
    if (!mFunction.MoveNext()) {
      mZombie = mFinished = true;
      return true;
    }
  } while (ProcessMoveResult());
  return false;
}

// Returns true when the yielded wait is already over and the routine should step again in the same
// frame. A plain yield returns false and so costs one frame.
bool CoroutineHandle::ProcessMoveResult() {
  const StepYield& yielded = mFunction.Current();
  if (const float* seconds = std::get_if<float>(&yielded)) {
    // The overshoot of the last wait counts against this one.
    mWaitTime += *seconds;
    // If the last wait ended at -0.02, a new one of 0.05 leaves 0.03 to go, while one of 0.01
    // leaves -0.01 and the routine runs on at once.
    if (mWaitTime > 0) {
      mWaiting = mWaitingForTime = true;
      return false;
    }
    return true;
  }
  if (CoroutineHandle* const* other = std::get_if<CoroutineHandle*>(&yielded)) {
    mWaitSequence = *other;
    if (*other == nullptr || (*other)->IsDone()) return true;
    mWaiting = mWaitingForSequence = true;
    return false;
  }
  return false;
}

// Ending a routine also ends the one it waits for, and so on down the chain. Marking before moving
// on stops the walk even if two handles wait for each other. mFinished stays false, so
// ResumeSequence can revive them.
void CoroutineHandle::Zombify() {
  for (CoroutineHandle* handle = this; handle != nullptr && !handle->mZombie;
       handle = handle->mWaitSequence.Get()) {
    handle->mZombie = true;
  }
}

void UpdateMgr::Describe(Core::TypeTable<UpdateMgr>& type) {
  type.Base<Engine::Component>();
}

UpdateMgr* UpdateMgr::Inst() {
  return Registered().updateMgr.Get();
}

// A second manager never gets its registered flag here, so its OnUpdate does nothing and routines
// aren't stepped twice.
void UpdateMgr::OnCreate() {
  isQuittingOrExitingLevel = false;
  if (Registered().updateMgr) {
    Core::LogError("There are multiple UpdateMgr");
    return;
  }
  Registered().updateMgr = this;
  registered = true;
}

void UpdateMgr::OnDestroy() {
  if (Core::Runtime::Current().IsShuttingDown()) isQuitting = isQuittingOrExitingLevel = true;
  // Only the registered manager clears the entry, so destroying a duplicate leaves the live one in
  // place.
  if (Registered().updateMgr.Get() == this) Registered().updateMgr.Reset();
}

void UpdateMgr::OnUpdate() {
  if (!registered) return;
  Step(mSequences[static_cast<int>(SequenceType::RealTime)], RealTime::DeltaTime());
  // Walks a copy, because a routine may cause another updater to register and so grow the list.
  for (const auto& updater : std::vector(mRealTimeStaggeredUpdaters)) {
    if (updater) updater->PerformUpdates();
  }
  // With time stopped, only the real-time work above runs.
  if (Core::Runtime::Current().timeScale <= 0) return;
  Step(mSequences[static_cast<int>(SequenceType::Normal)], Core::Time().delta);
  for (const auto& updater : std::vector(mGameTimeStaggeredUpdaters)) {
    if (updater) updater->PerformUpdates();
  }
}

void UpdateMgr::Step(Sequence& sequence, float delta) {
  if (sequence.mCleanUpZombies) {
    std::erase_if(sequence.mFunctions,
                  [](const Core::Own<CoroutineHandle>& handle) { return handle->IsDone(); });
    sequence.mCleanUpZombies = false;
  }
  // The count is taken beforehand, so a routine started during this walk gets its first update in
  // the next one. The second bound covers a list that shrinks, as when ResumeSequence takes a
  // handle out.
  const std::size_t count = sequence.mFunctions.size();
  for (std::size_t i = 0; i < count && i < sequence.mFunctions.size(); ++i) {
    // The list may grow while a routine runs.
    Core::Ref<CoroutineHandle> handle = sequence.mFunctions[i].Get();
    if (handle && handle->Update(delta)) sequence.mCleanUpZombies = true;
  }
}

// With syncStart the first step runs inside this call, and a routine that ends in it yields a null
// result. The list shares ownership, so the handle lives on even if the caller drops it.
Core::Own<CoroutineHandle> UpdateMgr::StartSequence(Engine::Node* target, SteppedRoutine function,
                                                    SequenceType type, bool syncStart) {
  if (syncStart && !function.MoveNext()) return nullptr;
  auto handle = Core::Make<CoroutineHandle>();
  handle->mTarget = target;
  handle->mHasTarget = target != nullptr;
  handle->mFunction = std::move(function);
  handle->mType = type;
  // Records the wait that the first step asked for, which would otherwise be skipped.
  if (syncStart) handle->ProcessMoveResult();
  mSequences[static_cast<int>(type)].mFunctions.push_back(handle);
  return handle;
}

void UpdateMgr::StartSequence(Core::Ref<CoroutineHandle>& slot, Engine::Node* target, SteppedRoutine function,
                              SequenceType type, bool syncStart) {
  // The slot's old routine is stopped before the new one can take its first step, so the two don't
  // overlap.
  if (slot) StopSequence(slot.Get());
  slot = StartSequence(target, std::move(function), type, syncStart);
}

// Flags each handle's own list, as a chain may cross from one list to the other.
void UpdateMgr::StopSequence(CoroutineHandle* handle) {
  for (; handle != nullptr && !handle->mZombie; handle = handle->mWaitSequence.Get()) {
    handle->mZombie = true;
    mSequences[static_cast<int>(handle->mType)].mCleanUpZombies = true;
  }
}

// Takes only a handle that was stopped before its end; its remaining wait is kept. The routine it
// waits for is resumed along with it, on game time whatever its earlier list, and is left alone if
// it had finished.
Core::Own<CoroutineHandle> UpdateMgr::ResumeSequence(const Core::Own<CoroutineHandle>& handle,
                                                     SequenceType type) {
  if (!handle || !handle->mZombie || handle->mFinished) return nullptr;
  // The list drops ended handles at its next clean-up, so a resumed one goes in anew.
  std::erase(mSequences[static_cast<int>(handle->mType)].mFunctions, handle);
  handle->mZombie = false;
  handle->mType = type;
  mSequences[static_cast<int>(type)].mFunctions.push_back(handle);
  // A routine waited on that nobody kept has gone with its list's clean-up, and the chain ends there.
  if (CoroutineHandle* waited = handle->mWaitSequence.Get())
    ResumeSequence(Core::Own<CoroutineHandle>(waited), SequenceType::Normal);
  return handle;
}

StaggeredUpdater* UpdateMgr::GetStaggeredUpdater(const std::string& updaterName) const {
  const auto found = mStaggeredUpdaterMap.find(updaterName);
  return found != mStaggeredUpdaterMap.end() ? found->second.Get() : nullptr;
}

// An updater without a name is still stepped but can't be looked up, and a later one takes over a
// name already in use. updateWhilePaused is read only here, so changing it afterwards doesn't move
// the updater.
void UpdateMgr::RegisterStaggeredUpdater(StaggeredUpdater* su) {
  if (su == nullptr) return;
  if (!su->updaterName.empty()) mStaggeredUpdaterMap[su->updaterName] = su;
  (su->updateWhilePaused ? mRealTimeStaggeredUpdaters : mGameTimeStaggeredUpdaters).emplace_back(su);
}

void StaggeredUpdater::Describe(Core::TypeTable<StaggeredUpdater>& type) {
  type.Base<Engine::Component>()
      .Field("updaterName", &StaggeredUpdater::updaterName)
      .Field("updateWhilePaused", &StaggeredUpdater::updateWhilePaused)
      .Field("maxUpdatesPerFrame", &StaggeredUpdater::maxUpdatesPerFrame);
}

StaggeredUpdater* StaggeredUpdater::Inst(const std::string& updaterName) {
  UpdateMgr* manager = UpdateMgr::Inst();
  return manager != nullptr ? manager->GetStaggeredUpdater(updaterName) : nullptr;
}

void StaggeredUpdater::OnStart() {
  if (UpdateMgr* manager = UpdateMgr::Inst()) manager->RegisterStaggeredUpdater(this);
}

std::shared_ptr<StaggeredUpdater::Node> StaggeredUpdater::StartUpdating(
    std::shared_ptr<SteppedRoutine> function) {
  auto node = std::make_shared<Node>();
  node->function = std::move(function);
  return StartUpdating(node);
}

// A node in the ring always has a next, itself if it is alone, so a null next means unlinked. A
// node already linked is refused with null.
std::shared_ptr<StaggeredUpdater::Node> StaggeredUpdater::StartUpdating(const std::shared_ptr<Node>& node) {
  if (!node || node->next != nullptr || !node->function) return nullptr;
  if (mCurNode == nullptr) {
    node->prev = node->next = node.get();
    mCurNode = node.get();
  } else {
    // Last in the present turn round the ring.
    node->next = mCurNode;
    // With A current in the ring A, B, a new C goes between B and A. The old prev must be read
    // before it is overwritten two lines down.
    node->prev = mCurNode->prev;
    mCurNode->prev->next = node.get();
    mCurNode->prev = node.get();
  }
  ++mNumNodes;
  // The ring holds raw pointers; this list keeps the nodes alive.
  linked.push_back(node);
  return node;
}

void StaggeredUpdater::StopUpdating(Node* node) {
  if (node == nullptr || node->next == nullptr) return;
  if (node == mCurNode) mCurNode = node->next == node ? nullptr : node->next;
  node->prev->next = node->next;
  node->next->prev = node->prev;
  node->prev = node->next = nullptr;
  --mNumNodes;
  // Comes last, since it may drop the final owner and destroy the node.
  std::erase_if(linked, [node](const std::shared_ptr<Node>& each) { return each.get() == node; });
}

void StaggeredUpdater::StopUpdating(const std::shared_ptr<SteppedRoutine>& function) {
  std::vector<Node*> matching;
  Node* node = mCurNode;
  for (std::int32_t i = 0; i < mNumNodes && node != nullptr; ++i, node = node->next) {
    if (node->function == function) matching.push_back(node);
  }
  // Unlinking clears a node's next, which would break the walk above, so the matches are collected
  // first.
  for (Node* each : matching) StopUpdating(each);
}

void StaggeredUpdater::PerformUpdates() {
  // Capped at the number of nodes, so that none gets two turns in one call. With five nodes and a
  // limit of 2, the calls step A B, then C D, then E A.
  const std::int32_t updates = std::min(mNumNodes, maxUpdatesPerFrame);
  for (std::int32_t i = 0; i < updates && mCurNode != nullptr; ++i) {
    Node* stepped = mCurNode;
    // The turn passes on before the step, so a routine that throws doesn't hold the ring at its
    // node.
    mCurNode = mCurNode->next;
    // A routine that has ended declines further steps until it is stopped.
    stepped->function->MoveNext();
  }
}

std::unique_ptr<StaggeredUpdaterHelper> StaggeredUpdaterHelper::Create(
    const std::string& updaterName, std::shared_ptr<SteppedRoutine> function, bool initiallyEnabled) {
  StaggeredUpdater* updater = StaggeredUpdater::Inst(updaterName);
  if (updater == nullptr) return nullptr;
  auto helper = std::make_unique<StaggeredUpdaterHelper>();
  helper->updater = updater;
  helper->function = std::move(function);
  if (initiallyEnabled) helper->Enable();
  return helper;
}

void StaggeredUpdaterHelper::Enable() {
  if (!updater) return;
  // Linking the same node again lets the routine go on from where Disable left it.
  if (updateNode) {
    updater->StartUpdating(updateNode);
  } else {
    updateNode = updater->StartUpdating(function);
  }
}

void StaggeredUpdaterHelper::Disable() {
  if (updater && updateNode) updater->StopUpdating(updateNode.get());
}

void Dispatcher::Invoke(Core::Action<> action) {
  Instance().Hand({std::move(action), true});
}

// Runs in an OnUpdate at the earliest, even with no delay.
void Dispatcher::Queue(Core::Action<> action, float delay) {
  Instance().Hand({std::move(action), false, delay});
}

void Dispatcher::Hand(DispatcherAction entry) {
  if (!entry.action) return;
  if (entry.immediate) return entry.action();
  queue.push_back(std::move(entry));
}

void Dispatcher::OnUpdate() {
  if (queue.empty()) return;
  // The queue is emptied first, so actions queued by those running now wait for the next update
  // and don't disturb this loop.
  std::vector<DispatcherAction> taken = std::exchange(queue, {});
  for (DispatcherAction& entry : taken) {
    // Game time: at 0.02 a frame, a delay of 0.05 is up in the third update, at 0.06. While time
    // is stopped delays stand still, but an action with a delay of 0 still runs.
    entry.accum += Core::Time().delta;
    if (entry.action && entry.accum >= entry.delay) {
      entry.action();
    } else {
      Hand(std::move(entry));
    }
  }
}

}  // namespace Qor::Modules::GildedEngine
