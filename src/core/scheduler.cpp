#include "core/scheduler.h"

#include <algorithm>
#include <chrono>

#include "core/runtime.h"

namespace Core {
namespace {

// Keeps a wait of a whole number of frames from running one frame over through rounding.
constexpr double kTimeTolerance = 1e-6;

double ReadClock(Clock clock) {
  return clock == Clock::Game ? Time().seconds : RealTime();
}

Handle StartTimer(double seconds, Action<> callback, Clock clock, bool repeats) {
  if (!callback) return {};
  Detail::Scheduler& scheduler = Runtime::Current().Scheduler();
  auto* timer = new Detail::Timer(seconds, std::move(callback), clock, repeats);
  scheduler.Add(*timer);
  return Handle(timer);
}

template <class T>
void DropEndedTies(std::vector<T*>& ties) {
  // Releasing a tie can start new ones, so the list must be in order before that.
  for (std::size_t i = ties.size(); i-- > 0;) {
    T* tie = ties[i];
    if (tie->IsActive()) continue;
    ties.erase(ties.begin() + static_cast<std::ptrdiff_t>(i));
    tie->Release();
  }
}

template <class T>
void CutAllTies(std::vector<T*>& ties) {
  for (T* tie : std::exchange(ties, {})) {
    tie->Cut();
    tie->Release();
  }
}

}  // namespace

Routine::~Routine() {
  if (frame) frame.destroy();
}

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) const {
  frame.promise().parent = parent;
  frame.promise().running = parent.promise().running;
  frame.promise().running->innermost = frame;
}

void Routine::await_resume() const {
  if (frame && frame.promise().error) std::rethrow_exception(frame.promise().error);
}

void Routine::promise_type::ReturnToParent::await_suspend(
    std::coroutine_handle<promise_type> self) const noexcept {
  self.promise().running->innermost = self.promise().parent;
}

Handle StartRoutine(const Object* owner, Routine routine) {
  Detail::Scheduler& scheduler = Runtime::Current().Scheduler();
  auto* running = new Detail::RunningRoutine(owner, std::move(routine));
  scheduler.Add(*running);
  Handle handle(running);
  running->Resume();
  return handle;
}

Seconds::Seconds(double seconds) : due(Time().seconds + seconds - kTimeTolerance) {}
bool Seconds::IsOver() {
  return Time().seconds >= due;
}

RealSeconds::RealSeconds(double seconds) : due(RealTime() + seconds - kTimeTolerance) {}
bool RealSeconds::IsOver() {
  return RealTime() >= due;
}

Handle After(double seconds, Action<> callback, Clock clock) {
  return StartTimer(seconds, std::move(callback), clock, false);
}

Handle Every(double seconds, Action<> callback, Clock clock) {
  return StartTimer(seconds, std::move(callback), clock, true);
}

namespace Detail {

Handle StartJob(std::function<void()> work, Action<> done) {
  Handle handle(done.Erased().closure);
  Runtime::Current().Scheduler().AddJob(std::async(std::launch::async, std::move(work)), std::move(done));
  return handle;
}

void Wait::Suspend(RunningRoutine& running, std::coroutine_handle<> innermost) {
  running.innermost = innermost;
  running.wait = this;
  running.waitingSinceFrame = Time().frame;
}

RunningRoutine::RunningRoutine(const Object* owner, Routine routine)
    : Tie(owner), innermost(routine.frame), routine(std::move(routine)) {
  if (innermost) this->routine.frame.promise().running = this;
}

void RunningRoutine::Resume() {
  wait = nullptr;
  while (IsActive() && innermost && wait == nullptr) innermost.resume();
  if (innermost) return;
  Detach();
  Guarded([this] { routine.await_resume(); });
  DropPayload();
}

void RunningRoutine::ResumeIfDue(bool endOfFrame) {
  if (!IsActive() || wait == nullptr || wait->IsAtEndOfFrame() != endOfFrame) return;
  if (!endOfFrame && waitingSinceFrame == Time().frame) return;
  try {
    if (!wait->IsOver()) return;
  } catch (...) {
    wait->error = std::current_exception();
  }
  Resume();
}

Timer::Timer(double seconds, Action<> callback, Clock clock, bool repeats)
    : Tie(callback.Erased().closure->Owner()),
      callback(std::move(callback)),
      clock(clock),
      period(seconds),
      due(ReadClock(clock) + seconds),
      startFrame(Time().frame),
      repeats(repeats) {}

double Timer::SecondsOverdue() const {
  return IsActive() && startFrame != Time().frame ? ReadClock(clock) - due + kTimeTolerance : -1;
}

void Timer::Fire() {
  if (!IsActive()) return;
  if (repeats) {
    const double now = ReadClock(clock);
    due = due + period > now ? due + period : now + period;
  } else {
    Cut();
  }
  Guarded(callback);
}

void Scheduler::RunUpdate() {
  DeliverJobs();
  FireTimers();
  ResumeRoutines(false);
}

void Scheduler::RunEndOfFrame() {
  ResumeRoutines(true);
  DropEndedTies(routines);
  DropEndedTies(timers);
}

// Results arrive in the order in which their jobs were started.
void Scheduler::DeliverJobs() {
  for (std::size_t left = jobs.size(); left > 0; --left) {
    if (jobs.front().work.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    Job job = std::move(jobs.front());
    jobs.erase(jobs.begin());
    Guarded([&job] { job.work.get(); });
    Guarded(job.done);
  }
}

void Scheduler::FireTimers() {
  dueTimers.clear();
  for (Timer* timer : timers) {
    const double overdue = timer->SecondsOverdue();
    if (overdue < 0) continue;
    const auto place =
        std::ranges::upper_bound(dueTimers, overdue, std::greater(), &DueTimer::secondsOverdue);
    dueTimers.insert(place, {timer, overdue});
  }
  for (const DueTimer& due : dueTimers) due.timer->Fire();
}

void Scheduler::ResumeRoutines(bool endOfFrame) {
  const std::size_t count = routines.size();
  for (std::size_t i = 0; i < count; ++i) routines[i]->ResumeIfDue(endOfFrame);
}

void Scheduler::WaitForJobs() {
  for (const Job& job : jobs) job.work.wait();
}

void Scheduler::Clear() {
  jobs.clear();
  CutAllTies(routines);
  CutAllTies(timers);
}

}  // namespace Detail
}  // namespace Core
