// Rushmoor's game flow, written in code: six states and the events that lead from one to the next.
#pragma once

#include "engine/scene/context.h"
#include "slots/game_states/game_flow.h"

namespace Qor::Slots::Rushmoor {

class GameStateMonoInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;

 private:
  Core::Own<GameStates::GameFlowFSM> InstantiateFSM(Core::Container& container);

  Core::Own<GameStates::GameFlowFSM> fsm;
};

}  // namespace Qor::Slots::Rushmoor
