/*
 * Counts alarms down in game time, which adds nothing while paused. Each alarm completes by
 * raising OnComplete, and the stopwatch's own subscription then drops it from the list.
 */
#include "slots/time/timers.h"

#include <utility>

#include "core/runtime.h"

namespace Qor::Slots::QorTime {

float Time::GetTimeDeltaInSeconds() const {
  return model.IsPaused() ? 0 : Core::Time().delta;
}

void Alarm::Tick(float timeDeltaSeconds) {
  if (!running) return;
  timeRemainingSeconds -= timeDeltaSeconds;
  if (timeRemainingSeconds <= 0) Complete();
}

void Alarm::Complete() {
  OnComplete.Raise();
  running = false;
}

void Alarm::Destroy() {
  OnComplete.Clear();
  running = false;
}

Core::Own<Alarm> Stopwatch::GetTimerFor(float totalTimeSeconds) {
  auto alarm = Core::Make<Alarm>(totalTimeSeconds, true);
  alarm->OnComplete.Add(this, [this, finished = alarm.Get()] { std::erase(alarms, finished); });
  alarms.push_back(alarm);
  return alarm;
}

void Stopwatch::Destroy() {
  for (const Core::Own<Alarm>& alarm : std::exchange(alarms, {})) alarm->Destroy();
}

void Stopwatch::Tick() {
  // Iterates over a copy, since a completing alarm erases itself from alarms; one added meanwhile
  // waits for the next tick.
  for (const Core::Own<Alarm>& alarm : std::vector(alarms)) alarm->Tick(time.GetTimeDeltaInSeconds());
}

}  // namespace Qor::Slots::QorTime
