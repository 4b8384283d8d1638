// The runtime's list of waiting routines, timers and background jobs. Private to core.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "core/routine.h"
#include "core/timer.h"

namespace Core::Detail {

// A started routine together with the routines nested in it.
class RunningRoutine final : public Tie {
 public:
  RunningRoutine(const Object* owner, Routine routine);

  // Runs until the routine waits or ends.
  void Resume();
  void ResumeIfDue(bool endOfFrame);
  // Between frames, for a routine that waits for background work.
  void ResumeIfWorkEnded();

  // The coroutine to go on with: at once when there is no wait, else when the wait is over.
  std::coroutine_handle<> innermost;
  Wait* wait = nullptr;
  std::uint64_t waitingSinceFrame = 0;

 private:
  void DropPayload() override { routine = Routine(nullptr); }

  Routine routine;
};

class Timer final : public Tie {
 public:
  Timer(double seconds, Action<> callback, Clock clock, bool repeats);

  // Negative while the timer is not due.
  double SecondsOverdue() const;
  void Fire();

 private:
  void DropPayload() override { callback = nullptr; }

  Action<> callback;
  Clock clock;
  double period;
  double due;
  std::uint64_t startFrame;
  bool repeats;
};

// A few threads, started when first needed, that run background work in the order it was given.
class Workers {
 public:
  ~Workers();

  std::future<void> Run(std::function<void()> work);
  // How many pieces of work have ended so far.
  std::uint64_t Ended();
  // Until more than `ended` pieces have ended, or the deadline.
  void WaitForAnEnd(std::uint64_t ended, std::chrono::steady_clock::time_point deadline);

 private:
  void Work();

  std::mutex mutex;
  std::condition_variable waiting;
  std::condition_variable endings;
  std::deque<std::packaged_task<void()>> queue;
  std::vector<std::thread> threads;
  std::uint64_t ended = 0;
  std::size_t idle = 0;
  bool stopping = false;
};

class Scheduler {
 public:
  ~Scheduler() { Clear(); }

  // These take over the reference that a new tie starts with.
  void Add(RunningRoutine& routine) { routines.push_back(&routine); }
  void Add(Timer& timer) { timers.push_back(&timer); }
  void AddJob(std::function<void()> work, Action<> done) {
    jobs.push_back({workers.Run(std::move(work)), std::move(done)});
  }

  void RunUpdate();
  void RunEndOfFrame();
  bool RunBetweenFrames(std::chrono::steady_clock::time_point until);
  void WaitForJobs();
  void Clear();

 private:
  struct Job {
    std::future<void> work;
    Action<> done;
  };
  struct DueTimer {
    Timer* timer;
    double secondsOverdue;
  };

  bool DeliverJobs();
  void FireTimers();
  void ResumeRoutines(bool endOfFrame);

  std::vector<RunningRoutine*> routines;
  std::vector<Timer*> timers;
  std::vector<DueTimer> dueTimers;
  std::vector<Job> jobs;
  // Declared last, so that its threads have ended before anything else of the scheduler goes.
  Workers workers;
};

}  // namespace Core::Detail
