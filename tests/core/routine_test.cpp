/*
 * Checks coroutines, timers and background work driven by the frame loop. A routine runs until it
 * awaits something and is resumed by a later Step, or between frames by IdleUntil when background
 * work ends. Routines and timers belong to an owner and stop when it goes. Tests add names with
 * frame numbers to a shared trace, so one string shows both the order and the frame of what
 * happened.
 */
#include "core/routine.h"

#include <chrono>
#include <thread>

#include "core/timer.h"
#include "support/runtime_test.h"

namespace {

class RoutineTest : public Testing::RuntimeTest {
 protected:
  void Mark(const std::string& name) { trace += name + "@" + std::to_string(Core::Time().frame) + " "; }

  Core::Routine WaitInEveryWay() {
    Mark("start");
    co_await Core::NextFrame();
    Mark("frame");
    co_await Core::EndOfFrame();
    Mark("end");
    co_await Nested();
    Mark("nested");
    co_await Core::RealSeconds(0.5);
    Mark("real");
    co_await Core::Until([] { return true; });
    co_await Core::Until([] { return Core::Time().frame == 100; });
    Mark("until");
  }
  Core::Routine Nested() { co_await Core::Seconds(0.25); }

  // Cancelling from inside cannot stop the code that is running, so Mark still executes and local
  // is still valid; the routine ends at its next wait.
  Core::Routine StopItself() {
    const std::string local(64, 'x');
    co_await Core::NextFrame();
    handle.Cancel();
    Mark(local.substr(0, 1));
    co_await Core::NextFrame();
    Mark("never");
  }

  Core::Routine Throw() {
    co_await Core::NextFrame();
    throw std::runtime_error("broken routine");
  }
  Core::Routine AwaitThrow() {
    co_await Throw();
    Mark("never");
  }
  Core::Routine AwaitHandle() {
    // Finished waits for the other routine to end in any way, failure included.
    co_await Core::Finished(handle);
    Mark("survivor");
  }

  // Two pieces of work, the second started with the first one's result, then a failure.
  Core::Routine WorkInTwoSteps() {
    const int first = co_await Core::InBackground<int>([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      return 20;
    });
    Mark(std::to_string(first));
    // The first result is captured by value because this work runs on another thread.
    const int second = co_await Core::InBackground<int>([first] { return first + 1; });
    Mark(std::to_string(second));
    try {
      // An exception on the worker is rethrown at the co_await, so an ordinary catch in the
      // routine handles it.
      co_await Core::InBackground<int>([]() -> int { throw std::runtime_error("broken work"); });
    } catch (const std::runtime_error& error) {
      Mark(error.what());
    }
  }

