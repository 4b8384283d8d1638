// The steps of the app's flows that belong to features which are switched off. Each completes at once.
#pragma once

#include <cstdint>
#include <string>

#include "plinth/orchestration/task.h"

namespace Qor::Modules::Pending {

// `Parameters` are what the flows hand to the task.
template <class... Parameters>
class IdleTask : public Plinth::Orchestration::TimedAbstractTask {
 public:
  explicit IdleTask(Parameters...) {}

  void Execute() override {
    TimedAbstractTask::Execute();
    Complete();
  }

  Core::Event<Plinth::Orchestration::ITask&> OnTaskFail;
};

// One that aborts its sequence when it cannot run.
using IdleSetupTask = IdleTask<Plinth::Orchestration::IAbortable&>;

// Announcements
struct SetupAnnouncementsTask final : IdleSetupTask {
  using IdleTask::IdleTask;
};
struct ShowAnnouncementsTask final : IdleTask<std::int32_t> {
  using IdleTask::IdleTask;
};

}  // namespace Qor::Modules::Pending
