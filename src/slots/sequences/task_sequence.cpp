/*
 * Drives a graph of tasks from its roots to the end of the run. A task that falls due passes
 * through ExecuteTask, and its completion goes back to the graph through OnTaskCompleted. The
 * conditional variant puts a check in front of that path, asked anew whenever the task falls due.
 * The aborted flag links the steps: Abort sets it, ExecuteTask reads it and EndRun clears it.
 */
#include "slots/sequences/task_sequence.h"

#include "slots/logging/log.h"

namespace Qor::Slots::Sequences {
namespace {

// Works out a class's name only for a line that is written.
struct TracedClass {
  template <class T>
  explicit TracedClass(const T& object) : type(typeid(object)) {}
  std::string ToString() const { return Core::ShortName(type); }

  const std::type_info& type;
};

}  // namespace

void TaskSequence::Execute() {
  timer.Start();
  executedTasks.clear();
  ExecuteTasksAfter(STARTING_TASK);
}

void TaskSequence::Abort() {
  // Set before anything is aborted, because a task that completes at once may make others fall
  // due, and these must already see the flag.
  aborted = true;
  if (executeOnAbort) executeOnAbort->Execute();
  for (const Core::Ref<ITask>& task : RunningAbortableTasks()) AsAbortable(*task)->Abort();
}

void TaskSequence::Dispose() {
  executeOnAbort.Reset();
  // Listeners go first, so that completions caused by the aborts below do not reach them.
  Completed.Clear();
  CutTies();
  for (const Core::Ref<ITask>& task : RunningAbortableTasks()) AsAbortable(*task)->Abort();
  Retire();
}

void TaskSequence::ExecuteTask(ITask& task) {
  Log::DEBUG("<color=magenta>[EXECUTE]</color> [S: {1}] T: <color=green>{0}</color> sequence aborted: {2}",
             TracedClass(task), Id, aborted);
  if (aborted && AsAbortable(task) != nullptr) {
    Log::DEBUG("<color=red>[EXECUTE_ABORTED]</color> [S: {1}] T: <color=green>{0}</color>", TracedClass(task),
               Id);
    // Reported as completed without being launched, so the graph moves on past it; tasks that are
    // not abortable still run.
    OnTaskCompleted(task);
  } else {
    Launch(task);
  }
}

void TaskSequence::OnTaskCompleted(ITask& task) {
  Log::DEBUG("<color=cyan>[COMPLETED]</color> [S: {1}] T: <color=green>{0}</color>", TracedClass(task),
             TracedClass(*this));
  TaskGraph::OnTaskCompleted(task);
}

void TaskSequence::EndRun() {
  // Cleared before the event, since a listener may execute the sequence again at once and that run
  // must not begin as aborted.
  aborted = false;
  Completed.Raise(*this);
}

Core::Own<ITask> ConditionalTaskSequence::AddTask(Core::Own<ITask> task, Core::Own<ICondition> condition) {
  return AddTask(std::move(task), nullptr, std::move(condition));
}

Core::Own<ITask> ConditionalTaskSequence::AddTask(Core::Own<ITask> task, const Core::Own<ITask>& after,
                                                  Core::Own<ICondition> condition) {
  TaskSequence::AddTask(task, after);
  // Keyed by the task's address; a later condition for the same task replaces the earlier one.
  taskConditions[task.Get()] = std::move(condition);
  return task;
}

Core::Own<IConditionalSequence> ConditionalTaskSequence::CreateNested() const {
  return Core::Make<ConditionalTaskSequence>();
}

void ConditionalTaskSequence::ExecuteTask(ITask& task) {
  if (const auto found = taskConditions.find(&task); found != taskConditions.end()) {
    ICondition& condition = *found->second;
    const bool isMet = condition.isMet();
    Log::DEBUG("<color=yellow>[CONDITION]</color> {0} : <color=green>{1}</color>", TracedClass(condition),
               isMet);
    if (!isMet) return Skip(task);
  }
  TaskSequence::ExecuteTask(task);
}

void ConditionalTaskSequence::OnRetire() {
  taskConditions.clear();
  TaskSequence::OnRetire();
}

}  // namespace Qor::Slots::Sequences
