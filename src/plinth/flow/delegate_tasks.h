// Tasks that run a delegate bound in the container. `Base` is the task base of one of the two engines; none
// of these tasks calls its Execute.
#pragma once

#include <utility>

#include "plinth/flow/callable.h"
#include "plinth/flow/task.h"

namespace Plinth::Flow {

// Completes when the delegate calls back.
template <class Base>
class ExecuteDelegateAsyncTaskWithTypeInstance : public Base {
 public:
  explicit ExecuteDelegateAsyncTaskWithTypeInstance(Callable executeMethod)
      : execute(executeMethod.AsAsync()) {
    this->Name = executeMethod.TypeName();
  }

  void Execute() override { execute({this, &Base::Complete}); }

 private:
  ExecuteAsyncMethod execute;
};

// Completes when the delegate returns.
template <class Base>
class ExecuteDelegateSyncTaskWithTypeInstance : public Base {
 public:
  explicit ExecuteDelegateSyncTaskWithTypeInstance(Callable executeMethod) : execute(executeMethod.AsSync()) {
    this->Name = executeMethod.TypeName();
  }

  void Execute() override {
    execute();
    this->Complete();
  }

 private:
  ExecuteSyncMethod execute;
};

// Gives one of the two a second delegate to abort it with. Aborting does not complete the task.
template <class Task>
class WithAbortDelegate : public Task, public IAbortable {
 public:
  WithAbortDelegate(Callable executeMethod, Callable abortMethod)
      : Task(std::move(executeMethod)), abort(abortMethod.AsAbort()) {}

  void Abort() override { abort(); }

 private:
  AbortMethod abort;
};

// One of the above over delegates whose types are known when compiling. It has no name.
template <class Task, class... Delegates>
class WithDelegateTypes final : public Task {
 public:
  explicit WithDelegateTypes(Delegates... delegates) : Task(Callable::Of(std::move(delegates))...) {
    this->Name.clear();
  }
};

template <class Base>
using ExecuteDelegateAsyncTaskWithTypeAndAbortInstances =
    WithAbortDelegate<ExecuteDelegateAsyncTaskWithTypeInstance<Base>>;
template <class Base>
using ExecuteDelegateSyncTaskWithTypeAndAbortInstances =
    WithAbortDelegate<ExecuteDelegateSyncTaskWithTypeInstance<Base>>;
template <class Base, class Execute>
using ExecuteDelegateAsyncTask = WithDelegateTypes<ExecuteDelegateAsyncTaskWithTypeInstance<Base>, Execute>;
template <class Base, class Execute, class Abort>
using ExecuteDelegateTask =
    WithDelegateTypes<ExecuteDelegateAsyncTaskWithTypeAndAbortInstances<Base>, Execute, Abort>;
template <class Base, class Execute>
using ExecuteDelegateSyncTask = WithDelegateTypes<ExecuteDelegateSyncTaskWithTypeInstance<Base>, Execute>;
template <class Base, class Execute, class Abort>
using ExecuteDelegateSyncAbortableTask =
    WithDelegateTypes<ExecuteDelegateSyncTaskWithTypeAndAbortInstances<Base>, Execute, Abort>;

// Runs the container's `Executor`, an IExecutor, and completes with it.
template <class Base, class Executor>
class ExecuteAsyncTask final : public Base {
 public:
  explicit ExecuteAsyncTask(Executor& executor) : executor(executor) {}

  void Execute() override {
    executor.Completed.Add(this, &ExecuteAsyncTask::OnCompleted);
    executor.Execute();
  }

 private:
  void OnCompleted() {
    executor.Completed.Remove(this, &ExecuteAsyncTask::OnCompleted);
    this->Complete();
  }

  Executor& executor;
};

// Makes tasks of delegate types that are chosen at run time. `abort` may be null.
class ITaskFactory {
 public:
  virtual ~ITaskFactory() = default;
  virtual Core::Own<ITask> CreateExecuteSyncTask(CallableType execute, CallableType abort = nullptr) = 0;
  virtual Core::Own<ITask> CreateExecuteAsyncTask(CallableType execute, CallableType abort = nullptr) = 0;
};

// Makes tasks of the container's delegates:  factory.CreateExecuteAsyncTask<StartWinLines, AbortWinLines>()
template <class Base>
class TaskFactory final : public Core::Object, public ITaskFactory {
 public:
  explicit TaskFactory(Core::Container& container) : container(container) {}

  Core::Own<ITask> CreateExecuteSyncTask(CallableType execute, CallableType abort = nullptr) override {
    return Create<ExecuteDelegateSyncTaskWithTypeInstance<Base>>(execute, abort);
  }
  Core::Own<ITask> CreateExecuteAsyncTask(CallableType execute, CallableType abort = nullptr) override {
    return Create<ExecuteDelegateAsyncTaskWithTypeInstance<Base>>(execute, abort);
  }

  template <SyncDelegate Execute>
  Core::Own<ITask> CreateExecuteSyncTask() {
    return container.Create<ExecuteDelegateSyncTask<Base, Execute>>();
  }
  template <SyncDelegate Execute, SyncDelegate Abort>
  Core::Own<ITask> CreateExecuteSyncTask() {
    return container.Create<ExecuteDelegateSyncAbortableTask<Base, Execute, Abort>>();
  }
  template <AsyncDelegate Execute>
  Core::Own<ITask> CreateExecuteAsyncTask() {
    return container.Create<ExecuteDelegateAsyncTask<Base, Execute>>();
  }
  template <AsyncDelegate Execute, SyncDelegate Abort>
  Core::Own<ITask> CreateExecuteAsyncTask() {
    return container.Create<ExecuteDelegateTask<Base, Execute, Abort>>();
  }

 private:
  template <class Task>
  Core::Own<ITask> Create(CallableType execute, CallableType abort) {
    const Callable executeMethod = execute(container);
    if (abort == nullptr) return container.Create<Task>(executeMethod);
    return container.Create<WithAbortDelegate<Task>>(executeMethod, abort(container));
  }

  Core::Container& container;
};

}  // namespace Plinth::Flow
