#include "plinth/orchestration/game_state_machine.h"

#include "plinth/flow/builder.h"
#include "plinth/logger/qor_log.h"
#include "plinth/orchestration/registry.h"

namespace Plinth::Orchestration::StateMachine {

void GameStateSequence::OnEntry() {
  QorLog::LogDebug("<color=red>[STATE ENTER]</color>  <color=green>{0}</color>", Name);
  isOnEntry = true;
  if (TriggerModel) TriggerModel->Clear();
  onEntrySequence->Completed.Add(this, &GameStateSequence::OnEntryCompleted);
  onEntrySequence->Execute();
}

void GameStateSequence::OnEntryCompleted() {
  onEntrySequence->Completed.Remove(this, &GameStateSequence::OnEntryCompleted);
  TriggerFired.Raise(*this);
}

void GameStateSequence::OnExit() {
  QorLog::LogDebug("<color=red>[STATE EXIT]</color>  <color=green>{0}</color>", Name);
  isOnEntry = false;
  onExitSequence->Completed.Add(this, &GameStateSequence::OnExitCompleted);
  onExitSequence->Execute();
}

void GameStateSequence::OnExitCompleted() {
  onExitSequence->Completed.Remove(this, &GameStateSequence::OnExitCompleted);
  StateExited.Raise(*this);
}

void GameStateSequence::Abort() {
  onEntrySequence->Abort();
  onExitSequence->Abort();
}

void GameStateSequence::OnRetire() {
  TriggerFired.Clear();
  onEntrySequence->Retire();
  onExitSequence->Retire();
}

Core::Own<GameStateSequence> GameStateFactory::Create(const std::string& name,
                                                      bool transitionOnSequenceCompleted) {
  auto state = Core::Make<GameStateSequence>();
  state->Name = name;
  state->TransitionOnSequenceCompleted = transitionOnSequenceCompleted;
  state->TriggerModel = triggerModel;
  return state;
}

Core::Own<GameStateSequence> GameStateFactory::Create(const Flow::SerializableGameState& record) {
  Core::Own<GameStateSequence> state = Create(record.Name, record.TransitionOnSequenceCompleted);
  Flow::FillState(record, state->OnEntrySequence(), state->OnExitSequence(), container, factory,
                  "Plinth: the state ");
  return state;
}

GameStateMachine::GameStateMachine(Core::Ref<IGameState> initialState, StateMachineTriggerModel& triggerModel,
                                   IStateMachineBreadcrumbExecutor& breadcrumbExecutor)
    : StateMachine(initialState), triggerModel(triggerModel), breadcrumbExecutor(breadcrumbExecutor) {}

GameStateMachine::Configuration GameStateMachine::Configure(const Core::Own<IGameState>& state) {
  state->TriggerFired.Add(this, &GameStateMachine::OnTriggerFired);
  states.push_back(state);
  return StateMachine::Configure(state)
      .OnEntry({state.Get(), &IGameState::OnEntry})
      .OnExit({this, &GameStateMachine::RecordTransition});
}

void GameStateMachine::Dispose() {
  Retire();
  for (const Core::Own<IGameState>& state : std::exchange(states, {})) state->Dispose();
  SerializableStateMachine.Dispose();
}

void GameStateMachine::OnTriggerFired(IGameState& state) {
  if (state.TransitionOnSequenceCompleted || triggerModel.IsTriggerRequested()) {
    StartStateExit(state);
    return;
  }
  triggerModel.CacheStatePendingTransition(state);
  triggerModel.TriggerRequested.Add(this, &GameStateMachine::OnTriggerRequested);
}

void GameStateMachine::OnTriggerRequested() {
  triggerModel.TriggerRequested.Remove(this, &GameStateMachine::OnTriggerRequested);
  StartStateExit(*triggerModel.StateWaitingForTrigger);
}

void GameStateMachine::StartStateExit(IGameState& state) {
  state.StateExited.Add(this, &GameStateMachine::OnStateExited);
  state.OnExit();
}

void GameStateMachine::OnStateExited(IGameState& state) {
  state.StateExited.Remove(this, &GameStateMachine::OnStateExited);
  Fire(state);
}

void GameStateMachine::RecordTransition(const Transition& transition) {
  breadcrumbExecutor.RecordLastState(*transition.Source);
  breadcrumbExecutor.RecordStateExited(*transition.Source, *transition.Destination);
}

void GameStateMachineInstaller::InstallBindings(Core::Container& container) {
  container.Bind<TaskFactory>();
  container.Bind<StateMachineTriggerModel>().As<IStateMachineTriggerModel, IStateMachineTriggerExecutor>();
  container.Bind<StateMachineBreadcrumbModel>()
      .As<IStateMachineBreadcrumbModel, IStateMachineBreadcrumbExecutor>();
  container.BindMethod<GameStateMachine>([this](Core::Container& owner) { return Instantiate(owner); })
      .Eager();
}

Core::Own<GameStateMachine> GameStateMachineInstaller::Instantiate(Core::Container& container) const {
  Flow::SerializableStateMachine config = flow->Load(Flow::CurrentNames<Serializable::FlowNames>());
  const std::vector<Flow::FlatState> records = Flow::FlattenStates(config);
  const auto factory = container.Create<GameStateFactory>();
  std::vector<Core::Own<IGameState>> states;
  for (const Flow::FlatState& state : records) states.push_back(factory->Create(*state.record));

  auto machine = container.Create<GameStateMachine>(states.front());
  Flow::ConnectStates(*machine, records, states, container);
  machine->SerializableStateMachine = std::move(config);
  container.Keep(machine);
  return machine;
}

void GameStateMachineMonoInstaller::Describe(Core::TypeTable<GameStateMachineMonoInstaller>& type) {
  type.Base<Component>().Field("serializableStateMachine",
                               &GameStateMachineMonoInstaller::serializableStateMachine);
}

void GameStateMachineMonoInstaller::InstallBindings(Core::Container& container) {
  container.Install<GameStateMachineInstaller>(serializableStateMachine);
}

}  // namespace Plinth::Orchestration::StateMachine
