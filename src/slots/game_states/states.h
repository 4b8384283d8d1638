#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/container.h"
#include "slots/game_states/names.h"
#include "slots/sequences/task_sequence.h"
#include "slots/win_presentation/scheduler.h"

namespace Qor::Slots::GameStates {

// What the states of both machines have.
class IFlowState {
 public:
  virtual ~IFlowState() = default;

  virtual void OnEntry() = 0;
  virtual void OnExit() = 0;

  // For debugging tools.
  virtual Sequences::TaskList GetRunningTasks() const = 0;
  virtual Sequences::TaskList GetExecutedTasks() const = 0;
  virtual std::vector<Core::Ref<Core::Object>> GetAllTaskSequences() const = 0;

  std::string Name;
};

// A state of GameFlowFSMWithoutEnum, whose triggers are states too.
class IGameStateWithoutEnum : public IFlowState, public Core::IDisposable {
 public:
  virtual void Abort() = 0;

  Core::Event<Core::Ref<IGameStateWithoutEnum>> TriggerFired;
};

// A state of GameFlowFSM.
class IGameState : public IFlowState {
 public:
  Core::Event<GameFlowEvent> TriggerFired;
};

// Runs one sequence on entry, and fires its trigger when that completes. It runs another on exit, which
// nothing waits for: the next state starts beside it.
template <class Interface, class Trigger>
class BasicSequenceState : public Core::Object, public Interface {
 public:
  void OnEntry() override {
    isOnEntry = true;
    onEntrySequence->Completed.Add(this, &BasicSequenceState::OnEntryCompleted);
    onEntrySequence->Execute();
  }
  void OnExit() override {
    isOnEntry = false;
    onExitSequence->Execute();
  }

  Sequences::TaskList GetRunningTasks() const override { return CurrentSequence().GetRunningTasks(); }
  Sequences::TaskList GetExecutedTasks() const override { return CurrentSequence().GetExecutedTasks(); }
  std::vector<Core::Ref<Core::Object>> GetAllTaskSequences() const override {
    return {onEntrySequence, onExitSequence};
  }

  Sequences::ConditionalTaskSequence& OnEntrySequence() const { return *onEntrySequence; }
  Sequences::ConditionalTaskSequence& OnExitSequence() const { return *onExitSequence; }
  void SetEventForOnEntryCompleteSequence(Trigger trigger) { onEntryCompleteEvent = trigger; }

 protected:
  void OnRetire() override {
    onEntrySequence->Retire();
    onExitSequence->Retire();
  }

 private:
  void OnEntryCompleted() {
    onEntrySequence->Completed.Remove(this, &BasicSequenceState::OnEntryCompleted);
    if (onEntryCompleteEvent) this->TriggerFired.Raise(*onEntryCompleteEvent);
  }
  Sequences::ConditionalTaskSequence& CurrentSequence() const {
    return isOnEntry ? *onEntrySequence : *onExitSequence;
  }

  Core::Own<Sequences::ConditionalTaskSequence> onEntrySequence =
      Core::Make<Sequences::ConditionalTaskSequence>();
  Core::Own<Sequences::ConditionalTaskSequence> onExitSequence =
      Core::Make<Sequences::ConditionalTaskSequence>();
  std::optional<Trigger> onEntryCompleteEvent;
  bool isOnEntry = false;
};

class SequenceStateWithoutEnum final
    : public BasicSequenceState<IGameStateWithoutEnum, Core::Ref<IGameStateWithoutEnum>> {
 public:
  void OnEntry() override;
  void OnExit() override;
  void Abort() override;
  void Dispose() override;
};

class SequenceState : public BasicSequenceState<IGameState, GameFlowEvent> {};

// Cancels autoplay and tells the app that the player could not afford the bet.
class NotEnoughCoinsState final : public SequenceState {
 public:
  explicit NotEnoughCoinsState(Core::Container& container);
};

// Leaves the work to the win presentation scheduler. Whoever creates it gives it its name.
class WinPresentationState final : public Core::Object, public IGameState {
 public:
  explicit WinPresentationState(WinPresentation::System::IWinPresentationScheduler& winScheduler)
      : winScheduler(winScheduler) {}

  void OnEntry() override;
  void OnExit() override;

  Sequences::TaskList GetRunningTasks() const override { return winScheduler.GetRunningTasks(); }
  Sequences::TaskList GetExecutedTasks() const override { return winScheduler.GetExecutedTasks(); }
  std::vector<Core::Ref<Core::Object>> GetAllTaskSequences() const override {
    return winScheduler.GetAllTaskSequences();
  }

 private:
  void OnPresented() { TriggerFired.Raise(GameFlowEvent::WIN_PRESENTATION_COMPLETED); }

  WinPresentation::System::IWinPresentationScheduler& winScheduler;
};

}  // namespace Qor::Slots::GameStates
