/*
 * Runs timers, coroutines and background jobs for the main thread. In each frame RunUpdate
 * delivers finished jobs, fires due timers and resumes routines whose wait is over; RunEndOfFrame
 * resumes those that wait for drawing and then releases ended ties. Workers run jobs on a few
 * threads and hand back futures, so callbacks and routines stay on the main thread. A nested
 * routine is not resumed by its parent: it becomes `innermost`, and the loop in
 * RunningRoutine::Resume runs it.
 */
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

// Walks from the back, so that neither an erased entry nor a tie appended by Release shifts the
// entries still to be visited.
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
  // Emptying the list first keeps ties that are started meanwhile out of the one being walked.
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
  // Only records the child. Control returns to the loop in Resume, which runs it next, so deep
  // nesting does not deepen the stack.
  frame.promise().parent = parent;
  frame.promise().running = parent.promise().running;
  frame.promise().running->innermost = frame;
}

void Routine::await_resume() const {
  if (frame && frame.promise().error) std::rethrow_exception(frame.promise().error);
}

void Routine::promise_type::ReturnToParent::await_suspend(
    std::coroutine_handle<promise_type> self) const noexcept {
  // The outermost routine has no parent, so this leaves `innermost` null, which Resume takes as
  // the end. The frame stays until ~Routine, so its error can still be read.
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

Handle RunInBackground(std::function<void()> work, Action<> done) {
  Handle handle(done.Erased().closure);
  Runtime::Current().Scheduler().AddJob(std::move(work), std::move(done));
  return handle;
}

namespace Detail {

// Work that is waiting when the runtime ends is dropped; work that is running is finished.
Workers::~Workers() {
  {
    // Without the lock, a worker that had just tested `stopping` could miss the wake-up and sleep
    // on, and join would hang.
    const std::scoped_lock lock(mutex);
    stopping = true;
    queue.clear();
  }
  waiting.notify_all();
  for (std::thread& thread : threads) thread.join();
}

std::future<void> Workers::Run(std::function<void()> work) {
  // A few threads are enough for decoding and reading, and leave the rest of the machine to the frame.
  const std::size_t most = std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 2, 4);
  // Keeps an exception from the work in the future, from which DeliverJobs logs it.
  std::packaged_task<void()> task(std::move(work));
  std::future<void> result = task.get_future();
  {
    const std::scoped_lock lock(mutex);
    queue.push_back(std::move(task));
    // Idle workers may already have been notified for queued tasks, so the whole queue is
    // compared: two tasks with one idle worker start a second thread.
    if (threads.size() < most && queue.size() > idle) threads.emplace_back([this] { Work(); });
  }
  waiting.notify_one();
  return result;
}

std::uint64_t Workers::Ended() {
  const std::scoped_lock lock(mutex);
  return ended;
}

void Workers::WaitForAnEnd(std::uint64_t seen, std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex);
  endings.wait_until(lock, deadline, [&] { return ended != seen; });
}

void Workers::Work() {
  std::unique_lock lock(mutex);
  while (true) {
    ++idle;
    waiting.wait(lock, [this] { return stopping || !queue.empty(); });
    --idle;
    // The wait ends with an empty queue only when stopping.
    if (queue.empty()) return;
    std::packaged_task<void()> task = std::move(queue.front());
    queue.pop_front();
    lock.unlock();
    task();
    lock.lock();
    // Counted after the task, so whoever sees the new count finds the future ready.
    ++ended;
    endings.notify_all();
  }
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
  // A wait that is still set would stop the loop below. The loop goes on when a routine awaits
  // another or returns to its parent, and stops at a real wait, at the end or when the tie is cut.
  wait = nullptr;
  while (IsActive() && innermost && wait == nullptr) innermost.resume();
  if (innermost) return;
  Detach();
  Guarded([this] { routine.await_resume(); });
  DropPayload();
}

void RunningRoutine::ResumeIfWorkEnded() {
  if (IsActive() && wait != nullptr && wait->IsWokenByBackgroundWork() && wait->IsOver()) Resume();
}

void RunningRoutine::ResumeIfDue(bool endOfFrame) {
  if (!IsActive() || wait == nullptr || wait->IsAtEndOfFrame() != endOfFrame) return;
  // Makes NextFrame last until the next frame. A wait for the end of the frame may end in the
  // frame it began.
  if (!endOfFrame && waitingSinceFrame == Time().frame) return;
  try {
    if (!wait->IsOver()) return;
  } catch (...) {
    // Rethrown by await_resume, so the routine can catch it at its co_await.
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
  // An earlier callback in the same pass may have cut this timer.
  if (!IsActive()) return;
  if (repeats) {
    const double now = ReadClock(clock);
    // Keeps the rhythm after a small delay but drops missed beats: with a period of 1 and due at
    // 5, firing at 5.02 gives 6, and firing at 7.5 gives 8.5.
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
bool Scheduler::DeliverJobs() {
  bool delivered = false;
  // Counts only the jobs present now; those that callbacks add wait for another call.
  for (std::size_t left = jobs.size(); left > 0; --left) {
    if (jobs.front().work.wait_for(std::chrono::seconds(0)) != std::future_status::ready) break;
    // Taken out before its callback runs, which may add jobs and so move the list's elements.
    Job job = std::move(jobs.front());
    jobs.erase(jobs.begin());
    Guarded([&job] { job.work.get(); });
    Guarded(job.done);
    delivered = true;
  }
  return delivered;
}

// The main thread would otherwise sleep here, so each result is taken as soon as its work ends, and a
// routine waiting for it goes on, perhaps to start more work, in the same frame.
bool Scheduler::RunBetweenFrames(std::chrono::steady_clock::time_point until) {
  bool delivered = false;
  bool looked = false;
  while (true) {
    // Read before delivering: work that ends after this changes the count, so the wait below
    // returns at once instead of missing it.
    const std::uint64_t ended = workers.Ended();
    const bool arrived = DeliverJobs();
    // The first look also finds routines whose work arrived in the frame in which they began to wait.
    if (arrived || !looked) {
      looked = true;
      const std::size_t count = routines.size();
      for (std::size_t i = 0; i < count; ++i) routines[i]->ResumeIfWorkEnded();
    }
    delivered = delivered || arrived;
    if (std::chrono::steady_clock::now() >= until) return delivered;
    workers.WaitForAnEnd(ended, until);
  }
}

void Scheduler::FireTimers() {
  dueTimers.clear();
  for (Timer* timer : timers) {
    const double overdue = timer->SecondsOverdue();
    if (overdue < 0) continue;
    // The most overdue timer fires first, and equal ones keep their order in the list. Firing
    // waits for the second loop because callbacks can start timers, which changes `timers`.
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
  // Only waits; the results are delivered by the next RunUpdate or RunBetweenFrames.
  for (const Job& job : jobs) job.work.wait();
}

void Scheduler::Clear() {
  // Drops the completion callbacks as well, even of work that is still running.
  jobs.clear();
  CutAllTies(routines);
  CutAllTies(timers);
}

}  // namespace Detail
}  // namespace Core
