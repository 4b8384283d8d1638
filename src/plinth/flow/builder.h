// Turns loaded flow records into live sequences and transitions.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/container.h"
#include "plinth/flow/delegate_tasks.h"
#include "plinth/flow/records.h"
#include "plinth/flow/task_graph.h"

namespace Plinth::Flow {

class SequenceInvalidException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Fills one empty sequence from its record. Tasks and conditions are made by the container, with their
// parameters as extra arguments.
class SerializableSequenceStateConfigInjector {
 public:
  SerializableSequenceStateConfigInjector(IConditionalSequence& sequence,
                                          std::shared_ptr<const SerializableSequence> serializableSequence,
                                          Core::Container& container, ITaskFactory& taskFactory);

  IConditionalSequence& InjectSequenceConfigOnSequence();

 private:
  Core::Own<ITask> InstantiateTask(const SerializableTask& record);

  IConditionalSequence& sequence;
  std::shared_ptr<const SerializableSequence> serializableSequence;
  Core::Container& container;
  ITaskFactory& taskFactory;
};

// Empty for a record without a condition.
Core::Own<ICondition> InstantiateCondition(const SerializableCondition& record, Core::Container& container);

// Checks that the state has a way out, and fills its two sequences. `errorPrefix` ends in "state ".
void FillState(const SerializableGameState& record, IConditionalSequence& entry, IConditionalSequence& exit,
               Core::Container& container, ITaskFactory& taskFactory, const std::string& errorPrefix);

// A state of a machine, in the order of creation: each comes before the states of its inner machine.
struct FlatState {
  const SerializableGameState* record;
  // Where its parent stands in the same list; negative at the top level.
  int parent;
};

// Throws when there is no state.
std::vector<FlatState> FlattenStates(const SerializableStateMachine& machine);
// The first state of that name; throws when there is none.
std::size_t IndexOfState(const std::vector<FlatState>& states, const std::string& name);

// Configures a machine in which each state is its own trigger. `states` holds the state made of each record.
template <class Machine, class State>
void ConnectStates(Machine& machine, const std::vector<FlatState>& records, const std::vector<State>& states,
                   Core::Container& container) {
  for (std::size_t index = 0; index < records.size(); ++index) {
    const auto configuration = machine.Configure(states[index]);
    if (records[index].parent >= 0) configuration.SubstateOf(states[records[index].parent]);
    for (const SerializableStateTransition& transition : records[index].record->Transitions) {
      const State& destination = states[IndexOfState(records, transition.TargetStateName)];
      if (const Core::Own<ICondition> guard = InstantiateCondition(transition.Condition, container)) {
        configuration.PermitIf(states[index], destination, {&machine, [guard] { return guard->isMet(); }});
      } else {
        configuration.Permit(states[index], destination);
      }
    }
  }
}

}  // namespace Plinth::Flow
