/*
 * Builds the running state machine from a game's authored flow. The bindings come first, with the
 * free-token feature installed where it is supported; the eager machine binding then calls
 * InstantiateFSM. That loads the flow, patches it, flattens it into records, makes one state for
 * each record through StateFactory and connects them.
 */
#include "slots/game_states/installer.h"

#include "engine/application.h"
#include "plinth/flow/builder.h"
#include "slots/coin_pixie/installer.h"
#include "slots/debug/state_machine_panel_pm.h"
#include "slots/game_states/flow_patches.h"
#include "slots/providers/providers.h"
#include "slots/sequences/registry.h"
#include "slots/win_presentation/conditions.h"

namespace Qor::Slots::GameStates {

Core::Own<SequenceStateWithoutEnum> States::StateFactory::Create(const std::string& name) {
  auto state = Core::Make<SequenceStateWithoutEnum>();
  state->Name = name;
  return state;
}

Core::Own<SequenceStateWithoutEnum> States::StateFactory::Create(const SerializableGameState& record) {
  Core::Own<SequenceStateWithoutEnum> state = Create(record.Name);
  Plinth::Flow::FillState(record, state->OnEntrySequence(), state->OnExitSequence(), container, factory,
                          "The state ");
  // The state is its own trigger: when its entry sequence completes, it fires itself, and the
  // guards of its transitions choose the target.
  state->SetEventForOnEntryCompleteSequence(state);
  return state;
}

void GenericGameStateInstaller::InstallBindings(Core::Container& container) {
  // The frame rate is left alone in a container that has no Application.
  if (auto* application = container.TryResolve<Engine::Application>()) application->targetFrameRate = 60;
  // The feature reads spin results, so a flow that runs without a spin pipeline goes without it.
  if (SupportsFreeTokens() && container.Has<ISpinDataProvider>())
    container.Install<Features::CoinPixie::CoinPixieInstaller>();
  container.BindMethod<GameFlowFSMWithoutEnum>([this](Core::Container& game) { return InstantiateFSM(game); })
      .As<IGameStateMachine>()
      .Eager();

  using Debug::DebugStateMachinePanelPM;
  container.Bind<DebugStateMachinePanelPM>();
  container.BindMethod<Debug::ClearDebugStateMachinePanel>([](Core::Container& game) {
    return Debug::ClearDebugStateMachinePanel(&game.Resolve<DebugStateMachinePanelPM>(),
                                              &DebugStateMachinePanelPM::ClearTasks);
  });

  namespace WinConditions = WinPresentation::Features::Conditions;
  container.Bind<WinConditions::WinLessThanOrEqualToOneCondition>();
  container.Bind<WinConditions::WinOverBetIsGreaterThanOne>();
}

// A failed metadata lookup counts as support, and the || then skips reading the metadata. The
// feature is refused when GamePlatform reads "HTML".
bool GenericGameStateInstaller::SupportsFreeTokens() const {
  Core::Value metadata;
  return !gameActivationModel.TryGetGameMetadata(gameActivationModel.GameId(), metadata) ||
         metadata["GamePlatform"].TryText() != "HTML";
}

Core::Own<GameFlowFSMWithoutEnum> GenericGameStateInstaller::InstantiateFSM(
    Core::Container& container) const {
  const auto& names = Plinth::Flow::CurrentNames<SerializableConfig::KitFlowNames>();
  // Null when InstallBindings has not installed the feature and nothing else binds the model. The
  // patch then runs with false, which still removes an authored free-token state.
  const auto* freeTokens = container.TryResolve<Features::CoinPixie::ICoinPixieConfigModel>();
  SerializableStateMachine patched = StateMachineConfig->Load(names);
  PatchFreeTokens(patched, freeTokens != nullptr && freeTokens->IsCoinPixieEnabled());
  // The records that the patch has added are not resolved yet.
  SerializableStateMachine config = patched.Load(names);

  const std::vector<Plinth::Flow::FlatState> records = Plinth::Flow::FlattenStates(config);
  const auto stateFactory = container.Create<States::StateFactory>();
  std::vector<Core::Own<IGameStateWithoutEnum>> states;
  // Keeps the order of the records, so states[i] belongs to records[i]; ConnectStates is given
  // both lists.
  for (const Plinth::Flow::FlatState& state : records) states.push_back(stateFactory->Create(*state.record));

  // The first record becomes the initial state, so the flow must have at least one.
  auto machine = container.Create<GameFlowFSMWithoutEnum>(states.front());
  Plinth::Flow::ConnectStates(*machine, records, states, container);
  // Moved last, because the records were made from config and ConnectStates still reads them.
  machine->SerializableStateMachine = std::move(config);
  container.Keep(machine);
  return machine;
}

void GenericGameStateModuleInstaller::Describe(Core::TypeTable<GenericGameStateModuleInstaller>& type) {
  // Authored content refers to the field by this text, so renaming it here would break the link to
  // existing assets.
  type.Base<RFKConfigurationInstaller>().Field("SerializableStateMachine",
                                               &GenericGameStateModuleInstaller::SerializableStateMachine);
}

void GenericGameStateModuleInstaller::InstallBindings(Core::Container& container) {
  // Hands over the flow from its own field, whereas GenericGameStateMonoInstaller passes none and
  // relies on the container's binding.
  container.Install<GenericGameStateInstaller>(SerializableStateMachine);
}

}  // namespace Qor::Slots::GameStates
