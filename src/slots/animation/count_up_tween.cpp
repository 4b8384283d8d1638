/*
 * Moves a whole number from one value to another in step with the time passed to Tick, and stops
 * exactly on the target.
 */
#include "slots/animation/count_up_tween.h"

namespace Qor::Slots::Animation {

void CountUpTween::Init(std::int64_t valueFrom, std::int64_t valueTo, float timeInSeconds) {
  FromValue = valueFrom;
  ToValue = valueTo;
  tweenDuration = timeInSeconds;
  elapsedTime = 0;
}

std::int64_t CountUpTween::Tick(float deltaTime) {
  elapsedTime += deltaTime;
  if (IsFinished()) {
    // Measured before the clamp: 1.9 seconds plus a tick of 0.3 in a 2 second count gives 0.2.
    LastTickExcessTime = elapsedTime - tweenDuration;
    elapsedTime = tweenDuration;
  }
  return CurrentValue();
}

std::int64_t CountUpTween::CurrentValue() const {
  // Also keeps a zero duration away from the division below, as such a count is finished from the
  // start.
  if (IsFinished()) return ToValue;
  const double position = elapsedTime / tweenDuration;
  // The cast drops the fraction of the step: from 0 to 5, halfway gives 2.
  return FromValue + static_cast<std::int64_t>(position * static_cast<double>(ToValue - FromValue));
}

}  // namespace Qor::Slots::Animation
