// Routines and timers for classes that are not components. Every callback runs on the main thread.
#pragma once

#include <optional>
#include <utility>

#include "core/date_time.h"
#include "core/timer.h"
#include "engine/scene/component.h"

namespace Qor::Common::Utils {

// Runs routines on a component of the host, so they do not end with whoever started them. A routine that
// uses its starter belongs with Core::StartRoutine instead.
class CoroutineProxy final : public Core::Object {
 public:
  explicit CoroutineProxy(Core::Ref<Engine::Component> proxy) : proxy(std::move(proxy)) {}

  Core::Handle StartCoroutine(Core::Routine routine) { return proxy->StartRoutine(std::move(routine)); }
  // Reports being given no routine.
  void StopCoroutine(std::optional<Core::Handle> routine);

 private:
  Core::Ref<Engine::Component> proxy;
};

// Counts down in frame times, beginning with that of the frame in which it starts.
class ThreadSafeTimer final : public Core::Object {
 public:
  explicit ThreadSafeTimer(CoroutineProxy& coroutineProxy) : coroutineProxy(coroutineProxy) {}

  Core::Handle StartTimer(double seconds, Core::Action<> callback);
  // Stops the latest countdown only.
  void Dispose() { coroutine.Cancel(); }

 private:
  CoroutineProxy& coroutineProxy;
  Core::Handle coroutine;
};

// One-shot timers, due at a time or after a delay. The Thread forms count frame times.
class TimeScheduler final : public Core::Object {
 public:
  explicit TimeScheduler(ThreadSafeTimer& threadSafeTimer) : threadSafeTimer(threadSafeTimer) {}

  Core::Handle StartTimer(Core::DateTime time, Core::Action<> callback);
  Core::Handle StartTimer(Core::TimeSpan delay, Core::Action<> callback);
  Core::Handle StartTimerThread(Core::DateTime time, Core::Action<> callback);
  Core::Handle StartTimerThread(Core::TimeSpan delay, Core::Action<> callback);

 private:
  ThreadSafeTimer& threadSafeTimer;
};

}  // namespace Qor::Common::Utils
