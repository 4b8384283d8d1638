// The two machines that run a slot game. Both handle a trigger at once, even from inside a transition.
#pragma once

#include <string>
#include <vector>

#include "core/state_machine.h"
#include "host/game_events.h"
#include "plinth/flow/records.h"
#include "slots/game_states/states.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots::GameStates {

// A game's flow as debugging tools see it.
class IGameStateMachine {
 public:
  virtual ~IGameStateMachine() = default;

  virtual std::string GetCurrentState() const = 0;
  virtual Sequences::TaskList GetCurrentRunningTasks() const = 0;
  virtual Sequences::TaskList GetExecutedTasks() const = 0;
  virtual std::vector<Core::Ref<IFlowState>> GetSequenceStates() const = 0;
};

// Owns its states and fires what they ask for. It tells the app each time a transition enters IDLE.
template <class GameState, class Trigger>
class BasicGameFlow : public Core::Object,
                      public Core::StateMachine<Core::Ref<GameState>, Trigger>,
                      public Core::IInitializable,
                      public IGameStateMachine {
  using Machine = Core::StateMachine<Core::Ref<GameState>, Trigger>;

 public:
  BasicGameFlow(Core::Ref<GameState> initialState, const Modules::Games::GameIdleEvent* gameIdleDelegate);

  // Enters the initial state.
  void Initialize() override { this->State()->OnEntry(); }
  // Takes the state over, the first time.
  typename Machine::Configuration Configure(const Core::Own<GameState>& state);

  std::string GetCurrentState() const override { return this->State()->Name; }
  Sequences::TaskList GetCurrentRunningTasks() const override { return this->State()->GetRunningTasks(); }
  Sequences::TaskList GetExecutedTasks() const override { return this->State()->GetExecutedTasks(); }
  std::vector<Core::Ref<IFlowState>> GetSequenceStates() const override {
    return {states.begin(), states.end()};
  }

 protected:
  void OnRetire() override { states.clear(); }

  std::vector<Core::Own<GameState>> states;

 private:
  void OnTriggerFired(const Trigger& trigger);

  Core::Action<> gameIdleDelegate;
};

extern template class BasicGameFlow<IGameStateWithoutEnum, Core::Ref<IGameStateWithoutEnum>>;
extern template class BasicGameFlow<IGameState, GameFlowEvent>;

// The machine of an authored flow. A state fires itself when its entry sequence completes, and exactly one
// of its guards must hold then.
class GameFlowFSMWithoutEnum final
    : public BasicGameFlow<IGameStateWithoutEnum, Core::Ref<IGameStateWithoutEnum>>,
      public Core::IDisposable {
 public:
  using BasicGameFlow::BasicGameFlow;

  void Dispose() override;

  // What it was built from, patches included.
  Plinth::Flow::SerializableStateMachine SerializableStateMachine;
};

// The machine of a flow that is written in code, with a fixed set of triggers.
class GameFlowFSM final : public BasicGameFlow<IGameState, GameFlowEvent> {
 public:
  using EventType = GameFlowEvent;
  using BasicGameFlow::BasicGameFlow;
};

// Aborts the current state when the player skips a win sequence. Bind it eagerly.
class WinPresentationSkipHandler final : public Core::Object {
 public:
  WinPresentationSkipHandler(GameFlowFSMWithoutEnum& stateMachine,
                             WinSequence::IWinSequenceModel& winSequenceModel);
};

}  // namespace Qor::Slots::GameStates
