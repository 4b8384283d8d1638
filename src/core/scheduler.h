// The runtime's list of waiting routines, timers and background jobs. Private to core.
#pragma once

#include <cstdint>
#include <future>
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

class Scheduler {
 public:
  ~Scheduler() { Clear(); }

  // These take over the reference that a new tie starts with.
  void Add(RunningRoutine& routine) { routines.push_back(&routine); }
  void Add(Timer& timer) { timers.push_back(&timer); }
  void AddJob(std::future<void> work, Action<> done) { jobs.push_back({std::move(work), std::move(done)}); }

  void RunUpdate();
  void RunEndOfFrame();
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

  void DeliverJobs();
  void FireTimers();
  void ResumeRoutines(bool endOfFrame);

  std::vector<RunningRoutine*> routines;
  std::vector<Timer*> timers;
  std::vector<DueTimer> dueTimers;
  std::vector<Job> jobs;
};

}  // namespace Core::Detail
