#pragma once

#include <list>
#include <stdexcept>
#include <string>

#include "plinth/between/tween.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/orchestration/task.h"
#include "plinth/utils/ticker.h"

namespace Plinth::Orchestration {

class FireTriggerTaskException : public std::runtime_error {
 public:
  FireTriggerTaskException() : std::runtime_error("A task was aborted before it fired its trigger") {}
};

// Moves the app's state machine on:  container.Create<FireTriggerTask>("SHOW_DASHBOARD")
class FireTriggerTask final : public TimedAbstractTask, public IAbortable {
 public:
  FireTriggerTask(IOrchestrator& orchestrator, std::string trigger)
      : orchestrator(orchestrator), trigger(std::move(trigger)) {}

  void Execute() override;
  void Abort() override;

  // Passed on with the trigger.
  std::string location;
  std::string destination;
  Core::Value payload;

 private:
  IOrchestrator& orchestrator;
  std::string trigger;
};

namespace Tasks {

// The timers of a waiting task, one for each run that is going on.
class TickerTimers final : public Core::Object {
 public:
  explicit TickerTimers(Utils::ITicker& ticker) : ticker(ticker) {}

  void Start(float seconds, Core::Action<> elapsed);
  void StopAll() { running.clear(); }

 private:
  using Timer = Between::Runtime::TimerTween;

  Utils::ITicker& ticker;
  std::list<Core::Own<Timer>> running;
};

// Waits in game time; even a wait of no time ends in the ticker's pass, never inside Execute.
class WaitTask final : public TimedAbstractTask, public IAbortable {
 public:
  WaitTask(float seconds, Utils::ITicker& ticker) : seconds(seconds), timers(ticker) {}

  float Seconds() const { return seconds; }
  void Execute() override;
  // Completes at once.
  void Abort() override;

 private:
  void OnRetire() override { timers.StopAll(); }

  float seconds;
  TickerTimers timers;
};

// The wait of authored flows. It cannot be aborted, and does not announce its start.
class WaitForSecondsTask final : public AbstractTask {
 public:
  WaitForSecondsTask(float seconds, Utils::ITicker& ticker) : seconds(seconds), timers(ticker) {}

  float Seconds() const { return seconds; }
  void Execute() override { timers.Start(seconds, {this, &WaitForSecondsTask::Complete}); }

 private:
  void OnRetire() override { timers.StopAll(); }

  float seconds;
  TickerTimers timers;
};

}  // namespace Tasks
}  // namespace Plinth::Orchestration
