// The app's tasks. The slot kit has an engine of its own, in slots/sequences.
#pragma once

#include <cstdint>
#include <string>

#include "core/signal_bus.h"
#include "core/type_table.h"
#include "plinth/flow/conditions.h"
#include "plinth/flow/task.h"

namespace Plinth::Orchestration {

using Flow::AbstractCondition;
using Flow::And;
using Flow::AsAbortable;
using Flow::ConditionList;
using Flow::EmptyTask;
using Flow::IAbortable;
using Flow::ICondition;
using Flow::IExecutor;
using Flow::ITask;
using Flow::Not;
using Flow::Or;
using Flow::TaskList;

class IOrchestrator;

// Announces each run on the signal bus and in the breadcrumbs. Make tasks with Container::Create, which
// supplies the bus; a task with a Describe of its own must name its base there.
//
// A task that fails says so through a callback of its own and does not complete. Its sequence keeps
// waiting, and goes on when the task is executed again and completes.
class AbstractTask : public Flow::NamedTask {
 public:
  static void Describe(Core::TypeTable<AbstractTask>& type);

  // An override calls this first, and then starts its work.
  void Execute() override;
  virtual void Complete() { CompleteWithTime(0); }

 protected:
  virtual void CompleteWithTime(std::int32_t executionTime);

  Core::SignalBus& Bus() const { return *taskBus; }
  IOrchestrator& Orchestrator() const;

 private:
  void InitTask(Core::SignalBus& bus, IOrchestrator* orchestrator);

  Core::Ref<Core::SignalBus> taskBus;
  IOrchestrator* taskOrchestrator = nullptr;
  std::string taskGUID;
};

// Measures each run in real time.
class TimedAbstractTask : public AbstractTask {
 public:
  void Execute() override;
  void Complete() override;

  // Set before Completed is raised.
  std::int32_t LastExecutionMiliseconds = 0;

 private:
  Flow::RunTimer runTimer;
};

}  // namespace Plinth::Orchestration
