/*
 * Builds live tasks, conditions and sequences out of loaded flow records. FillState checks a
 * state's transitions, then runs an injector on its entry and exit sequences; the injector makes
 * the tasks of a record, links them by index and starts another injector for a nested sequence.
 * FlattenStates and IndexOfState lay nested machines out as one list, whose positions
 * ConnectStates uses to find parents and destinations. That list points into the records, so they
 * must outlive it.
 */
#include "plinth/flow/builder.h"

#include "core/format.h"
#include "core/numbers.h"
#include "core/runtime.h"

namespace Plinth::Flow {
namespace {

constexpr std::string_view kTaskCountMismatch =
    "Task '{0}' has parameters count mismatch (values count is {1}, expected count is {2})";
constexpr std::string_view kConditionCountMismatch =
    "Condition '{0}' has parameters count mismatch (values count is {1}, expected count is {2})";

// The declared parameters decide how many arguments are passed, not the values. A mismatch is
// logged and creation goes on: with three parameters and two values, the third argument is made
// from an empty value.
Core::Own<Core::Object> CreateWithParameters(const Declaration& type, const std::vector<Core::Value>& values,
                                             std::string_view mismatchText, Core::Container& container) {
  const std::size_t expected = type.Parameters.size();
  if (expected > 0 && values.size() != expected) {
    Core::LogError(Core::Format(mismatchText, Core::ShortName(*type.Type), values.size(), expected));
  }
  Core::Arguments arguments;
  for (std::size_t index = 0; index < expected; ++index) {
    arguments.push_back(
        type.Parameters[index].ToArgument(index < values.size() ? values[index] : Core::Value()));
  }
  return container.Create(type.Recipe, std::move(arguments));
}

void AppendFlatStates(const SerializableStateMachine& machine, int parent, std::vector<FlatState>& states) {
  for (const SerializableGameState& state : machine.States) {
    states.push_back({&state, parent});
    // The state just added is last in the list, so its index is the parent of the inner states; it
    // is taken before the recursion adds more. A state A holding B and C, followed by D, gives the
    // parents -1, 0, 0, -1.
    if (state.innerStateMachine) AppendFlatStates(*state.innerStateMachine, Core::Count(states) - 1, states);
  }
}

}  // namespace

SerializableSequenceStateConfigInjector::SerializableSequenceStateConfigInjector(
    IConditionalSequence& sequence, std::shared_ptr<const SerializableSequence> serializableSequence,
    Core::Container& container, ITaskFactory& taskFactory)
    : sequence(sequence),
      serializableSequence(std::move(serializableSequence)),
      container(container),
      taskFactory(taskFactory) {
  // The bare name would mean the parameter here, which has already been moved from, so the member
  // is reached through `this`.
  sequence.Id = this->serializableSequence->id;
}

IConditionalSequence& SerializableSequenceStateConfigInjector::InjectSequenceConfigOnSequence() {
  if (!serializableSequence->IsValid()) {
    throw SequenceInvalidException("The sequence with name: " + sequence.Id + " is invalid. Check inspector");
  }
  sequence.SerializableSequence = serializableSequence;
  const std::vector<SerializableTask>& records = serializableSequence->tasks;
  // All tasks are made before the first is added, so that AfterTaskIndex can refer to any record,
  // even a later one.
  std::vector<Core::Own<ITask>> tasks;
  for (const SerializableTask& record : records) tasks.push_back(InstantiateTask(record));

  for (std::size_t index = 0; index < records.size(); ++index) {
    const SerializableTask& record = records[index];
    const Core::Own<ITask> after = record.HasAfterTask() ? Core::At(tasks, record.AfterTaskIndex) : nullptr;
    if (Core::Own<ICondition> condition = InstantiateCondition(record.Condition, container)) {
      sequence.AddTask(tasks[index], after, std::move(condition));
    } else {
      sequence.AddTask(tasks[index], after);
    }
  }
  return sequence;
}

Core::Own<ITask> SerializableSequenceStateConfigInjector::InstantiateTask(const SerializableTask& record) {
  if (record.IsTaskSequence()) {
    // The nested sequence is filled completely before the outer one gets it as a single task.
    const Core::Own<IConditionalSequence> nested = sequence.CreateNested();
    SerializableSequenceStateConfigInjector(*nested, record.IdSequence, container, taskFactory)
        .InjectSequenceConfigOnSequence();
    return nested.As<ITask>();
  }
  const Declaration& type = record.GetRealTaskType();
  if (!type.IsDelegate())
    return CreateWithParameters(type, record.Parameters, kTaskCountMismatch, container).As<ITask>();

  const CallableType abort = record.HasTaskAbortDelegate() ? record.GetRealAbortTaskType().Delegate : nullptr;
  // A null Delegate marks a type that is not a delegate. It has to be refused here, because the
  // factory takes a null abort to mean that there is none.
  if (record.HasTaskAbortDelegate() && abort == nullptr) {
    throw SequenceInvalidException(record.AbortTaskId + " is not a delegate type");
  }
  return type.IsAsync ? taskFactory.CreateExecuteAsyncTask(type.Delegate, abort)
                      : taskFactory.CreateExecuteSyncTask(type.Delegate, abort);
}

Core::Own<ICondition> InstantiateCondition(const SerializableCondition& record, Core::Container& container) {
  if (!record.HasCondition()) return nullptr;
  const Declaration& type = record.GetRealType();
  if (!type.IsComposed) {
    return CreateWithParameters(type, record.Parameters, kConditionCountMismatch, container).As<ICondition>();
  }
  ConditionList operands;
  for (const SerializableCondition& operand : record.SubConditions) {
    // Operands without a condition are dropped, so the list can end up shorter than SubConditions,
    // or empty. The and/or kinds take the list as it is; the other kind takes the first operand
    // alone and cannot do without one.
    if (operand.HasCondition()) operands.push_back(InstantiateCondition(operand, container));
  }
  if (record.IsComposedAndOr())
    return container.Create(type.Recipe, {Core::Argument(operands)}).As<ICondition>();
  if (operands.empty()) throw SequenceInvalidException("The condition " + record.Id + " has no operand");
  return container.Create(type.Recipe, {Core::Argument(operands.front())}).As<ICondition>();
}

void FillState(const SerializableGameState& record, IConditionalSequence& entry, IConditionalSequence& exit,
               Core::Container& container, ITaskFactory& taskFactory, const std::string& errorPrefix) {
  // Both checks come before any filling, so a state that fails them leaves its two sequences
  // untouched.
  if (!record.HasTransitions()) {
    throw std::runtime_error(errorPrefix + record.Name + " does not have any transition out.");
  }
  if (!record.AllTransitionsHaveConditions()) {
    throw std::runtime_error(errorPrefix + record.Name +
                             " have some transitions without conditions, if a state has more than one "
                             "transition all of them need conditions");
  }
  const auto fill = [&](IConditionalSequence& sequence, const std::shared_ptr<SerializableSequence>& from) {
    if (!from) return;
    SerializableSequenceStateConfigInjector(sequence, from, container, taskFactory)
        .InjectSequenceConfigOnSequence();
  };
  fill(entry, record.onEntrySequence);
  fill(exit, record.onExitSequence);
}

std::vector<FlatState> FlattenStates(const SerializableStateMachine& machine) {
  std::vector<FlatState> states;
  AppendFlatStates(machine, -1, states);
  if (states.empty()) throw std::runtime_error("The state machine " + machine.name + " has no states");
  return states;
}

std::size_t IndexOfState(const std::vector<FlatState>& states, const std::string& name) {
  for (std::size_t index = 0; index < states.size(); ++index) {
    // The match is exact, including case. ConnectStates uses the index for its list of live states
    // too, so both lists must have the same order.
    if (states[index].record->Name == name) return index;
  }
  throw std::runtime_error("A transition leads to " + name + ", which is not a state");
}

}  // namespace Plinth::Flow
