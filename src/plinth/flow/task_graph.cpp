/*
 * Walks a graph in which each task is listed under its predecessor and the roots under null. A due
 * task joins runningTasks and goes to the engine's ExecuteTask; its completion releases it and
 * makes its successors due. When a finished task has no successors and nothing else is running,
 * EndRun is called.
 */
#include "plinth/flow/task_graph.h"

#include <algorithm>
#include <stdexcept>

namespace Plinth::Flow {
namespace {

void AddTaskOnce(TaskList& tasks, const Core::Ref<ITask>& task) {
  if (std::ranges::find(tasks, task) == tasks.end()) tasks.push_back(task);
}

void RemoveFirstTask(TaskList& tasks, const Core::Ref<ITask>& task) {
  if (const auto found = std::ranges::find(tasks, task); found != tasks.end()) tasks.erase(found);
}

}  // namespace

Core::Own<ITask> TaskGraph::AddTask(Core::Own<ITask> task) {
  return AddTask(std::move(task), nullptr);
}

Core::Own<ITask> TaskGraph::AddTask(Core::Own<ITask> task, const Core::Own<ITask>& after) {
  if (!task) throw std::invalid_argument("An empty task was added to the sequence " + Id);
  // An empty predecessor gives the null key, which makes the task a root.
  nextTaskMap[after.Get()].push_back(task);
  return task;
}

TaskList TaskGraph::GetRunningTasks() const {
  TaskList all = runningTasks;
  for (const Core::Ref<ITask>& task : runningTasks) {
    const Core::Ref<TaskGraph> nested = task.As<TaskGraph>();
    if (!nested) continue;
    for (const Core::Ref<ITask>& inner : nested->GetRunningTasks()) AddTaskOnce(all, inner);
  }
  return all;
}

void TaskGraph::ExecuteTasksAfter(const ITask* predecessor) {
  const auto found = nextTaskMap.find(predecessor);
  if (found == nextTaskMap.end()) {
    CompleteIfNoRunningTask();
    return;
  }
  // All count as running before the first starts, or one that completes at once would end the run.
  const TaskList due(found->second.begin(), found->second.end());
  for (const Core::Ref<ITask>& task : due) AddTaskOnce(runningTasks, task);
  for (const Core::Ref<ITask>& task : due) {
    // An earlier task may complete at once and lead to the end of this sequence, and then the rest
    // must not start.
    if (IsAlive()) ExecuteTask(*task);
  }
}

void TaskGraph::CompleteIfNoRunningTask() {
  if (!runningTasks.empty() || !IsAlive()) return;
  LastExecutionMiliseconds = timer.ElapsedMilliseconds();
  EndRun();
}

void TaskGraph::Launch(ITask& task) {
  // Subscribed first, because the task may complete inside Execute.
  task.Completed.Add(this, &TaskGraph::OnTaskCompleted);
  task.Execute();
}

void TaskGraph::OnTaskCompleted(ITask& task) {
  // Released before the successors are looked up, or the task would still count as running and the
  // run could not end.
  Release(task);
  ExecuteTasksAfter(&task);
}

void TaskGraph::Skip(ITask& task) {
  OnTaskCompleted(task);
  RemoveFirstTask(executedTasks, task);
}

void TaskGraph::Release(ITask& task) {
  executedTasks.emplace_back(task);
  task.Completed.Remove(this, &TaskGraph::OnTaskCompleted);
  RemoveFirstTask(runningTasks, task);
}

TaskList TaskGraph::RunningAbortableTasks() const {
  TaskList abortable = runningTasks;
  std::erase_if(abortable, [](const Core::Ref<ITask>& task) { return !task.As<IAbortable>(); });
  return abortable;
}

void TaskGraph::OnRetire() {
  DropTasks();
}

void TaskGraph::DropTasks() {
  executeOnAbort.Reset();
  runningTasks.clear();
  executedTasks.clear();
  // The tasks are let go from a local map, so nextTaskMap is already empty while they are
  // destroyed.
  const SuccessorMap dropped = std::exchange(nextTaskMap, {});
}

}  // namespace Plinth::Flow
