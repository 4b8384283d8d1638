#pragma once

#include <string>

#include "host/game_activation.h"
#include "plinth/flow/notation.h"
#include "slots/game_states/game_flow.h"
#include "slots/installers/module_installer.h"
#include "slots/sequences/task_factory.h"

namespace Qor::Slots::GameStates {

// A slot game's authored flow; see docs/content.md.
class GameFlow final : public Plinth::Flow::FlowAsset {};

namespace States {

class StateFactory final : public Core::Object {
 public:
  StateFactory(Core::Container& container, Sequences::TaskFactory& factory)
      : container(container), factory(factory) {}

  Core::Own<SequenceStateWithoutEnum> Create(const std::string& name);
  // A state that fires itself. Throws for a record without a sound way out, or with an invalid sequence.
  Core::Own<SequenceStateWithoutEnum> Create(const Plinth::Flow::SerializableGameState& record);

 private:
  Core::Container& container;
  Sequences::TaskFactory& factory;
};

}  // namespace States

// Binds the machine of a game's flow, which is built and entered when the container starts. The container
// must have the kit's TaskFactory.
class GenericGameStateInstaller final : public Core::Object, public Core::IInstaller {
 public:
  GenericGameStateInstaller(Core::Own<GameFlow> stateMachineConfig,
                            Modules::Games::IGameActivationModel& gameActivationModel)
      : StateMachineConfig(std::move(stateMachineConfig)), gameActivationModel(gameActivationModel) {}

  void InstallBindings(Core::Container& container) override;
  // Every game but a web game can have the free-token feature.
  bool SupportsFreeTokens() const;

 private:
  Core::Own<GameFlowFSMWithoutEnum> InstantiateFSM(Core::Container& container) const;

  Core::Own<GameFlow> StateMachineConfig;
  Modules::Games::IGameActivationModel& gameActivationModel;
};

// The module "State Machine" of a game's master installer.
class GenericGameStateModuleInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<GenericGameStateModuleInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  Core::Own<GameFlow> SerializableStateMachine;
};

// For a game whose container binds its GameFlow.
class GenericGameStateMonoInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override {
    container.Install<GenericGameStateInstaller>();
  }
};

}  // namespace Qor::Slots::GameStates
