#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plinth/flow/conditions.h"
#include "plinth/flow/task.h"

namespace Plinth::Flow {

struct SerializableSequence;

// AddTask returns the task it was given, to be named as the predecessor of the next:
//
//   auto loaded = sequence->AddTask(container.Create<LoadTask>());
//   sequence->AddTask(container.Create<ShowTask>(), loaded);
class ISequence {
 public:
  virtual ~ISequence() = default;

  // Adds a root, which starts with the sequence.
  virtual Core::Own<ITask> AddTask(Core::Own<ITask> task) = 0;
  // There is no join: a task added after several others starts once after each. To wait for several
  // branches, put them in a nested sequence and add the task after that.
  virtual Core::Own<ITask> AddTask(Core::Own<ITask> task, const Core::Own<ITask>& after) = 0;

  std::string Id;
};

// A task whose condition does not hold when it is due is skipped, and its successors start all the same.
class IConditionalSequence : public virtual ISequence {
 public:
  using ISequence::AddTask;
  virtual Core::Own<ITask> AddTask(Core::Own<ITask> task, Core::Own<ICondition> condition) = 0;
  virtual Core::Own<ITask> AddTask(Core::Own<ITask> task, const Core::Own<ITask>& after,
                                   Core::Own<ICondition> condition) = 0;
  // An empty sequence of the same engine, to be added to this one.
  virtual Core::Own<IConditionalSequence> CreateNested() const = 0;

  // The record it was built from, if any; for debugging tools.
  std::shared_ptr<const Flow::SerializableSequence> SerializableSequence;
};

// The graph and the bookkeeping under both engines' sequences; how a run starts, ends and is aborted is
// theirs. Everything happens on the caller's stack, so tasks that complete at once are walked depth first.
class TaskGraph : public Core::Object, public ITask, public virtual ISequence, public IAbortable {
 public:
  using SuccessorMap = std::map<const ITask*, std::vector<Core::Own<ITask>>>;

  // The key under which the roots are listed.
  static constexpr const ITask* STARTING_TASK = nullptr;

  Core::Own<ITask> AddTask(Core::Own<ITask> task) override;
  Core::Own<ITask> AddTask(Core::Own<ITask> task, const Core::Own<ITask>& after) override;
  // The sequence does not wait for this task.
  void ExecuteOnAbort(Core::Own<ITask> task) { executeOnAbort = std::move(task); }

  // Includes, to any depth, what runs inside the running sequences.
  TaskList GetRunningTasks() const;
  const SuccessorMap& GetAllTasks() const { return nextTaskMap; }
  const TaskList& GetExecutedTasks() const { return executedTasks; }

  std::int32_t LastExecutionMiliseconds = 0;

 protected:
  // Starts one task that is due.
  virtual void ExecuteTask(ITask& task) = 0;
  virtual void OnTaskCompleted(ITask& task);
  // Nothing is running any more.
  virtual void EndRun() = 0;
  void OnRetire() override;

  void ExecuteTasksAfter(const ITask* predecessor);
  void CompleteIfNoRunningTask();
  // Executes the task and goes on when it completes.
  void Launch(ITask& task);
  // Goes on as if the task had completed, without listing it as executed.
  void Skip(ITask& task);
  // Lists the task as executed and stops listening to it.
  void Release(ITask& task);
  TaskList RunningAbortableTasks() const;
  void DropTasks();

  RunTimer timer;
  TaskList runningTasks;
  TaskList executedTasks;
  Core::Own<ITask> executeOnAbort;
  bool aborted = false;

 private:
  SuccessorMap nextTaskMap;
};

}  // namespace Plinth::Flow
