// What the framework's task engine (plinth/orchestration) and the slot kit's (slots/sequences) have in
// common lives in this folder. Feature code uses it under the names that those two give it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/event.h"

namespace Plinth::Flow {

// A unit of asynchronous work. It may complete inside Execute, and may be executed again.
class ITask {
 public:
  virtual ~ITask() = default;
  virtual void Execute() = 0;

  Core::Event<ITask&> Completed;
};

class IAbortable {
 public:
  virtual ~IAbortable() = default;
  virtual void Abort() = 0;
};

// Something that runs and reports its end, without being a task itself.
class IExecutor {
 public:
  virtual ~IExecutor() = default;
  virtual void Execute() = 0;

  Core::Event<> Completed;
};

using TaskList = std::vector<Core::Ref<ITask>>;

// Completes as soon as it is executed.
class EmptyTask final : public Core::Object, public ITask {
 public:
  void Execute() override { Completed.Raise(*this); }
};

// The part of both engines' task bases that logs and graphs read.
class NamedTask : public Core::Object, public ITask {
 public:
  std::string Name;
};

// Measures one run of a task on the real-time clock.
class RunTimer {
 public:
  void Start();
  // Whole milliseconds, rounded down.
  std::int32_t ElapsedMilliseconds() const;

 private:
  double executionStartTimestamp = 0;
};

inline IAbortable* AsAbortable(ITask& task) {
  return dynamic_cast<IAbortable*>(&task);
}

}  // namespace Plinth::Flow
