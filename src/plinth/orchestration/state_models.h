// What a game-state machine remembers, and the conditions that ask about it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/container.h"
#include "plinth/orchestration/task.h"

namespace Plinth::Orchestration {
namespace StateMachine {

class IGameState : public Core::IDisposable {
 public:
  virtual void OnEntry() = 0;
  virtual void OnExit() = 0;
  // Of the entry sequence from OnEntry to OnExit, and otherwise of the exit sequence.
  virtual TaskList GetRunningTasks() const = 0;
  virtual TaskList GetExecutedTasks() const = 0;

  std::string Name;
  // When false, the state waits after its entry sequence until a transition is requested.
  bool TransitionOnSequenceCompleted = true;
  // Raised when the entry sequence, and the exit sequence, has completed.
  Core::Event<IGameState&> TriggerFired;
  Core::Event<IGameState&> StateExited;
};

class IStateMachineBreadcrumbModel {
 public:
  virtual ~IStateMachineBreadcrumbModel() = default;
  // The state that was left last.
  virtual std::optional<std::string> LastState() const = 0;
  // The state that going back would lead to.
  virtual std::optional<std::string> PreviousState() const = 0;
};

class IStateMachineBreadcrumbExecutor {
 public:
  virtual ~IStateMachineBreadcrumbExecutor() = default;
  virtual void RecordLastState(IGameState& lastState) = 0;
  virtual void RecordStateExited(IGameState& source, IGameState& destination) = 0;
};

class IStateMachineTriggerModel {
 public:
  virtual ~IStateMachineTriggerModel() = default;
  bool IsTriggerRequested() const { return RequestedTrigger.has_value(); }

  // Cleared when the next state is entered.
  std::optional<std::string> RequestedTrigger;
  Core::Event<std::string> TriggerRequested;
};

class IStateMachineTriggerExecutor {
 public:
  virtual ~IStateMachineTriggerExecutor() = default;
  // A state whose entry sequence still runs leaves when that has completed.
  virtual void RequestTransition(const std::string& trigger) = 0;
};

class StateMachineBreadcrumbModel final : public Core::Object,
                                          public IStateMachineBreadcrumbModel,
                                          public IStateMachineBreadcrumbExecutor {
 public:
  std::optional<std::string> LastState() const override { return lastStateName; }
  std::optional<std::string> PreviousState() const override;
  void RecordLastState(IGameState& lastState) override { lastStateName = lastState.Name; }
  void RecordStateExited(IGameState& source, IGameState& destination) override;

 private:
  std::optional<std::string> lastStateName;
  std::vector<std::string> previousStates;
};

class StateMachineTriggerModel final : public Core::Object,
                                       public IStateMachineTriggerModel,
                                       public IStateMachineTriggerExecutor {
 public:
  void RequestTransition(const std::string& trigger) override;
  void CacheStatePendingTransition(IGameState& state) { StateWaitingForTrigger = state; }
  void Clear();

  Core::Ref<IGameState> StateWaitingForTrigger;
};

}  // namespace StateMachine

class IsComingFromState final : public AbstractCondition {
 public:
  IsComingFromState(StateMachine::IStateMachineBreadcrumbModel& breadcrumbModel, std::string lastStateName)
      : breadcrumbModel(breadcrumbModel), lastStateName(std::move(lastStateName)) {}

  bool isMet() override { return breadcrumbModel.LastState() == lastStateName; }

 private:
  StateMachine::IStateMachineBreadcrumbModel& breadcrumbModel;
  std::string lastStateName;
};

class IsPreviousState final : public AbstractCondition {
 public:
  IsPreviousState(StateMachine::IStateMachineBreadcrumbModel& breadcrumbModel, std::string previousStateName)
      : breadcrumbModel(breadcrumbModel), previousStateName(std::move(previousStateName)) {}

  bool isMet() override { return breadcrumbModel.PreviousState() == previousStateName; }

 private:
  StateMachine::IStateMachineBreadcrumbModel& breadcrumbModel;
  std::string previousStateName;
};

class IsTriggerRequested final : public AbstractCondition {
 public:
  IsTriggerRequested(StateMachine::IStateMachineTriggerModel& provider, std::string triggerId)
      : provider(provider), triggerId(std::move(triggerId)) {}

  bool isMet() override { return provider.RequestedTrigger == triggerId; }

 private:
  StateMachine::IStateMachineTriggerModel& provider;
  std::string triggerId;
};

}  // namespace Plinth::Orchestration
