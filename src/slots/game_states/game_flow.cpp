/*
 * Connects game states to the state machine that moves between them. Configure subscribes to a
 * state's TriggerFired and hooks up its entry and exit; from then on a state raises a trigger,
 * OnTriggerFired logs it and Fire makes the transition. The skip handler works from outside and
 * aborts the current state.
 */
#include "slots/game_states/game_flow.h"

#include <algorithm>

#include "core/text.h"
#include "slots/logging/log.h"

namespace Qor::Slots::GameStates {
namespace {

std::string FlowTriggerName(const Core::Ref<IGameStateWithoutEnum>& trigger) {
  return trigger->Name;
}

std::string FlowTriggerName(GameFlowEvent trigger) {
  return Core::EnumName(trigger);
}

}  // namespace

template <class GameState, class Trigger>
BasicGameFlow<GameState, Trigger>::BasicGameFlow(Core::Ref<GameState> initialState,
                                                 const Modules::Games::GameIdleEvent* gameIdleDelegate)
    : Machine(initialState) {
  if (gameIdleDelegate != nullptr) this->gameIdleDelegate = *gameIdleDelegate;
}

template <class GameState, class Trigger>
auto BasicGameFlow<GameState, Trigger>::Configure(const Core::Own<GameState>& state) ->
    typename Machine::Configuration {
  const auto configuration = Machine::Configure(state);
  // A state may be configured repeatedly to add transitions. Without this return, its trigger
  // would be subscribed again and fire twice.
  if (std::ranges::find(states, state) != states.end()) return configuration;

  states.push_back(state);
  state->TriggerFired.Add(this, &BasicGameFlow::OnTriggerFired);
  configuration.OnEntry({state.Get(), &GameState::OnEntry}).OnExit({state.Get(), &GameState::OnExit});
  if (Core::EqualsIgnoreCase(state->Name, GameStateName::IDLE)) {
    // Initialize calls the state's own OnEntry directly, so a machine that starts in IDLE does not
    // come through here.
    configuration.OnEntry({this, [this] { gameIdleDelegate(); }});
  }
  return configuration;
}

template <class GameState, class Trigger>
void BasicGameFlow<GameState, Trigger>::OnTriggerFired(const Trigger& trigger) {
  Log::DEBUG("<color=red>[FSM]</color> trigger fired: <color=green>{0}</color>", FlowTriggerName(trigger));
  this->Fire(trigger);
}

// The member templates are defined in this file, so a new pair of types needs its own line here
// and an extern one in the header.
template class BasicGameFlow<IGameStateWithoutEnum, Core::Ref<IGameStateWithoutEnum>>;
template class BasicGameFlow<IGameState, GameFlowEvent>;

void GameFlowFSMWithoutEnum::Dispose() {
  CutTies();
  // The list is emptied first, while the temporary keeps the states alive until the loop ends.
  for (const Core::Own<IGameStateWithoutEnum>& state : std::exchange(states, {})) state->Dispose();
  SerializableStateMachine.Dispose();
  Retire();
}

WinPresentationSkipHandler::WinPresentationSkipHandler(GameFlowFSMWithoutEnum& stateMachine,
                                                       WinSequence::IWinSequenceModel& winSequenceModel) {
  // The current state is looked up when the event comes, not when the handler is made.
  winSequenceModel.SkipEvent.Add(this, [&stateMachine] { stateMachine.State()->Abort(); });
}

}  // namespace Qor::Slots::GameStates
