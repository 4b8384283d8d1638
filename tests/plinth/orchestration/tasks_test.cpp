/*
 * Checks the wait, trigger, delegate and executor tasks together with the timing monitor. The
 * fixture's container carries the started and completed signals, and the fixture stores each one
 * it receives, so tests can match runs by GUID, name and duration. Tests on delegates also use the
 * probe trace to see when a task completes.
 */
#include <gmock/gmock.h>

#include "plinth/analytics/signals.h"
#include "plinth/logger/task_timing_monitor.h"
#include "plinth/orchestration/basic_tasks.h"
#include "plinth/orchestration/task_factory.h"
#include "support/plinth/probe_tasks.h"
#include "support/runtime_test.h"

namespace Plinth::Orchestration {
namespace {

using Analytics::TaskCompletedSignal;
using Analytics::TaskStartedSignal;

// A type of its own lets the container bind and resolve this callback by type. Its argument is the
// action to call once the work is done, which makes it fit an async task but not a sync one.
struct OpenDoor : Core::Action<Core::Action<>> {
  using Callback::Callback;
};
struct RingBell : Core::Action<> {
  using Callback::Callback;
};

// Execute counts the call and does not raise Completed, so the test decides when the ride ends.
struct Lift final : Core::Object, IExecutor {
  void Execute() override { ++rides; }
  int rides = 0;
};

class AppTaskTest : public Testing::RuntimeTest, public Testing::Probes {
 protected:
  AppTaskTest() {
    // The signals are declared before the container starts and before the subscriptions below.
    container.DeclareSignal<TaskStartedSignal, TaskCompletedSignal>();
    container.Bind<Utils::Ticker>().As<Utils::ITicker>();
    container.Bind<AppOrchestrator>().As<IOrchestrator>().With("INIT");
    container.Start();
    Core::SignalBus& bus = container.Signals();
    bus.Subscribe<TaskStartedSignal>(&owner,
                                     [this](const TaskStartedSignal& run) { started.push_back(run); });
    bus.Subscribe<TaskCompletedSignal>(&owner,
                                       [this](const TaskCompletedSignal& run) { completed.push_back(run); });
  }

