// The machine's own update kit: a clock of real, game and fixed steps, lists of frame-stepped routines on
// game time and on real time with waits by seconds or on other routines, staggered updaters that take turns
// across frames, and a per-scene queue of delayed actions.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/callback.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_singleton.h"

namespace Qor::Modules::GildedEngine {

class CoroutineHandle;

// What a step waits for before the next: the next frame step, seconds, another routine, or any other value,
// which counts as nothing.
using StepYield = std::variant<std::monostate, float, CoroutineHandle*, std::int32_t>;

// A resumable step function: `co_yield 0.5f;` waits half a second, `co_yield handle;` waits for that routine.
class SteppedRoutine {
 public:
  struct promise_type {
    SteppedRoutine get_return_object() {
      return SteppedRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(StepYield value) {
      yielded = value;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    StepYield yielded;
    std::exception_ptr error;
  };

  SteppedRoutine() = default;
  SteppedRoutine(SteppedRoutine&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
  SteppedRoutine& operator=(SteppedRoutine&& other) noexcept {
    std::swap(frame, other.frame);
    return *this;
  }
  ~SteppedRoutine() {
    if (frame) frame.destroy();
  }

  // Takes one step; false when the routine has no further step.
  bool MoveNext();
  const StepYield& Current() const { return frame.promise().yielded; }

 private:
  explicit SteppedRoutine(std::coroutine_handle<promise_type> frame) : frame(frame) {}
  std::coroutine_handle<promise_type> frame;
};

enum class TimeCategory { Real = 0, Game = 1, Fixed = 2 };
enum class SequenceType { Normal = 0, RealTime = 1, Max = 2 };

// Gives each frame a real step, the game step and a fixed step, with a clock for each.
class RealTime final : public Engine::Component {
 public:
  static RealTime& Inst();
  static float DeltaTime();
  static float TimeNow();
  static float DeltaFor(TimeCategory category);
  static float TimeFor(TimeCategory category);

  float fixedDeltaTime() const { return mFixedDeltaTime; }
  void SetFixedDeltaTime(float seconds);
  // Ends once that many seconds of real steps have passed.
  SteppedRoutine DoWaitForSeconds(float dt);

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

  float mCategorizedDeltas[3] = {};
  float mCategorizedTimes[3] = {};
  float mPrevious = 0;
  float mFixedDeltaTime = 0.033333335f;
};

// One registered routine.
class CoroutineHandle final : public Core::Object {
 public:
  bool IsDone() const { return mZombie; }
  bool IsDoneAndFinished() const { return mFinished; }
  void Pause(bool pause) { mPaused = pause; }
  // True when the routine has ended.
  bool Update(float deltaTime);
  void Zombify();
  // Whether to step again at once.
  bool ProcessMoveResult();

 private:
  friend class UpdateMgr;

  Core::Ref<Engine::Node> mTarget;
  bool mHasTarget = false;
  SteppedRoutine mFunction;
  Core::Ref<CoroutineHandle> mWaitSequence;
  float mWaitTime = 0;
  bool mWaiting = false;
  bool mWaitingForTime = false;
  bool mWaitingForSequence = false;
  SequenceType mType = SequenceType::Normal;
  bool mZombie = false;
  bool mFinished = false;
  bool mPaused = false;
};

class StaggeredUpdater;

class UpdateMgr final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<UpdateMgr>& type);
  // The registered one, or null.
  static UpdateMgr* Inst();

  // A handle that the caller keeps stays readable, and resumable once stopped, after its list has dropped it.
  Core::Own<CoroutineHandle> StartSequence(Engine::Node* target, SteppedRoutine function, SequenceType type,
                                           bool syncStart);
  Core::Own<CoroutineHandle> StartSequence(SteppedRoutine function, SequenceType type, bool syncStart) {
    return StartSequence(nullptr, std::move(function), type, syncStart);
  }
  // Stops the one held in the slot first.
  void StartSequence(Core::Ref<CoroutineHandle>& slot, Engine::Node* target, SteppedRoutine function,
                     SequenceType type, bool syncStart);
  void StopSequence(CoroutineHandle* handle);
  Core::Own<CoroutineHandle> ResumeSequence(const Core::Own<CoroutineHandle>& handle, SequenceType type);

