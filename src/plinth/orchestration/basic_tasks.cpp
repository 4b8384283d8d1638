#include "plinth/orchestration/basic_tasks.h"

#include "plinth/logger/qor_log.h"

namespace Plinth::Orchestration {

void FireTriggerTask::Execute() {
  TimedAbstractTask::Execute();
  QorLog::LogDebug(
      "FIRE ORCHESTRATOR TRIGGER TASK:  Trigger: {0} || Current location: {1} || Destination:  {2} ", trigger,
      location, destination);
  orchestrator.Fire(trigger, location, destination, payload);
  Complete();
}

void FireTriggerTask::Abort() {
  QorLog::LogHandledException(FireTriggerTaskException());
  Complete();
}

namespace Tasks {

void TickerTimers::Start(float seconds, Core::Action<> elapsed) {
  Timer* timer = running.emplace_back(Core::Make<Timer>(seconds)).Get();
  timer->Completed.Add(this, [this, timer, elapsed] {
    // Retiring the timer ends its subscription to the ticker.
    running.remove_if([timer](const Core::Own<Timer>& each) { return each == timer; });
    elapsed();
  });
  ticker.SecondsTicked.Add(timer, &Timer::Update);
}

void WaitTask::Execute() {
  TimedAbstractTask::Execute();
  timers.Start(seconds, {this, &WaitTask::Complete});
}

void WaitTask::Abort() {
  timers.StopAll();
  Complete();
}

}  // namespace Tasks
}  // namespace Plinth::Orchestration
