// A state machine built from an authored flow, for games outside the slot kit. Unlike the kit's, it waits
// for a state's exit sequence before it moves on.
#pragma once

#include <string>
#include <vector>

#include "core/state_machine.h"
#include "engine/scene/context.h"
#include "plinth/flow/notation.h"
#include "plinth/orchestration/state_models.h"
#include "plinth/orchestration/task_factory.h"
#include "plinth/orchestration/task_sequence.h"

namespace Plinth::Orchestration::StateMachine {

// A flow over the framework's tasks and conditions.
class AppFlow final : public Flow::FlowAsset {};

// A state that runs one sequence when it is entered and another when it is left.
class GameStateSequence final : public Core::Object, public IGameState {
 public:
  void OnEntry() override;
  void OnExit() override;
  TaskList GetRunningTasks() const override { return CurrentSequence().GetRunningTasks(); }
  TaskList GetExecutedTasks() const override { return CurrentSequence().GetExecutedTasks(); }
  void Abort();
  void Dispose() override { Retire(); }

  ConditionalTaskSequence& OnEntrySequence() const { return *onEntrySequence; }
  ConditionalTaskSequence& OnExitSequence() const { return *onExitSequence; }

  Core::Ref<StateMachineTriggerModel> TriggerModel;

 private:
  void OnEntryCompleted();
  void OnExitCompleted();
  void OnRetire() override;
  ConditionalTaskSequence& CurrentSequence() const { return isOnEntry ? *onEntrySequence : *onExitSequence; }

  Core::Own<ConditionalTaskSequence> onEntrySequence = Core::Make<ConditionalTaskSequence>();
  Core::Own<ConditionalTaskSequence> onExitSequence = Core::Make<ConditionalTaskSequence>();
  bool isOnEntry = false;
};

class GameStateFactory final : public Core::Object {
 public:
  GameStateFactory(Core::Container& container, TaskFactory& factory, StateMachineTriggerModel& triggerModel)
      : container(container), factory(factory), triggerModel(triggerModel) {}

  Core::Own<GameStateSequence> Create(const std::string& name, bool transitionOnSequenceCompleted);
  // Throws for a record without a sound way out, or with an invalid sequence.
  Core::Own<GameStateSequence> Create(const Flow::SerializableGameState& record);

 private:
  Core::Container& container;
  TaskFactory& factory;
  StateMachineTriggerModel& triggerModel;
};

// Each state is its own trigger, fired when it has finished leaving; the guards pick the next state.
class GameStateMachine final : public Core::Object,
                               public Core::StateMachine<Core::Ref<IGameState>, Core::Ref<IGameState>>,
                               public Core::IInitializable,
                               public Core::IDisposable {
 public:
  GameStateMachine(Core::Ref<IGameState> initialState, StateMachineTriggerModel& triggerModel,
                   IStateMachineBreadcrumbExecutor& breadcrumbExecutor);

  // Enters the initial state.
  void Initialize() override { State()->OnEntry(); }
  // Takes the state over; call it once for each.
  Configuration Configure(const Core::Own<IGameState>& state);
  void Dispose() override;

  Flow::SerializableStateMachine SerializableStateMachine;

 private:
  void OnTriggerFired(IGameState& state);
  void OnTriggerRequested();
  void StartStateExit(IGameState& state);
  void OnStateExited(IGameState& state);
  void RecordTransition(const Transition& transition);

  StateMachineTriggerModel& triggerModel;
  IStateMachineBreadcrumbExecutor& breadcrumbExecutor;
  std::vector<Core::Own<IGameState>> states;
};

// Binds the machine of one flow, which starts with the container.
class GameStateMachineInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit GameStateMachineInstaller(Core::Own<AppFlow> flow) : flow(std::move(flow)) {}

  void InstallBindings(Core::Container& container) override;

 private:
  Core::Own<GameStateMachine> Instantiate(Core::Container& container) const;

  Core::Own<AppFlow> flow;
};

class GameStateMachineMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<GameStateMachineMonoInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  Core::Own<AppFlow> serializableStateMachine;
};

}  // namespace Plinth::Orchestration::StateMachine