  StaggeredUpdater* GetStaggeredUpdater(const std::string& updaterName) const;
  void RegisterStaggeredUpdater(StaggeredUpdater* su);

  // Both set as the app quits; a new manager clears the second.
  static bool isQuitting;
  static bool isQuittingOrExitingLevel;

 private:
  struct Sequence {
    std::vector<Core::Own<CoroutineHandle>> mFunctions;
    bool mCleanUpZombies = false;
  };

  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void Step(Sequence& sequence, float delta);

  Sequence mSequences[static_cast<int>(SequenceType::Max)];
  std::map<std::string, Core::Ref<StaggeredUpdater>> mStaggeredUpdaterMap;
  std::vector<Core::Ref<StaggeredUpdater>> mGameTimeStaggeredUpdaters;
  std::vector<Core::Ref<StaggeredUpdater>> mRealTimeStaggeredUpdaters;
  bool registered = false;
};

struct WaitTimer {
  // For `co_yield WaitTimer::Wait(0.5f);`.
  static float Wait(float second) { return second; }
};

// Spreads long per-frame work over frames: a ring of routines of which a few take a step in each frame step.
class StaggeredUpdater final : public Engine::Component {
 public:
  struct Node {
    std::shared_ptr<SteppedRoutine> function;
    Node* prev = nullptr;
    Node* next = nullptr;
  };

  static void Describe(Core::TypeTable<StaggeredUpdater>& type);
  static StaggeredUpdater* Inst(const std::string& updaterName);

  std::shared_ptr<Node> StartUpdating(std::shared_ptr<SteppedRoutine> function);
  std::shared_ptr<Node> StartUpdating(const std::shared_ptr<Node>& node);
  void StopUpdating(Node* node);
  void StopUpdating(const std::shared_ptr<SteppedRoutine>& function);
  void PerformUpdates();
  std::int32_t Count() const { return mNumNodes; }

  std::string updaterName;
  bool updateWhilePaused = true;
  std::int32_t maxUpdatesPerFrame = 3;

 private:
  void OnStart() override;

  Node* mCurNode = nullptr;
  std::int32_t mNumNodes = 0;
  // Keeps the linked nodes alive.
  std::vector<std::shared_ptr<Node>> linked;
};

// Links a component's routine into a named updater while the component is enabled.
class StaggeredUpdaterHelper {
 public:
  static std::unique_ptr<StaggeredUpdaterHelper> Create(const std::string& updaterName,
                                                        std::shared_ptr<SteppedRoutine> function,
                                                        bool initiallyEnabled);
  void Enable();
  void Disable();
  static void Enable(StaggeredUpdaterHelper* helper) {
    if (helper != nullptr) helper->Enable();
  }
  static void Disable(StaggeredUpdaterHelper* helper) {
    if (helper != nullptr) helper->Disable();
  }

 private:
  Core::Ref<StaggeredUpdater> updater;
  std::shared_ptr<SteppedRoutine> function;
  std::shared_ptr<StaggeredUpdater::Node> updateNode;
};

// A per-scene queue of actions run in later frame steps, after a delay in game time.
class Dispatcher final : public Engine::SceneSingleton<Dispatcher> {
 public:
  static void Invoke(Core::Action<> action);
  static void Queue(Core::Action<> action, float delay = 0);

 private:
  struct DispatcherAction {
    Core::Action<> action;
    bool immediate = false;
    float delay = 0;
    float accum = 0;
  };

  void Hand(DispatcherAction entry);
  void OnUpdate() override;

  std::vector<DispatcherAction> queue;
};

}  // namespace Qor::Modules::GildedEngine