  std::string trace;
  Core::Handle handle;
};

TEST_F(RoutineTest, RunsToItsFirstWaitAndResumesWhenEachWaitIsOver) {
  runtime.timeScale = 0.5f;
  handle = Core::StartRoutine(&owner, WaitInEveryWay());
  // Starting a routine runs it at once up to its first wait, before any Step.
  EXPECT_EQ(trace, "start@0 ");
  Step(120);
  // A step is 1/60 second. At half speed 0.25 game seconds take 30 frames, from 1 to 31; 0.5 real
  // seconds ignore the time scale and take 30 more, to 61.
  EXPECT_EQ(trace, "start@0 frame@1 end@1 nested@31 real@61 until@100 ");
  EXPECT_FALSE(handle.IsActive());
}

TEST_F(RoutineTest, StoppedFromInsideItRunsOnToItsNextWait) {
  handle = Core::StartRoutine(&owner, StopItself());
  Step(3);
  EXPECT_EQ(trace, "x@1 ");
}

TEST_F(RoutineTest, EndsWithItsOwner) {
  Core::Own<Core::Object> shortLived = Core::Make<Core::Object>();
  Core::StartRoutine(shortLived.Get(), WaitInEveryWay());
  Core::After(0.2, {shortLived.Get(), [this] { Mark("never"); }});
  Step(2);
  // By now the routine is waiting inside Nested. Both that wait and the timer belong to the object
  // and end with it.
  shortLived.Reset();
  Step(120);
  EXPECT_EQ(trace, "start@0 frame@1 end@1 ");
}

TEST_F(RoutineTest, AnExceptionEndsOnlyTheRoutineAndItsParent) {
  handle = Core::StartRoutine(&owner, AwaitThrow());
  Core::StartRoutine(&owner, AwaitHandle());
  Step(3);
  EXPECT_EQ(trace, "survivor@1 ");
  // The exception ends Throw and AwaitThrow but is reported once.
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(TakeError("broken routine"));
}

TEST_F(RoutineTest, TimersFireInDueOrderAndNeverInTheFrameThatStartedThem) {
  // Started first but due later: both are due by the end of the first 1/60 second, and the one due
  // at 0 goes first.
  Core::After(0.01, {&owner, [this] { Mark("later"); }});
  Core::After(0, {&owner, [this] {
                    Mark("zero");
                    // Already due when created, yet it waits for frame 2; a timer that keeps
                    // restarting itself thus cannot hold up a frame.
                    Core::After(0, {&owner, [this] { Mark("chained"); }});
                  }});
  handle = Core::Every(0.5, {&owner, [this] { Mark("beat"); }});
  EXPECT_EQ(trace, "");
  Step(70);
  handle.Cancel();
  Step(70);
  // Beats come 30 frames apart, and the 70 frames after Cancel add none.
  EXPECT_EQ(trace, "zero@1 later@1 chained@2 beat@30 beat@60 ");
}

TEST_F(RoutineTest, ARealTimerCountsThirtyDaysOfSuspension) {
  constexpr double kThirtyDays = 30 * 24 * 3600.0;
  Core::After(kThirtyDays, {&owner, [this] { Mark("real"); }}, Core::Clock::Real);
  Core::After(1, {&owner, [this] { Mark("game"); }});
  runtime.Step(kThirtyDays - 1);
  runtime.Step(1);
  // The real clock takes in the long step whole, so the second step completes the thirty days. The
  // game clock has not reached even 1 second.
  EXPECT_EQ(trace, "real@2 ");
}

TEST_F(RoutineTest, BackgroundWorkReportsOnTheMainThreadEvenWhenItFails) {
  const Core::Action<int> done(&owner, [this](int result) { Mark(std::to_string(result)); });
  // No runtime is current on a worker thread, so 42 shows that the work ran off the main thread.
  Core::RunInBackground<int>([] { return Core::Runtime::TryCurrent() == nullptr ? 42 : 1; }, done);
  Core::RunInBackground<int>([]() -> int { throw std::runtime_error("broken work"); }, done);
  runtime.WaitForBackgroundWork();
  // Waiting lets the work end but delivers nothing; the results arrive in Step.
  EXPECT_EQ(trace, "");
  Step();
  // Failed work still calls the callback, with the default 0, and its error is recorded
  // separately.
  EXPECT_EQ(trace, "42@1 0@1 ");
  EXPECT_TRUE(TakeError("broken work"));
}

TEST_F(RoutineTest, ARoutineWaitingForBackgroundWorkGoesOnBetweenFramesAsSoonAsTheWorkEnds) {
  Core::StartRoutine(&owner, WorkInTwoSteps());
  Step();
  EXPECT_EQ(trace, "");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(runtime.IdleUntil(start + std::chrono::milliseconds(300)));
  // Every step ended while the main thread waited for the next frame, which it still waits for.
  EXPECT_EQ(trace, "20@1 21@1 broken work@1 ");
  // It resumes the routine as results come in but does not return before the deadline.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  // False means that nothing was delivered during the wait.
  EXPECT_FALSE(runtime.IdleUntil(std::chrono::steady_clock::now()));
}

TEST_F(RoutineTest, ARoutineWaitingForBackgroundWorkThatEndsDuringAFrameGoesOnInTheNext) {
  Core::StartRoutine(&owner, WorkInTwoSteps());
  // The work is over before the frame begins, so the Step resumes the routine once and starts the
  // next work, whose result waits for the following frame: 1, 2, 3.
  runtime.WaitForBackgroundWork();
  Step();
  runtime.WaitForBackgroundWork();
  Step();
  runtime.WaitForBackgroundWork();
  Step();
  EXPECT_EQ(trace, "20@1 21@2 broken work@3 ");
}

TEST_F(RoutineTest, BackgroundWorkThatOutlivesItsRoutineIsDeliveredToNobody) {
  Core::Own<Core::Object> shortLived = Core::Make<Core::Object>();
  Core::StartRoutine(shortLived.Get(), WorkInTwoSteps());
  // The work is already running and cannot be recalled, so its result arrives with no routine left
  // to resume.
  shortLived.Reset();
  runtime.WaitForBackgroundWork();
  Step(2);
  EXPECT_FALSE(runtime.IdleUntil(std::chrono::steady_clock::now()));
  EXPECT_EQ(trace, "");
}

}  // namespace
