#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/event.h"
#include "core/random.h"
#include "core/type_id.h"

namespace Core {

namespace Detail {
class Scheduler;
}

// The parts of a frame, in order. Background results, timers and routines run between Update and Animate;
// routines that wait for the end of the frame run between Draw and Cleanup; retired objects are freed last.
enum class Phase { Input, Update, Animate, LateUpdate, Draw, Cleanup };

enum class LogLevel { Debug, Warning, Error, Exception };

// Game time as of the current frame.
struct FrameTime {
  std::uint64_t frame = 0;
  float delta = 0;
  float unscaledDelta = 0;
  double seconds = 0;
  double unscaledSeconds = 0;
};

struct RuntimeOptions {
  std::uint64_t seed = 1;
  // Seconds since start-up, never 0. When not given, real time advances only with the frames.
  std::function<double()> realClock;
  // When not given, the calendar is `startTime` plus real time.
  std::function<DateTime()> utcClock;
  DateTime startTime = DateTime(2026, 1, 1, 12, 0, 0, DateTimeKind::Utc);
};

// The one process context: the frame, the clock, the shared random source and the log. Start-up (or a test)
// creates it before any Object, on the thread that will run the game; it is current until it is destroyed.
class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  static Runtime& Current();
  // Null on other threads, and where there is no runtime.
  static Runtime* TryCurrent();

  // Runs one frame. No exception leaves it.
  void Step(double seconds = 1.0 / 60);
  Event<>& On(Phase phase) { return phases[static_cast<std::size_t>(phase)]; }

  const FrameTime& Time() const { return time; }
  double RealSeconds() const;
  DateTime UtcNow() const;
  Random& SharedRandom() { return random; }

  // State that belongs to the whole process, such as that of a static facade; it ends with the runtime.
  template <class T>
  T& Local() {
    return locals.Get<T>();
  }

  // Blocks until all background work has its result ready, which makes stepped runs repeatable.
  void WaitForBackgroundWork();
  // Between frames, in place of sleeping until `until`: hands each result of background work to the main
  // thread as soon as its work ends, and resumes the routines that wait `InBackground` for it. Returns
  // whether any result arrived.
  bool IdleUntil(std::chrono::steady_clock::time_point until);

  // Frees what has been retired. Step does this; call it only where nothing retired is on the stack.
  void Collect();
  // Ends all timers, routines and local state, after which whatever is still alive has leaked.
  void Shutdown();
  bool IsShuttingDown() const { return shuttingDown; }
  // Tells destruction hooks that the app is closing and that they must start no new work.
  void BeginShutdown() { shuttingDown = true; }

  std::size_t LiveObjectCount() const { return objectCount; }
  std::map<std::string, int> LiveObjectsByType() const;
  // For diagnostics; newest first.
  std::vector<Object*> LiveObjects() const;

  Detail::Scheduler& Scheduler() { return *scheduler; }

  float timeScale = 1;
  // The longest step that game time takes; after a longer pause only the real clock catches up.
  double maxFrameSeconds = 1.0 / 3;
  // Every log line. With no subscriber, warnings and errors go to the standard error stream.
  Event<LogLevel, std::string_view> Logged;

 private:
  friend class Object;
  friend class Detail::Tie;

  void Track(Object& object);
  void Untrack(Object& object);
  void Bury(Object& object) { retiredObjects.push_back(&object); }
  void Bury(Detail::Tie& tie) { cutTies.push_back(&tie); }
  void Advance(double seconds);

  RuntimeOptions options;
  FrameTime time;
  double steppedRealSeconds = 0.001;
  Random random;
  std::array<Event<>, static_cast<std::size_t>(Phase::Cleanup) + 1> phases;
  std::unique_ptr<Detail::Scheduler> scheduler;
  TypeSlots locals;
  std::vector<Object*> retiredObjects;
  std::vector<Detail::Tie*> cutTies;
  Object* newestObject = nullptr;
  std::size_t objectCount = 0;
  bool shuttingDown = false;
};

inline const FrameTime& Time() {
  return Runtime::Current().Time();
}
inline double RealTime() {
  return Runtime::Current().RealSeconds();
}
inline DateTime UtcNow() {
  return Runtime::Current().UtcNow();
}
inline Random& SharedRandom() {
  return Runtime::Current().SharedRandom();
}

void Log(LogLevel level, std::string_view text);
// Writes a warning or an error to the standard error stream.
void PrintLog(LogLevel level, std::string_view text);
inline void LogWarning(std::string_view text) {
  Log(LogLevel::Warning, text);
}
inline void LogError(std::string_view text) {
  Log(LogLevel::Error, text);
}

// Calls `function`; an exception is logged instead of passed on. Returns whether it ended normally.
template <class Function>
bool Guarded(Function&& function) {
  try {
    function();
    return true;
  } catch (...) {
    Detail::LogCurrentException();
    return false;
  }
}

}  // namespace Core
