#pragma once

#include <vector>

#include "slots/sequences/decisions.h"

namespace Qor::Slots::WinPresentation::System {

// Chooses and runs the presentation of the spin that has just stopped.
class IWinPresentationScheduler {
 public:
  virtual ~IWinPresentationScheduler() = default;

  virtual void Execute() = 0;
  virtual void SetDecisionList(Core::Own<Sequences::Decisions::IDecisionList> decisionList) = 0;

  // For debugging tools.
  virtual Sequences::TaskList GetRunningTasks() const = 0;
  virtual Sequences::TaskList GetExecutedTasks() const = 0;
  virtual std::vector<Core::Ref<Core::Object>> GetAllTaskSequences() const = 0;

  Core::Event<> OnComplete;
};

}  // namespace Qor::Slots::WinPresentation::System
