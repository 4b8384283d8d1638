/*
 * Edits the records of a flow before a machine is built from them. PatchFreeTokens walks the
 * states, nested machines included, first removing what an earlier run may have left and then
 * adding the feature's state, transition and tasks. The task helpers find records by id but link
 * them by position in the sequence, so the order of the task list matters to them.
 */
#include "slots/game_states/flow_patches.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/text.h"
#include "plinth/logger/qor_log.h"
#include "slots/coin_pixie/constants.h"
#include "slots/game_states/names.h"

namespace Qor::Slots::GameStates {
namespace {

using Plinth::QorLog;
using Plinth::Flow::SerializableTask;

namespace CPXConstants = Features::CoinPixie::CPXConstants;

constexpr char kMissingPatchTarget[] = "Failed to find state {0} in state machine";

// Returns the position of the first task with this id, or -1. As an AfterTaskIndex, -1 makes the
// task a root.
std::int32_t IndexOfTaskRecord(const SerializableSequence& sequence, const std::string& id) {
  const auto found = std::ranges::find(sequence.tasks, id, &SerializableTask::Id);
  return found != sequence.tasks.end() ? static_cast<std::int32_t>(found - sequence.tasks.begin()) : -1;
}

// Erases at most one record, the first whose given field equals the feature's state name. The
// member pointer lets one function serve states, by Name, and transitions, by TargetStateName.
template <class Record>
void RemoveFirstFreeTokenRecord(std::vector<Record>& records, std::string Record::* name) {
  const auto found = std::ranges::find(records, CPXConstants::STATE_NAME, name);
  if (found != records.end()) records.erase(found);
}

SerializableGameState CreateFreeTokenState() {
  auto award = std::make_shared<SerializableSequence>(CPXConstants::ENTRY_SEQUENCE_ID);
  AddNewRFKTask(award.get(), CPXConstants::TOKEN_AWARD_TASK_ID,
                CPXConstants::MULTIPLIER_PIXIE_EXIT_BEFORE_TASK_ID, CPXConstants::TOKEN_AWARD_CONDITION_ID);
  return CreateStateAtRuntime(CPXConstants::STATE_NAME, award, {{"", "WIN_INTRO"}});
}

}  // namespace

SerializableGameState CreateStateAtRuntime(std::string stateName,
                                           std::shared_ptr<SerializableSequence> entrySequence,
                                           std::vector<SerializableStateTransition> stateTransitions,
                                           std::shared_ptr<SerializableSequence> exitSequence) {
  return {.Name = std::move(stateName),
          .onEntrySequence = std::move(entrySequence),
          .onExitSequence = std::move(exitSequence),
          .Transitions = std::move(stateTransitions)};
}

void AddNewRFKTask(SerializableSequence* sequence, const std::string& newTaskId,
                   const std::string& afterTaskId, const std::string& conditionId) {
  QorLog::LeaveBreadcrumbTrail();
  if (sequence == nullptr) return QorLog::LogError(kMissingPatchTarget, "");
  // A second run of the patch stops here, and the existing task keeps its predecessor and
  // condition.
  if (IndexOfTaskRecord(*sequence, newTaskId) >= 0) return;
  // Appended at the end, because other tasks hold positions in AfterTaskIndex and an insertion
  // further up would shift them.
  SerializableTask& task = sequence->tasks.emplace_back();
  task.Id = newTaskId;
  task.Condition.Id = conditionId;
  if (!afterTaskId.empty()) task.AfterTaskIndex = IndexOfTaskRecord(*sequence, afterTaskId);
}

void UpdateAfterTaskId(SerializableSequence* sequence, const std::string& taskId,
                       const std::string& afterTaskId) {
  QorLog::LeaveBreadcrumbTrail();
  if (sequence == nullptr) return QorLog::LogError(kMissingPatchTarget, "");
  const std::int32_t index = IndexOfTaskRecord(*sequence, taskId);
  if (index < 0) return QorLog::LogError(kMissingPatchTarget, taskId);
  // An empty id leaves the link as it was, while an unknown one gives -1 and makes the task a
  // root.
  if (!afterTaskId.empty())
    Core::At(sequence->tasks, index).AfterTaskIndex = IndexOfTaskRecord(*sequence, afterTaskId);
}

void PatchFreeTokens(SerializableStateMachine& machine, bool isEnabled) {
  std::vector<SerializableGameState>& states = machine.States;
  // Done before the loop, since erasing would invalidate its iterator, and done even when the
  // feature is off.
  RemoveFirstFreeTokenRecord(states, &SerializableGameState::Name);
  for (auto state = states.begin(); state != states.end(); ++state) {
    // Comes before the isEnabled check, so that nested machines are cleared too when the feature
    // is off.
    if (state->innerStateMachine) PatchFreeTokens(*state->innerStateMachine, isEnabled);
    if (!isEnabled) continue;

    SerializableSequence* entry = state->onEntrySequence.get();
    if (Core::EqualsIgnoreCase(state->Name, GameStateName::SPINNING)) {
      // The old transition goes first, so that a repeated patch leaves one and not two.
      RemoveFirstFreeTokenRecord(state->Transitions, &SerializableStateTransition::TargetStateName);
      state->Transitions.emplace_back("", CPXConstants::STATE_NAME,
                                      CPXConstants::SPIN_RESULT_HAS_CPX_CONDITION_ID);
      // The insertion may move the states, so the iterator is taken anew. It points at the new
      // state, which the loop then steps over: with SPINNING at 1, the new state lands at 2 and
      // the next one visited is 3.
      state = states.insert(state + 1, CreateFreeTokenState());
    } else if (Core::EqualsIgnoreCase(state->Name, GameStateName::LOADING)) {
      AddNewRFKTask(entry, "SetupCoinPixieTask", "MathModelInitRequest", "IsCoinPixieNeedToBeTrigger");
    } else if (Core::EqualsIgnoreCase(state->Name, "WIN_OUTRO")) {
      AddNewRFKTask(entry, "UpdateMultiplierWinAmountTask", "ShowTotalWinAmount");
      // Puts the new task between two existing ones. With ShowTotalWinAmount at 0 and
      // DispatchGameSessionCompleted at 1, the new task lands at 2 with AfterTaskIndex 0, and the
      // dispatch now gets 2, so they run as 0, 2, 1.
      UpdateAfterTaskId(entry, "DispatchGameSessionCompleted", "UpdateMultiplierWinAmountTask");
    }
  }
}

}  // namespace Qor::Slots::GameStates
