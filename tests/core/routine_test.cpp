#include "core/routine.h"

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
    co_await Core::Finished(handle);
    Mark("survivor");
  }

  std::string trace;
  Core::Handle handle;
};

TEST_F(RoutineTest, RunsToItsFirstWaitAndResumesWhenEachWaitIsOver) {
  runtime.timeScale = 0.5f;
  handle = Core::StartRoutine(&owner, WaitInEveryWay());
  EXPECT_EQ(trace, "start@0 ");
  Step(120);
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
  shortLived.Reset();
  Step(120);
  EXPECT_EQ(trace, "start@0 frame@1 end@1 ");
}

TEST_F(RoutineTest, AnExceptionEndsOnlyTheRoutineAndItsParent) {
  handle = Core::StartRoutine(&owner, AwaitThrow());
  Core::StartRoutine(&owner, AwaitHandle());
  Step(3);
  EXPECT_EQ(trace, "survivor@1 ");
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(TakeError("broken routine"));
}

TEST_F(RoutineTest, TimersFireInDueOrderAndNeverInTheFrameThatStartedThem) {
  Core::After(0.01, {&owner, [this] { Mark("later"); }});
  Core::After(0, {&owner, [this] {
                    Mark("zero");
                    Core::After(0, {&owner, [this] { Mark("chained"); }});
                  }});
  handle = Core::Every(0.5, {&owner, [this] { Mark("beat"); }});
  EXPECT_EQ(trace, "");
  Step(70);
  handle.Cancel();
  Step(70);
  EXPECT_EQ(trace, "zero@1 later@1 chained@2 beat@30 beat@60 ");
}

TEST_F(RoutineTest, ARealTimerCountsThirtyDaysOfSuspension) {
  constexpr double kThirtyDays = 30 * 24 * 3600.0;
  Core::After(kThirtyDays, {&owner, [this] { Mark("real"); }}, Core::Clock::Real);
  Core::After(1, {&owner, [this] { Mark("game"); }});
  runtime.Step(kThirtyDays - 1);
  runtime.Step(1);
  EXPECT_EQ(trace, "real@2 ");
}

TEST_F(RoutineTest, BackgroundWorkReportsOnTheMainThreadEvenWhenItFails) {
  const Core::Action<int> done(&owner, [this](int result) { Mark(std::to_string(result)); });
  Core::RunInBackground<int>([] { return Core::Runtime::TryCurrent() == nullptr ? 42 : 1; }, done);
  Core::RunInBackground<int>([]() -> int { throw std::runtime_error("broken work"); }, done);
  runtime.WaitForBackgroundWork();
  EXPECT_EQ(trace, "");
  Step();
  EXPECT_EQ(trace, "42@1 0@1 ");
  EXPECT_TRUE(TakeError("broken work"));
}

}  // namespace
