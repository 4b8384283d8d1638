// Turns frame time into distance along one reel. Distances are in tiles, and positive ones go downward.
#pragma once

#include "core/event.h"
#include "core/state_machine.h"
#include "slots/reels/reel_config.h"

namespace Qor::Slots::Reels {

// What the phases of one reel share.
struct ReelMotion {
  // May be replaced in the middle of a phase.
  const ReelSpinAnimationConfigVO* config = nullptr;
  Core::Action<float> movementTickFunction;
};

// One timed phase of a spin.
class AbstractReelTicker {
 public:
  explicit AbstractReelTicker(const ReelMotion& motion) : motion(motion) {}
  virtual ~AbstractReelTicker() = default;

  virtual void Tick(float deltaSeconds) = 0;
  void Complete() { Completed.Raise(remainderSeconds); }

  // With the seconds of the last step that the phase did not need.
  Core::Event<float> Completed;

 protected:
  const ReelSpinAnimationConfigVO& Config() const;
  void Move(float distance) const { motion.movementTickFunction(distance); }
  void StartTiming(float seconds);
  // Gives the part of the step that lies inside the phase.
  float ApplyDeltaToTimeRemaining(float deltaSeconds);

  float secondsLeft = 0;
  float remainderSeconds = 0;
  bool stateIsCompletedThisTick = false;

 private:
  const ReelMotion& motion;
};

// Waits out the delay, then follows the speed-up curve.
class ReelSpeedUpTicker final : public AbstractReelTicker {
 public:
  using AbstractReelTicker::AbstractReelTicker;
  void Start();
  void Tick(float deltaSeconds) override;

 private:
  bool delaying = false;
};

// Full speed, until some time after a stop was asked for.
class ReelSpinningTicker final : public AbstractReelTicker {
 public:
  using AbstractReelTicker::AbstractReelTicker;
  void Start();
  void Tick(float deltaSeconds) override;
  void Stop();
  // Waives the minimum spin time.
  void QuickStop();

 private:
  bool stopRequested = false;
  float minSeconds = 0;
};

// Covers exactly the given distance: at full speed for as long as it can, then slowing evenly.
class ReelSlowDownTicker final : public AbstractReelTicker {
 public:
  using AbstractReelTicker::AbstractReelTicker;
  void Start(float totalDistance);
  void Tick(float deltaSeconds) override;

 private:
  void Approach(float deltaSeconds);
  void Decelerate(float deltaSeconds);

  bool approaching = true;
  float totalSeconds = 0;
  float distanceLeft = 0;
  float slowDownDistance = 0;
  float lastSpeed = 0;
};

// Takes back exactly the overshoot, along the stop curve.
class ReelBounceBackTicker final : public AbstractReelTicker {
 public:
  using AbstractReelTicker::AbstractReelTicker;
  void Start();
  void Tick(float deltaSeconds) override;

 private:
  float totalSeconds = 0;
  float overshoot = 0;
};

// Leads a reel through the phases of a spin. Time that one phase leaves over goes to the next in the same
// step.
class ReelAnimationSelector final : public Core::Object {
 public:
  // `stopSetUp` is asked once a spin, with the length of the slow-down, for the distance to the stop.
  ReelAnimationSelector(Core::Action<float> movementTickFunction, Core::Callback<float(float)> stopSetUp);

  // The record must outlive its use here.
  void SetAnimationConfig(const ReelSpinAnimationConfigVO& config) { motion.config = &config; }
  const ReelSpinAnimationConfigVO& AnimationConfig() const { return *motion.config; }
  // Ignored unless the reel is at rest.
  void StartSpin();
  void StopSpin();
  void QuickStopSpin();
  void Tick(float deltaSeconds);

  Core::Event<> SpinCompleted;
  Core::Event<> BounceBackStarted;
  Core::Event<> SlowDownStarted;

 private:
  enum class State { IDLE, SPEEDING_UP, SPINNING, SLOWING_DOWN, BOUNCING_BACK };
  enum class Trigger { START_SPIN, SWITCH_TO_FULL_SPEED, STOP_SPIN, BOUNCE_BACK, WAIT_FOR_SPIN };

  void AddState(State state, void (ReelAnimationSelector::*enter)(), Trigger trigger, State next);
  void FireWhenCompleted(AbstractReelTicker& ticker, Trigger trigger);
  void Run(AbstractReelTicker& ticker);
  void EnterIdle();
  void EnterSpeedingUp();
  void EnterSpinning();
  void EnterSlowingDown();
  void EnterBouncingBack();

  ReelMotion motion;
  Core::Callback<float(float)> stopSetUp;
  Core::StateMachine<State, Trigger> fsm{State::IDLE, Core::FiringMode::Queued};
  ReelSpeedUpTicker speedUpTicker{motion};
  ReelSpinningTicker spinningTicker{motion};
  ReelSlowDownTicker slowDownTicker{motion};
  ReelBounceBackTicker bounceBackTicker{motion};
  AbstractReelTicker* currentTicker = nullptr;
  float remainderSeconds = 0;
  bool stopRequested = false;
  bool quickStopRequested = false;
};

}  // namespace Qor::Slots::Reels
