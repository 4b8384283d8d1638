// The steps of a slot game's flow. Register one for authored flows with "slots/sequences/registry.h".
#pragma once

#include <cstdint>

#include "plinth/flow/conditions.h"
#include "plinth/flow/task.h"

namespace Qor::Slots::Sequences {

using Plinth::Flow::AsAbortable;
using Plinth::Flow::EmptyTask;
using Plinth::Flow::IAbortable;
using Plinth::Flow::IExecutor;
using Plinth::Flow::ITask;
using Plinth::Flow::TaskList;

// A task is made once for each place in a flow, and executed each time the flow comes by. One that is also
// IAbortable is expected to complete promptly when it is aborted.
class AbstractTask : public Plinth::Flow::NamedTask {
 public:
  // Says that the work is done; may be called from inside Execute.
  virtual void Complete() { Completed.Raise(*this); }
};

// Measures a run in real time, when the derived task calls this Execute from its own.
class TimedAbstractTask : public AbstractTask {
 public:
  void Execute() override { runTimer.Start(); }
  void Complete() override {
    LastExecutionMiliseconds = runTimer.ElapsedMilliseconds();
    AbstractTask::Complete();
  }

  std::int32_t LastExecutionMiliseconds = 0;

 private:
  Plinth::Flow::RunTimer runTimer;
};

namespace Conditions {

using Plinth::Flow::AbstractCondition;
using Plinth::Flow::And;
using Plinth::Flow::ConditionList;
using Plinth::Flow::ICondition;
using Plinth::Flow::Not;
using Plinth::Flow::Or;

}  // namespace Conditions

using Conditions::AbstractCondition;
using Conditions::ICondition;

}  // namespace Qor::Slots::Sequences