  Core::Container container;
  std::vector<TaskStartedSignal> started;
  std::vector<TaskCompletedSignal> completed;
};

TEST_F(AppTaskTest, EachRunOfAWaitIsAnnouncedAndTimed) {
  const auto wait = container.Create<Tasks::WaitTask>(0.49f);
  wait->Name = "Pause";
  wait->Execute();
  StepSeconds(0.25);
  // Executing again neither restarts nor cancels the first run. That one ends near 0.49 seconds,
  // within the 0.55 stepped so far, while the second is due near 0.74 and so is still open at the
  // first size check.
  wait->Execute();
  StepSeconds(0.3);
  ASSERT_EQ(completed.size(), 1u);
  StepSeconds(1);

  ASSERT_EQ(completed.size(), 2u);
  EXPECT_NE(started.at(0).GUID, started.at(1).GUID);
  EXPECT_EQ(completed[1].GUID, started[1].GUID);
  EXPECT_EQ(completed[1].Name, "Pause");
  EXPECT_NEAR(completed[1].Duration, 500, 20);
}

TEST_F(AppTaskTest, AnAbortedWaitCompletesOnlyOnce) {
  const auto wait = container.Create<Tasks::WaitTask>(1.0f);
  wait->Execute();
  StepSeconds(0.25);
  // The abort completes the run at once with the 250 ms it has had. The original end at one second
  // then passes without a second signal.
  wait->Abort();
  StepSeconds(2);

  ASSERT_EQ(completed.size(), 1u);
  EXPECT_NEAR(completed[0].Duration, 250, 1);
}

TEST_F(AppTaskTest, AnAuthoredWaitEndsInTheTickersPassWithoutAStartSignal) {
  const auto wait = container.Create<Tasks::WaitForSecondsTask>(0.0f);
  wait->Execute();
  // Even a wait of zero seconds does not complete inside Execute; it needs the next step.
  EXPECT_TRUE(completed.empty());
  Step();
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(completed.at(0).GUID, "");
}

TEST_F(AppTaskTest, ATriggerTaskFiresUnlessItIsAbortedOrRefused) {
  auto& machine = container.Resolve<AppOrchestrator>();
  // GO is permitted from INIT alone. The first Execute therefore moves to LOBBY, and the next one
  // is refused there and throws, though the machine has by then taken over the new location.
  machine.Configure("INIT").Permit("GO", "LOBBY");
  const auto task = container.Create<FireTriggerTask>("GO");
  task->Abort();
  EXPECT_TRUE(TakeError("HANDLED EXCEPTION"));
  EXPECT_EQ(machine.State(), "INIT");

  task->Execute();
  EXPECT_EQ(machine.State(), "LOBBY");
  task->location = "hall";
  EXPECT_THROW(task->Execute(), Core::StateMachineError);
  EXPECT_EQ(machine.LastLocation(), "hall");
  EXPECT_EQ(completed.size(), 2u);
}

TEST_F(AppTaskTest, DelegatesAndExecutorsRunAsTasks) {
  Core::Action<> opened;
  container.BindValue(OpenDoor(&owner, [&](Core::Action<> done) { opened = done; }));
  container.BindValue(RingBell(&owner, [this] { trace.Add("ring"); }));
  container.Bind<Lift>();
  const auto factory = container.Create<TaskFactory>();

  // The second type is what an abort calls. It rings but does not complete the task, which still
  // waits for the door's own done action.
  const auto door = factory->CreateExecuteAsyncTask<OpenDoor, RingBell>();
  Watch(*door);
  door->Execute();
  AsAbortable(*door)->Abort();
  EXPECT_EQ(trace.Take(), "ring");
  opened();
  EXPECT_EQ(trace.Take(), "done");

  factory->CreateExecuteSyncTask(&Flow::ResolveCallable<RingBell>)->Execute();
  EXPECT_EQ(completed.back().Name, "RingBell");
  // The signature is checked when the task is created, before anything is executed.
  EXPECT_THAT(Testing::ErrorOf([&] { factory->CreateExecuteSyncTask(&Flow::ResolveCallable<OpenDoor>); }),
              testing::EndsWith("OpenDoor does not match signature : void ExecuteSyncMethod()"));

  const auto ride = container.Create<ExecuteAsyncTask<Lift>>();
  Watch(*ride);
  ride->Execute();
  container.Resolve<Lift>().Completed.Raise();
  // A repeated completion must not complete the task twice. The ring in the trace below comes from
  // the sync task executed earlier.
  container.Resolve<Lift>().Completed.Raise();
  EXPECT_EQ(container.Resolve<Lift>().rides, 1);
  EXPECT_EQ(trace.Take(), "ring done");
}

TEST_F(AppTaskTest, TheTimingReportKeepsFirstPlacesAndLatestTimes) {
  const auto wait = container.Create<Tasks::WaitTask>(5.0f);
  TaskSequence empty;
  Logger::TaskTimmingMonitor monitor;
  monitor.RegisterTask("Load", empty);
  monitor.RegisterTask("Wait", *wait);
  // A task can be registered once, even if the second name differs.
  EXPECT_THROW(monitor.RegisterTask("Again", empty), std::invalid_argument);

  // Wait runs before Load, so it is listed first despite being registered second. Its second run
  // keeps that place and replaces the time: 125.5 ms is reported as 125. The sequence is marked
  // with (S).
  wait->Execute();
  wait->Abort();
  empty.Execute();
  wait->Execute();
  runtime.Step(0.1255);
  wait->Abort();
  EXPECT_EQ(monitor.GenerateRapport("Boot"), "Boot\nTask,Ms\nWait,125\n(S) Load,0\n");

  // Clear forgets the registrations as well as the times, so a later run of the sequence adds no
  // row.
  monitor.Clear();
  empty.Execute();
  EXPECT_EQ(monitor.GenerateRapport(""), "Task,Ms\n");
}

}  // namespace
}  // namespace Plinth::Orchestration
