#pragma once

#include <map>

#include "core/container.h"
#include "plinth/flow/task_graph.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Sequences {

using Plinth::Flow::IConditionalSequence;
using Plinth::Flow::ISequence;

// Runs a graph of tasks, and completes when none of them is running any more.
class TaskSequence : public Plinth::Flow::TaskGraph, public Core::IDisposable {
 public:
  // Starts the roots, beside whatever still runs.
  void Execute() override;
  // Starts the on-abort task and aborts the running abortable tasks, but goes on waiting for them. Until a
  // run ends, abortable tasks that fall due are skipped; so aborting an idle sequence affects its next run.
  void Abort() override;
  // Aborts the running abortable tasks without completing. The sequence cannot run again.
  void Dispose() override;

 protected:
  void ExecuteTask(ITask& task) override;
  void OnTaskCompleted(ITask& task) override;

 private:
  void EndRun() override;
};

// A sequence whose tasks may each have a condition.
class ConditionalTaskSequence : public TaskSequence, public IConditionalSequence {
 public:
  using ConditionMap = std::map<const ITask*, Core::Own<ICondition>>;

  using TaskSequence::AddTask;
  Core::Own<ITask> AddTask(Core::Own<ITask> task, Core::Own<ICondition> condition) override;
  Core::Own<ITask> AddTask(Core::Own<ITask> task, const Core::Own<ITask>& after,
                           Core::Own<ICondition> condition) override;

  Core::Own<IConditionalSequence> CreateNested() const override;
  const ConditionMap& GetTaskConditions() const { return taskConditions; }

 protected:
  void ExecuteTask(ITask& task) override;
  void OnRetire() override;

 private:
  ConditionMap taskConditions;
};

}  // namespace Qor::Slots::Sequences
