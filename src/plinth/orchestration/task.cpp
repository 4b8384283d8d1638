/*
 * Gives each run of a task a start and an end that can be matched. Execute makes a new GUID and
 * fires it with the start signal, and CompleteWithTime fires the same GUID with the completion.
 * InitTask supplies the bus; without one a run sends no signals but still leaves breadcrumbs and
 * completes.
 */
#include "plinth/orchestration/task.h"

#include "core/guid.h"
#include "plinth/analytics/signals.h"
#include "plinth/logger/qor_log.h"
#include "plinth/orchestration/orchestrator.h"

namespace Plinth::Orchestration {

void AbstractTask::Describe(Core::TypeTable<AbstractTask>& type) {
  type.Inject(&AbstractTask::InitTask);
}

void AbstractTask::InitTask(Core::SignalBus& bus, IOrchestrator* orchestrator) {
  taskBus = bus;
  taskOrchestrator = orchestrator;
}

IOrchestrator& AbstractTask::Orchestrator() const {
  if (taskOrchestrator == nullptr)
    throw Core::MissingObjectError("The task " + Name + " has no orchestrator");
  return *taskOrchestrator;
}

void AbstractTask::Execute() {
  taskGUID = Core::Guid::New().ToString();
  QorLog::LeaveBreadcrumbTrail({"AbstractTask", "Execute", Name});
  if (taskBus) taskBus->TryFire(Analytics::TaskStartedSignal{Name, taskGUID});
}

void AbstractTask::CompleteWithTime(std::int32_t executionTime) {
  QorLog::LeaveBreadcrumbTrail({"AbstractTask", "Complete", Name});
  // The signal comes before Completed, as a listener may execute the task again and so replace the
  // GUID.
  if (taskBus) taskBus->TryFire(Analytics::TaskCompletedSignal{Name, executionTime, taskGUID});
  Completed.Raise(*this);
}

void TimedAbstractTask::Execute() {
  AbstractTask::Execute();
  runTimer.Start();
}

void TimedAbstractTask::Complete() {
  LastExecutionMiliseconds = runTimer.ElapsedMilliseconds();
  AbstractTask::CompleteWithTime(LastExecutionMiliseconds);
}

}  // namespace Plinth::Orchestration
