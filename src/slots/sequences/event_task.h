#pragma once

#include "core/event.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Sequences {

// A task that waits for the first of one or more events. What a run subscribes ends with that run.
class EventTask : public AbstractTask {
 public:
  void Execute() final {
    run.Clear();
    Wait();
  }
  void Complete() override {
    run.Clear();
    AbstractTask::Complete();
  }

 protected:
  // Subscribes, and then starts whatever is to be waited for.
  virtual void Wait() = 0;

  template <class... Arguments>
  void CompleteOn(Core::Event<Arguments...>& event) {
    event.Add(&run, [this] { Complete(); });
  }

  Core::Scope run{this};
};

}  // namespace Qor::Slots::Sequences
