/*
 * Runs a task graph with support for aborting, stopping and conditions. Execute starts from
 * STARTING_TASK, and ExecuteTask then decides for a task whether to launch it or, after an abort,
 * to count it as completed. The conditional sequence puts its own check in front of that step.
 * These paths share the aborted flag, which EndRun, Stop and a new Execute clear.
 */
#include "plinth/orchestration/task_sequence.h"

namespace Plinth::Orchestration {

void TaskSequence::Execute() {
  timer.Start();
  aborted = false;
  executedTasks.clear();
  runningTasks.clear();
  ExecuteTasksAfter(STARTING_TASK);
}

void TaskSequence::Abort() {
  aborted = true;
  // Each task is released before it is aborted, so that a completion raised from its Abort does
  // not start its successors.
  for (const Core::Ref<ITask>& task : RunningAbortableTasks()) {
    Release(*task);
    AsAbortable(*task)->Abort();
  }
  CompleteIfNoRunningTask();
}

void TaskSequence::Stop() {
  // The loop walks a copy, so a change to runningTasks during Release does not disturb it.
  for (const Core::Ref<ITask>& task : TaskList(runningTasks)) {
    if (!task) continue;
    Release(*task);
    if (const Core::Ref<TaskSequence> nested = task.As<TaskSequence>()) nested->Stop();
  }
  aborted = false;
}

void TaskSequence::ExecuteTask(ITask& task) {
  // Passing over a task still leads on to its successors. If the running A is followed by
  // abortable B and then by C, which is not abortable, an abort during A means that B is not
  // launched but C is.
  if (aborted && AsAbortable(task) != nullptr) {
    OnTaskCompleted(task);
  } else {
    Launch(task);
  }
}

void TaskSequence::EndRun() {
  // The on-abort task is started but not waited for. The flag is cleared before Completed is
  // raised, so a listener may run the sequence again.
  if (aborted && executeOnAbort) executeOnAbort->Execute();
  aborted = false;
  Completed.Raise(*this);
}

std::string TaskSequence::GetSequenceTree(int tabLevel) const {
  const std::string indent(tabLevel, '\t');
  return indent + "SEQUENCE " + Id + " {\n" + GetTaskTree(STARTING_TASK, tabLevel + 1) + indent + "}\n";
}

// Walks depth first, with successors one tab deeper than their predecessor: A followed by B gives
// A at one tab and B at two inside the outermost sequence.
std::string TaskSequence::GetTaskTree(const ITask* predecessor, int level) const {
  const auto successors = GetAllTasks().find(predecessor);
  if (successors == GetAllTasks().end()) return "";
  std::string text;
  for (const Core::Own<ITask>& successor : successors->second) {
    const ITask& task = *successor;
    if (const auto* nested = dynamic_cast<const TaskSequence*>(&task)) {
      text += nested->GetSequenceTree(level);
    } else {
      text += std::string(level, '\t') + Core::ShortName(typeid(task)) + "\n";
    }
    text += GetTaskTree(&task, level + 1);
  }
  return text;
}

Core::Own<ITask> ConditionalTaskSequence::AddTask(Core::Own<ITask> task, Core::Own<ICondition> condition) {
  return AddTask(std::move(task), nullptr, std::move(condition));
}

Core::Own<ITask> ConditionalTaskSequence::AddTask(Core::Own<ITask> task, const Core::Own<ITask>& after,
                                                  Core::Own<ICondition> condition) {
  return AddTask(std::move(task), after, ConditionList{std::move(condition)});
}

Core::Own<ITask> ConditionalTaskSequence::AddTask(Core::Own<ITask> task, ConditionList conditions) {
  return AddTask(std::move(task), nullptr, std::move(conditions));
}

Core::Own<ITask> ConditionalTaskSequence::AddTask(Core::Own<ITask> task, const Core::Own<ITask>& after,
                                                  ConditionList conditions) {
  TaskSequence::AddTask(task, after);
  // The task's address is the key, so adding the same task again replaces its conditions.
  taskConditions[task.Get()] = std::move(conditions);
  return task;
}

Core::Own<IConditionalSequence> ConditionalTaskSequence::CreateNested() const {
  return Core::Make<ConditionalTaskSequence>();
}

void ConditionalTaskSequence::ExecuteTask(ITask& task) {
  // A task without an entry, such as one added through the plain AddTask, has nothing to fail and
  // runs. Conditions are asked when the task's turn comes, not when it is added.
  bool allMet = true;
  if (const auto found = taskConditions.find(&task); found != taskConditions.end()) {
    // Every condition is asked, even after one has failed.
    for (const Core::Own<ICondition>& condition : found->second) allMet &= condition->isMet();
  }
  if (allMet) {
    TaskSequence::ExecuteTask(task);
  } else {
    Skip(task);
  }
}

void AbortSequenceTask::Execute() {
  TimedAbstractTask::Execute();
  // The target's Abort has returned before this task completes, so what follows the task starts
  // after it.
  targetSequence->Abort();
  Complete();
}

}  // namespace Plinth::Orchestration
