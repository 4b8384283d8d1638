// Changes that the kit makes to a game's flow before it builds the machine. They work on a loaded copy.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plinth/flow/records.h"

namespace Qor::Slots::GameStates {

using Plinth::Flow::SerializableGameState;
using Plinth::Flow::SerializableSequence;
using Plinth::Flow::SerializableStateMachine;
using Plinth::Flow::SerializableStateTransition;

// A state record made in code.
SerializableGameState CreateStateAtRuntime(std::string stateName,
                                           std::shared_ptr<SerializableSequence> entrySequence,
                                           std::vector<SerializableStateTransition> stateTransitions,
                                           std::shared_ptr<SerializableSequence> exitSequence = nullptr);

// Appends a task, unless the sequence has it already. It is a root when `afterTaskId` is not there.
void AddNewRFKTask(SerializableSequence* sequence, const std::string& newTaskId,
                   const std::string& afterTaskId, const std::string& conditionId = "");
void UpdateAfterTaskId(SerializableSequence* sequence, const std::string& taskId,
                       const std::string& afterTaskId);

// Removes any state of the free-token feature and, when the feature is on, weaves it into the states
// LOADING, SPINNING and WIN_OUTRO. Doing so twice changes nothing more.
void PatchFreeTokens(SerializableStateMachine& machine, bool isEnabled);

}  // namespace Qor::Slots::GameStates
