#pragma once

#include <map>
#include <string>

#include "plinth/flow/task_graph.h"
#include "plinth/orchestration/task.h"

namespace Plinth::Orchestration {

using Flow::IConditionalSequence;
using Flow::ISequence;

// Runs a graph of tasks, and completes when none of them is running any more.
class TaskSequence : public Flow::TaskGraph {
 public:
  // Forgets the previous run.
  void Execute() override;
  // Lets go of the running abortable tasks and aborts them; their successors never start. Other tasks
  // finish, and of what follows them only the tasks that are not abortable run. The sequence then starts
  // its on-abort task and completes, at once if it was idle.
  void Abort() override;

  // Drops the run, and those of nested sequences: nothing more starts, and the sequence does not complete.
  void Stop();

  // The graph as indented class names, for logs.
  std::string GetSequenceTree(int tabLevel = 0) const;

 protected:
  void ExecuteTask(ITask& task) override;

 private:
  void EndRun() override;
  std::string GetTaskTree(const ITask* predecessor, int level) const;
};

// A sequence whose tasks may each have conditions, all of which must hold.
class ConditionalTaskSequence : public TaskSequence, public IConditionalSequence {
 public:
  using ConditionMap = std::map<const ITask*, ConditionList>;

  using TaskSequence::AddTask;
  Core::Own<ITask> AddTask(Core::Own<ITask> task, Core::Own<ICondition> condition) override;
  Core::Own<ITask> AddTask(Core::Own<ITask> task, const Core::Own<ITask>& after,
                           Core::Own<ICondition> condition) override;
  Core::Own<ITask> AddTask(Core::Own<ITask> task, ConditionList conditions);
  Core::Own<ITask> AddTask(Core::Own<ITask> task, const Core::Own<ITask>& after, ConditionList conditions);

  Core::Own<IConditionalSequence> CreateNested() const override;
  const ConditionMap& GetTaskConditions() const { return taskConditions; }

 protected:
  void ExecuteTask(ITask& task) override;

 private:
  ConditionMap taskConditions;
};

// Lets one sequence abort another.
class AbortSequenceTask final : public TimedAbstractTask {
 public:
  explicit AbortSequenceTask(Core::Ref<TaskSequence> targetSequence)
      : targetSequence(std::move(targetSequence)) {}

  void Execute() override;

 private:
  Core::Ref<TaskSequence> targetSequence;
};

}  // namespace Plinth::Orchestration
