/*
 * Implements the states that a flow enters and leaves. Sequence states run tasks on entry and
 * exit, while WinPresentationState hands its work to a scheduler and listens for its completion as
 * long as it is current.
 */
#include "slots/game_states/states.h"

#include "slots/logging/log.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots::GameStates {

void SequenceStateWithoutEnum::OnEntry() {
  Log::DEBUG("<color=red>[STATE ENTER]</color>  <color=green>{0}</color>", Name);
  BasicSequenceState::OnEntry();
}

void SequenceStateWithoutEnum::OnExit() {
  Log::DEBUG("<color=red>[STATE EXIT]</color>  <color=green>{0}</color>", Name);
  BasicSequenceState::OnExit();
}

void SequenceStateWithoutEnum::Abort() {
  OnEntrySequence().Abort();
  OnExitSequence().Abort();
}

void SequenceStateWithoutEnum::Dispose() {
  // Cleared first, so that nothing the sequences do while being disposed can fire a transition.
  TriggerFired.Clear();
  OnEntrySequence().Dispose();
  OnExitSequence().Dispose();
  Retire();
}

NotEnoughCoinsState::NotEnoughCoinsState(Core::Container& container) {
  Name = GameStateName::NOT_ENOUGH_COINS;
  const auto& tasks = Plinth::Flow::CurrentNames<SerializableConfig::KitFlowNames>().tasks;
  for (const char* task : {"DisableAutoSpin", "NotifyNotEnoughCoins", "NotifyPlaceWagerAtempt"}) {
    OnEntrySequence().AddTask(container.Create(tasks.GetTaskType(task).Recipe).As<Sequences::ITask>());
  }
  SetEventForOnEntryCompleteSequence(GameFlowEvent::NOT_ENOUGH_COINS_COMPLETED);
}

void WinPresentationState::OnEntry() {
  Log::DEBUG("FSM Entry : Win Presentation state");
  // Subscribed before Execute, so that a scheduler that completes at once is still heard.
  winScheduler.OnComplete.Add(this, &WinPresentationState::OnPresented);
  winScheduler.Execute();
}

void WinPresentationState::OnExit() {
  // Without the removal, the next entry would add a second handler.
  winScheduler.OnComplete.Remove(this, &WinPresentationState::OnPresented);
}

}  // namespace Qor::Slots::GameStates
