/*
 * Turns a due time or a delay into one callback, by either of two routes. The plain forms use
 * Core::After, while the Thread forms add up frame times in a routine on the proxy's component;
 * due times become delays first.
 */
#include "host/timers.h"

#include <stdexcept>

#include "core/runtime.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Common::Utils {
namespace {

Core::Routine CountFramesDown(double seconds, Core::Action<> callback) {
  double elapsed = 0;
  do {
    elapsed += Core::Time().delta;
    co_await Core::NextFrame();
  } while (seconds > elapsed);
  callback();
}

// Local times are converted so that both sides are UTC; a past time gives a negative span.
Core::TimeSpan TimeUntil(Core::DateTime time) {
  const bool isLocal = time.Kind() == Core::DateTimeKind::Local;
  return (isLocal ? time.ToUniversalTime() : time) - Core::UtcNow();
}

}  // namespace

void CoroutineProxy::StopCoroutine(std::optional<Core::Handle> routine) {
  if (routine) {
    routine->Cancel();
  } else {
    Plinth::QorLog::LogHandledException(std::invalid_argument("StopCoroutine with Null param invoked"));
  }
}

Core::Handle ThreadSafeTimer::StartTimer(double seconds, Core::Action<> callback) {
  coroutine = coroutineProxy.StartCoroutine(CountFramesDown(seconds, std::move(callback)));
  return coroutine;
}

Core::Handle TimeScheduler::StartTimer(Core::DateTime time, Core::Action<> callback) {
  return StartTimer(TimeUntil(time), std::move(callback));
}

Core::Handle TimeScheduler::StartTimer(Core::TimeSpan delay, Core::Action<> callback) {
  return Core::After(delay.TotalSeconds(), std::move(callback));
}

Core::Handle TimeScheduler::StartTimerThread(Core::DateTime time, Core::Action<> callback) {
  return StartTimerThread(TimeUntil(time), std::move(callback));
}

Core::Handle TimeScheduler::StartTimerThread(Core::TimeSpan delay, Core::Action<> callback) {
  return threadSafeTimer.StartTimer(delay.TotalSeconds(), std::move(callback));
}

}  // namespace Qor::Common::Utils
