/*
 * Keeps the trail of states to go back through, and the requested trigger.
 */
#include "plinth/orchestration/state_models.h"

namespace Plinth::Orchestration::StateMachine {

std::optional<std::string> StateMachineBreadcrumbModel::PreviousState() const {
  return previousStates.empty() ? std::nullopt : std::optional(previousStates.back());
}

// Going back shortens the trail: A to B stores A, and B to A then removes it, leaving the trail
// empty.
void StateMachineBreadcrumbModel::RecordStateExited(IGameState& source, IGameState& destination) {
  if (PreviousState() == destination.Name) {
    previousStates.pop_back();
  } else {
    previousStates.push_back(source.Name);
  }
}

// The trigger is stored before the event is raised, so listeners can already read it.
void StateMachineTriggerModel::RequestTransition(const std::string& trigger) {
  RequestedTrigger = trigger;
  TriggerRequested.Raise(trigger);
}

void StateMachineTriggerModel::Clear() {
  RequestedTrigger.reset();
  StateWaitingForTrigger.Reset();
}

}  // namespace Plinth::Orchestration::StateMachine
