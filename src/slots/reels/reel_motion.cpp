/*
 * Moves one reel through a spin by turning each time step into a distance. The selector's state
 * machine goes from rest through speeding up, spinning, slowing down and bouncing back, and hands
 * each step to the ticker of the current phase. A ticker reports distance through the shared
 * `motion` and raises Completed at its end, which fires the trigger for the next phase. The
 * animation config must be set before a spin starts, since the tickers read it as soon as they are
 * entered.
 */
#include "slots/reels/reel_motion.h"

#include <algorithm>

namespace Qor::Slots::Reels {
namespace {

// Bounces shorter than this count as finished, which keeps the division by their length away from
// zero.
constexpr float kShortestBounceSeconds = 0.0001f;

}  // namespace

// Looked up on each use, so a replaced config acts from the next read on. Durations already handed
// to StartTiming keep their old length.
const ReelSpinAnimationConfigVO& AbstractReelTicker::Config() const {
  if (motion.config == nullptr) throw NoAnimationConfigException("The reel has no animation config");
  return *motion.config;
}

void AbstractReelTicker::StartTiming(float seconds) {
  secondsLeft = seconds;
  stateIsCompletedThisTick = false;
}

// With 0.02 seconds left, a step of 0.05 uses 0.02 and leaves a remainder of 0.03. Reaching
// exactly zero also completes the phase.
float AbstractReelTicker::ApplyDeltaToTimeRemaining(float deltaSeconds) {
  secondsLeft -= deltaSeconds;
  if (secondsLeft > 0) return deltaSeconds;
  stateIsCompletedThisTick = true;
  remainderSeconds = -secondsLeft;
  return deltaSeconds - remainderSeconds;
}

void ReelSpeedUpTicker::Start() {
  delaying = Config().speedUpDelaySeconds > 0;
  StartTiming(delaying ? Config().speedUpDelaySeconds : Config().speedUpSeconds);
}

void ReelSpeedUpTicker::Tick(float deltaSeconds) {
  if (delaying) {
    ApplyDeltaToTimeRemaining(deltaSeconds);
    if (!stateIsCompletedThisTick) return;
    delaying = false;
    // A step may cross the end of the delay: with 0.1 seconds of delay, a first step of 0.13 gives
    // 0.03 to the speed-up.
    deltaSeconds = remainderSeconds;
    StartTiming(Config().speedUpSeconds);
  }
  const float used = ApplyDeltaToTimeRemaining(deltaSeconds);
  // A speed-up of zero length covers no distance and must not be divided by. It completes on its
  // first tick and passes the whole step on.
  if (Config().speedUpSeconds > 0) {
    const float progress = 1 - secondsLeft / Config().speedUpSeconds;
    Move(used * Config().SpinningTilesPerSecond() * Config().SpeedUpEvaluate(progress));
  }
  if (stateIsCompletedThisTick) Complete();
}

void ReelSpinningTicker::Start() {
  stopRequested = false;
  minSeconds = Config().minimumSpinSeconds;
  StartTiming(0);
}

// The countdown runs only after a stop request, so without one the phase never ends. Until then
// the minimum time shrinks, possibly below zero.
void ReelSpinningTicker::Tick(float deltaSeconds) {
  if (!stopRequested) minSeconds -= deltaSeconds;
  const float used = stopRequested ? ApplyDeltaToTimeRemaining(deltaSeconds) : deltaSeconds;
  Move(used * Config().SpinningTilesPerSecond());
  if (stateIsCompletedThisTick) Complete();
}

void ReelSpinningTicker::Stop() {
  secondsLeft = Config().stopDelaySeconds + std::max(minSeconds, 0.0f);
  stopRequested = true;
}

// The stop delay still applies, so reels stay staggered. The empty tick completes the phase at
// once when that delay is zero.
void ReelSpinningTicker::QuickStop() {
  minSeconds = 0;
  Stop();
  Tick(0);
}

void ReelSlowDownTicker::Start(float totalDistance) {
  approaching = true;
  distanceLeft = totalDistance;
  slowDownDistance = Config().SpinningTilesPerSecond() * Config().slowDownSeconds * 0.5f;
}

void ReelSlowDownTicker::Tick(float deltaSeconds) {
  if (approaching) {
    Approach(deltaSeconds);
  } else {
    Decelerate(deltaSeconds);
  }
}

void ReelSlowDownTicker::Approach(float deltaSeconds) {
  const float speed = Config().SpinningTilesPerSecond();
  const float step = speed * deltaSeconds;
  distanceLeft -= step;
  // How far this step ran past the point where braking begins. With 5 tiles of braking, 5.5 left
  // and a step of 0.8, the excess is 0.3: the reel moves 0.5 at full speed, and the time for 0.3
  // goes to Decelerate.
  const float excess = slowDownDistance - distanceLeft;
  if (excess <= 0) {
    Move(step);
    return;
  }
  Move(step - excess);
  approaching = false;
  distanceLeft = slowDownDistance;
  // Speed and duration are frozen here, so a config replaced while braking does not disturb it.
  lastSpeed = speed;
  totalSeconds = Config().slowDownSeconds;
  StartTiming(totalSeconds);
  Decelerate(excess / speed);
}

// Each step uses the speed at its end, so the steps add up to slightly too little, and the last
// one moves whatever is left. From 20 tiles per second over 0.5 seconds, steps of 0.1 move 1.6,
// 1.2, 0.8, 0.4 and finally 1, which is 5 in all.
void ReelSlowDownTicker::Decelerate(float deltaSeconds) {
  const float used = ApplyDeltaToTimeRemaining(deltaSeconds);
  const float step = stateIsCompletedThisTick ? distanceLeft : used * lastSpeed * secondsLeft / totalSeconds;
  if (step < distanceLeft) {
    distanceLeft -= step;
    Move(step);
    return;
  }
  Move(distanceLeft);
  Complete();
}

void ReelBounceBackTicker::Start() {
  StartTiming(Config().stopSeconds);
  overshoot = Config().SlowDownTileOffset();
  totalSeconds = 0;
}

// Each step moves by the change in overshoot, so the steps sum to the starting value: from 0.5 to
// 0.2 moves -0.3, and the last step moves the remaining -0.2.
void ReelBounceBackTicker::Tick(float deltaSeconds) {
  totalSeconds += ApplyDeltaToTimeRemaining(deltaSeconds);
  if (stateIsCompletedThisTick) {
    Move(-overshoot);
    Complete();
    return;
  }
  const float progress =
      Config().stopSeconds < kShortestBounceSeconds ? 1 : totalSeconds / Config().stopSeconds;
  const float before = std::exchange(overshoot, Config().StopEvaluate(progress));
  Move(overshoot - before);
}

ReelAnimationSelector::ReelAnimationSelector(Core::Action<float> movementTickFunction,
                                             Core::Callback<float(float)> stopSetUp)
    : motion{.movementTickFunction = std::move(movementTickFunction)}, stopSetUp(std::move(stopSetUp)) {
  using enum State;
  using enum Trigger;
  fsm.IgnoreUnhandledTriggers();
  AddState(IDLE, &ReelAnimationSelector::EnterIdle, START_SPIN, SPEEDING_UP);
  AddState(SPEEDING_UP, &ReelAnimationSelector::EnterSpeedingUp, SWITCH_TO_FULL_SPEED, SPINNING);
  AddState(SPINNING, &ReelAnimationSelector::EnterSpinning, STOP_SPIN, SLOWING_DOWN);
  AddState(SLOWING_DOWN, &ReelAnimationSelector::EnterSlowingDown, BOUNCE_BACK, BOUNCING_BACK);
  AddState(BOUNCING_BACK, &ReelAnimationSelector::EnterBouncingBack, WAIT_FOR_SPIN, IDLE);

  FireWhenCompleted(speedUpTicker, SWITCH_TO_FULL_SPEED);
  FireWhenCompleted(spinningTicker, STOP_SPIN);
  FireWhenCompleted(slowDownTicker, BOUNCE_BACK);
  bounceBackTicker.Completed.Add(this, [this] { fsm.Fire(WAIT_FOR_SPIN); });
}

void ReelAnimationSelector::StartSpin() {
  stopRequested = false;
  fsm.Fire(Trigger::START_SPIN);
}

// Before full speed the request is only remembered, and EnterSpinning acts on it.
void ReelAnimationSelector::StopSpin() {
  stopRequested = true;
  if (fsm.State() == State::SPINNING) spinningTicker.Stop();
}

// Ignored at rest, so that it cannot cut the next spin short. During the speed-up it ends that
// phase early, and EnterSpinning finds the flag.
void ReelAnimationSelector::QuickStopSpin() {
  if (fsm.State() == State::IDLE) return;
  quickStopRequested = true;
  if (fsm.State() == State::SPINNING) {
    spinningTicker.QuickStop();
  } else if (fsm.State() == State::SPEEDING_UP) {
    speedUpTicker.Complete();
  }
}

void ReelAnimationSelector::Tick(float deltaSeconds) {
  if (deltaSeconds > 0 && currentTicker != nullptr) currentTicker->Tick(deltaSeconds);
}

void ReelAnimationSelector::AddState(State state, void (ReelAnimationSelector::*enter)(), Trigger trigger,
                                     State next) {
  fsm.Configure(state).OnEntry({this, enter}).Permit(trigger, next);
}

void ReelAnimationSelector::FireWhenCompleted(AbstractReelTicker& ticker, Trigger trigger) {
  ticker.Completed.Add(this, [this, trigger](float leftOver) {
    // Stored before the trigger fires, because the next phase spends it in Run.
    remainderSeconds = leftOver;
    fsm.Fire(trigger);
  });
}

void ReelAnimationSelector::Run(AbstractReelTicker& ticker) {
  currentTicker = &ticker;
  // Runs even with nothing left over, so a phase of zero length ends without waiting for another
  // frame.
  ticker.Tick(remainderSeconds);
}

void ReelAnimationSelector::EnterIdle() {
  currentTicker = nullptr;
  quickStopRequested = false;
  SpinCompleted.Raise();
}

void ReelAnimationSelector::EnterSpeedingUp() {
  speedUpTicker.Start();
  Run(speedUpTicker);
}

void ReelAnimationSelector::EnterSpinning() {
  spinningTicker.Start();
  if (stopRequested) {
    spinningTicker.Stop();
  } else if (quickStopRequested) {
    spinningTicker.QuickStop();
  }
  Run(spinningTicker);
}

void ReelAnimationSelector::EnterSlowingDown() {
  slowDownTicker.Start(stopSetUp(motion.config->slowDownSeconds));
  Run(slowDownTicker);
  SlowDownStarted.Raise();
}

void ReelAnimationSelector::EnterBouncingBack() {
  // Raised before the ticker starts, so a config that a listener sets here already decides the
  // length and overshoot of this bounce.
  BounceBackStarted.Raise();
  bounceBackTicker.Start();
  Run(bounceBackTicker);
}

}  // namespace Qor::Slots::Reels
