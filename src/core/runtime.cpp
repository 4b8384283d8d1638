/*
 * Drives the game frame by frame and keeps what the frames share: time, phase events, the
 * scheduler, live objects and the log. Step advances the clock, raises the phases in order with
 * the scheduler's work between them, and frees retired objects and cut ties at the end. The
 * current runtime is held per thread, so Log falls back to the standard error stream on a thread
 * without one.
 */
#include "core/runtime.h"

#include <algorithm>
#include <cstdio>

#include "core/scheduler.h"
#include "core/text.h"

namespace Core {
namespace {

thread_local Runtime* currentRuntime = nullptr;

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : options(std::move(options)),
      random(this->options.seed),
      scheduler(std::make_unique<Detail::Scheduler>()) {
  // Throwing before the assignment leaves the existing runtime current, since the destructor does
  // not run for a failed constructor.
  if (currentRuntime != nullptr) throw std::logic_error("A runtime exists already");
  currentRuntime = this;
}

Runtime::~Runtime() {
  Shutdown();
  // Cleared only after Shutdown, so that subscribers still receive what is logged during it.
  Logged.Clear();
  Collect();
  while (newestObject != nullptr) Untrack(*newestObject);
  currentRuntime = nullptr;
}

Runtime& Runtime::Current() {
  if (currentRuntime == nullptr) throw std::logic_error("There is no runtime on this thread");
  return *currentRuntime;
}

Runtime* Runtime::TryCurrent() {
  return currentRuntime;
}

void Runtime::Step(double seconds) {
  Advance(seconds);
  On(Phase::Input).RaiseGuarded();
  On(Phase::Update).RaiseGuarded();
  scheduler->RunUpdate();
  On(Phase::Animate).RaiseGuarded();
  On(Phase::LateUpdate).RaiseGuarded();
  On(Phase::Draw).RaiseGuarded();
  scheduler->RunEndOfFrame();
  On(Phase::Cleanup).RaiseGuarded();
  Collect();
}

void Runtime::Advance(double seconds) {
  const double step = std::clamp(seconds, 0.0, maxFrameSeconds);
  // Takes the unclamped step: with the default limit, a pause of 2 seconds adds 2 here but only
  // 1/3 to game time. A negative step adds nothing to either.
  steppedRealSeconds += std::max(seconds, 0.0);
  ++time.frame;
  time.unscaledDelta = static_cast<float>(step);
  time.delta = static_cast<float>(step * timeScale);
  time.unscaledSeconds += step;
  time.seconds += step * timeScale;
}

double Runtime::RealSeconds() const {
  return options.realClock ? options.realClock() : steppedRealSeconds;
}

DateTime Runtime::UtcNow() const {
  if (options.utcClock) return options.utcClock();
  return options.startTime.AddSeconds(RealSeconds());
}

void Runtime::WaitForBackgroundWork() {
  scheduler->WaitForJobs();
}

bool Runtime::IdleUntil(std::chrono::steady_clock::time_point until) {
  return scheduler->RunBetweenFrames(until);
}

// Freeing one thing can retire more, so both lists are walked by index while they grow.
void Runtime::Collect() {
  std::size_t nextTie = 0;
  std::size_t nextObject = 0;
  while (nextTie < cutTies.size() || nextObject < retiredObjects.size()) {
    // Cut ties go first, so an object is freed only when no cut tie is left to drop.
    if (nextTie < cutTies.size()) {
      Detail::Tie* tie = cutTies[nextTie++];
      tie->DropPayload();
      tie->Release();
    } else {
      Object* object = retiredObjects[nextObject++];
      // Leaving the list gives up one ownership; an object with other owners is not deleted here.
      if (--object->owners == 0) delete object;
    }
  }
  cutTies.clear();
  retiredObjects.clear();
}

void Runtime::Shutdown() {
  BeginShutdown();
  // Collecting after each stage frees what that stage let go while the later ones, above all the
  // local state, still exist.
  Collect();
  scheduler->Clear();
  for (Event<>& phase : phases) phase.Clear();
  Collect();
  locals.Clear();
  Collect();
}

std::map<std::string, int> Runtime::LiveObjectsByType() const {
  std::map<std::string, int> counts;
  for (const Object* object = newestObject; object != nullptr; object = object->older) {
    ++counts[FullName(typeid(*object))];
  }
  return counts;
}

std::vector<Object*> Runtime::LiveObjects() const {
  std::vector<Object*> objects;
  for (Object* object = newestObject; object != nullptr; object = object->older) objects.push_back(object);
  return objects;
}

void Runtime::Track(Object& object) {
  object.runtime = this;
  // The list runs from the newest object through `older`, and `newer` leads back, so Untrack can
  // unlink an object without a search.
  object.older = std::exchange(newestObject, &object);
  if (object.older != nullptr) object.older->newer = &object;
  ++objectCount;
}

void Runtime::Untrack(Object& object) {
  (object.newer != nullptr ? object.newer->older : newestObject) = object.older;
  if (object.older != nullptr) object.older->newer = object.newer;
  object.runtime = nullptr;
  --objectCount;
}

void Log(LogLevel level, std::string_view text) {
  Runtime* runtime = Runtime::TryCurrent();
  if (runtime != nullptr && runtime->Logged.Count() > 0) {
    try {
      runtime->Logged.Raise(level, text);
      return;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "The log failed: %s\n", error.what());
    }
  }
  PrintLog(level, text);
}

void PrintLog(LogLevel level, std::string_view text) {
  if (level == LogLevel::Debug) return;
  const std::string plain = WithoutColourTags(text);
  std::fprintf(stderr, "%s\n", plain.c_str());
}

void Detail::LogCurrentException() {
  try {
    // Rethrows the exception being handled to find its type, so this must be called from inside a
    // catch block; elsewhere it would end the program.
    throw;
  } catch (const std::exception& error) {
    Log(LogLevel::Exception, ShortName(typeid(error)) + ": " + error.what());
  } catch (...) {
    Log(LogLevel::Exception, "An exception of unknown type");
  }
}

}  // namespace Core
