/*
 * Moves flow records between their stored and their loaded form. Stored records hold ids, argument
 * texts and a flat list of subconditions; loaded ones also have a declaration from the registry,
 * typed values and a tree of conditions. Load copies a sequence or a machine and calls OnAfterLoad
 * on the tasks and conditions in the copy, while OnBeforeStore goes the other way for one record.
 * Both begin with Resolve, because the argument conversions read the declaration it finds.
 */
#include "plinth/flow/records.h"

#include <algorithm>
#include <stdexcept>

#include "core/numbers.h"

namespace Plinth::Flow {
namespace {

const Registry& RequireRegistry(const Registry* registry) {
  // The registry is null until Resolve has run.
  if (registry == nullptr) throw std::logic_error("A flow record was used before it was loaded");
  return *registry;
}

}  // namespace

std::string BaseSerializableSequenceElement::GetDescription() const {
  return declaration != nullptr ? declaration->Description : "";
}

const std::vector<Parameter>& BaseSerializableSequenceElement::DeclaredParameters() const {
  // The result is a reference, so a record without a declaration needs an empty list that outlives
  // the call.
  static const std::vector<Parameter> kNone;
  return declaration != nullptr ? declaration->Parameters : kNone;
}

std::vector<const Core::TypeInfo*> BaseSerializableSequenceElement::GetParameterTypes() const {
  std::vector<const Core::TypeInfo*> types;
  for (const Parameter& parameter : DeclaredParameters()) types.push_back(parameter.Type);
  return types;
}

std::vector<std::string> BaseSerializableSequenceElement::GetParameterNames() const {
  std::vector<std::string> names;
  for (const Parameter& parameter : DeclaredParameters()) names.push_back(parameter.Name);
  return names;
}

bool BaseSerializableSequenceElement::HasParameterAtIndex(std::size_t index,
                                                          const Core::TypeInfo& type) const {
  // Accepts looks only at the type, so a nameless parameter will do. An index past the end gives
  // false.
  return index < Parameters.size() && Parameter{.Type = &type}.Accepts(Parameters[index]);
}

void BaseSerializableSequenceElement::SerializeParameters() {
  SerializedParameters.clear();
  const std::vector<Parameter>& declared = DeclaredParameters();
  for (std::size_t index = 0; index < declared.size() && index < Parameters.size(); ++index) {
    // Texts belong to parameters by position alone, so leaving out a null in the middle would
    // shift those behind it. The values {1, null, 3} are stored as {"1"}, and on loading the
    // second and third take their defaults.
    if (!Parameters[index].HasValue()) return;
    SerializedParameters.push_back(declared[index].Encode(Parameters[index]));
  }
}

// Gives one value for each declared parameter: missing texts yield defaults, surplus ones are
// ignored.
void BaseSerializableSequenceElement::DeserializeParameters() {
  if (!HasParameters()) return;
  Parameters.clear();
  for (const Parameter& parameter : DeclaredParameters()) {
    // The number of values so far is the position of the current parameter.
    const std::size_t index = Parameters.size();
    const bool isStored = index < SerializedParameters.size();
    Parameters.push_back(isStored ? parameter.Decode(SerializedParameters[index]) : parameter.Default());
  }
}

void SerializableConditionVO::Describe(Core::TypeTable<SerializableConditionVO>& type) {
  type.Field("reference", &SerializableConditionVO::reference)
      .Field("parentReference", &SerializableConditionVO::parentReference)
      .Field("id", &SerializableConditionVO::id)
      .Field("group", &SerializableConditionVO::group)
      .Field("serializedParams", &SerializableConditionVO::serializedParams);
}

// SubConditions is not a field here: the tree is stored only through its flattened list, which
// OnBeforeStore has to bring up to date.
void SerializableCondition::Describe(Core::TypeTable<SerializableCondition>& type) {
  type.Field("Id", &SerializableCondition::Id)
      .Field("Group", &SerializableCondition::Group)
      .Field("SerializedParameters", &SerializableCondition::SerializedParameters)
      .Field("SerializedSubconditions", &SerializableCondition::SerializedSubconditions);
}

void SerializableCondition::Resolve(const Registry& names) {
  // The record keeps this pointer, so the registry must outlive it.
  registry = &names;
  declaration = names.conditions.Find(Id, Group);
}

void SerializableCondition::OnAfterLoad(const Registry& names) {
  Resolve(names);
  DeserializeParameters();
  // Parent number 0 stands for this condition itself.
  if (IsComposed()) DeserializeSubconditions(0, SerializedSubconditions);
}

void SerializableCondition::OnBeforeStore(const Registry& names) {
  Resolve(names);
  SerializeParameters();
  if (!IsComposed()) return;
  // The flattening appends, so without this a second store would hold each operand twice.
  SerializedSubconditions.clear();
  SerializeSubconditions(0, SerializedSubconditions);
}

// Lists the tree depth first, each node with its own number and its parent's. And(A, Not(B)) gives
// A as (1, 0), Not as (2, 0) and B as (3, 2). A parent always precedes its children, and loading
// relies on that.
void SerializableCondition::SerializeSubconditions(std::int32_t reference,
                                                   std::vector<SerializableConditionVO>& flattened) {
  for (SerializableCondition& child : SubConditions) {
    // Operands without a condition are left out and take no number.
    if (!child.HasCondition()) continue;
    child.Resolve(*registry);
    child.SerializeParameters();
    // The list is shared by the whole recursion, so its length gives numbers that are unique in
    // the tree, starting at 1.
    const std::int32_t number = Core::Count(flattened) + 1;
    flattened.push_back({number, reference, child.Id, child.Group, child.SerializedParameters});
    if (child.IsComposed()) child.SerializeSubconditions(number, flattened);
  }
}

// Picks out the nodes whose parent is `reference` and lets each composed one collect its own. For
// the list (1, 0), (2, 0), (3, 2), the top call takes the first two, and the second of these finds
// the third.
void SerializableCondition::DeserializeSubconditions(std::int32_t reference,
                                                     std::span<const SerializableConditionVO> flattened) {
  SubConditions.clear();
  for (std::size_t position = 0; position < flattened.size(); ++position) {
    const SerializableConditionVO& node = flattened[position];
    if (node.parentReference != reference) continue;
    SerializableCondition& child = SubConditions.emplace_back();
    child.Id = node.id;
    child.Group = node.group;
    child.SerializedParameters = node.serializedParams;
    child.Resolve(*registry);
    child.DeserializeParameters();
    // Children come after their parent, so only the rest of the list is searched. It gets shorter
    // with each level, which also ends the recursion for a malformed list.
    if (child.IsComposed()) child.DeserializeSubconditions(node.reference, flattened.subspan(position + 1));
  }
}

const Declaration& SerializableCondition::GetRealType() const {
  return RequireRegistry(registry).conditions.GetConditionType(Id, Group);
}

// Counts descendants at all depths: And(A, Not(B)) has 3.
std::int32_t SerializableCondition::GetConditionChildrenCount() const {
  if (!IsComposed()) return 0;
  std::int32_t count = 0;
  for (const SerializableCondition& child : SubConditions) count += 1 + child.GetConditionChildrenCount();
  return count;
}

// Indices start at 1 and run depth first, each child before its own descendants. In And(A,
// Not(B)), index 3 passes A and becomes 2, then passes Not and becomes 1, which lies within Not's
// one descendant, so the call there returns B. Zero or an index beyond the last gives null.
const SerializableCondition* SerializableCondition::GetConditionChildAtIndex(std::int32_t index) const {
  for (const SerializableCondition& child : SubConditions) {
    if (--index == 0) return &child;
    const std::int32_t descendants = child.GetConditionChildrenCount();
    if (index <= descendants) return child.GetConditionChildAtIndex(index);
    // Skips the whole subtree; the child itself was counted by the decrement above.
    index -= descendants;
  }
  return nullptr;
}

void SerializableTask::Describe(Core::TypeTable<SerializableTask>& type) {
  type.Field("Id", &SerializableTask::Id)
      .Field("Group", &SerializableTask::Group)
      .Field("SerializedParameters", &SerializableTask::SerializedParameters)
      .Field("IdSequence", &SerializableTask::IdSequence)
      .Field("AfterTaskIndex", &SerializableTask::AfterTaskIndex)
      .Field("AbortTaskId", &SerializableTask::AbortTaskId)
      .Field("DeletedAfterTaskName", &SerializableTask::DeletedAfterTaskName)
      .Field("Condition", &SerializableTask::Condition);
}

void SerializableTask::Resolve(const Registry& names) {
  registry = &names;
  // A nested sequence is not a declared task, so it has no declaration and no declared parameters.
  declaration = IsTaskSequence() ? nullptr : names.tasks.Find(Id, Group);
}

void SerializableTask::OnAfterLoad(const Registry& names) {
  Resolve(names);
  DeserializeParameters();
  Condition.OnAfterLoad(names);
  // Replaces the pointer with a loaded copy, so the stored sequence, which the copied task still
  // shared, stays as it was.
  if (IsTaskSequence()) IdSequence = IdSequence->Load(names);
}

void SerializableTask::OnBeforeStore(const Registry& names) {
  Resolve(names);
  SerializeParameters();
  Condition.OnBeforeStore(names);
}

const std::string& SerializableTask::GetLabelId() const {
  return IsTaskSequence() ? IdSequence->id : Id;
}

bool SerializableTask::IsAbortTaskValid() const {
  if (IsTaskSequence() || !HasTaskAbortDelegate()) return true;
  // A record that was never resolved counts as invalid here instead of throwing. The abort task is
  // looked up in the task's own group.
  return registry != nullptr && registry->tasks.ContainsTask(AbortTaskId, Group);
}

bool SerializableTask::IsValid() const {
  // A task whose predecessor was deleted is invalid even if all its names are known.
  return IsTaskIdValid() && IsAbortTaskValid() && Condition.IsConditionValid() && !HadAnAfterTask();
}

const Declaration& SerializableTask::GetRealTaskType() const {
  return RequireRegistry(registry).tasks.GetTaskType(Id, Group);
}

const Declaration& SerializableTask::GetRealAbortTaskType() const {
  return RequireRegistry(registry).tasks.GetTaskType(AbortTaskId, Group);
}

void SerializableSequence::Describe(Core::TypeTable<SerializableSequence>& type) {
  type.Field("id", &SerializableSequence::id).Field("tasks", &SerializableSequence::tasks);
}

// The original is left unchanged, so one stored sequence can be loaded many times.
std::shared_ptr<SerializableSequence> SerializableSequence::Load(const Registry& names) const {
  auto copy = std::make_shared<SerializableSequence>(*this);
  for (SerializableTask& task : copy->tasks) task.OnAfterLoad(names);
  return copy;
}

bool SerializableSequence::IsValid() const {
  // A sequence without tasks is valid as long as it has an id.
  return !id.empty() && std::ranges::all_of(tasks, &SerializableTask::IsValid);
}

// The index counts within this sequence, so the task must belong to it. An index outside the list
// gives null. The result points into `tasks` and holds only until that list changes.
const SerializableTask* SerializableSequence::GetAfterTaskOf(const SerializableTask& task) const {
  return Core::HasIndex(tasks, task.AfterTaskIndex) ? &Core::At(tasks, task.AfterTaskIndex) : nullptr;
}

std::string SerializableSequence::GetAfterTaskId(const SerializableTask& task) const {
  const SerializableTask* predecessor = GetAfterTaskOf(task);
  return predecessor != nullptr ? predecessor->GetLabelId() : "";
}

bool SerializableSequence::IsAfterTaskValid(const SerializableTask& task) const {
  // Having no predecessor is fine only if none was deleted.
  if (!task.HasAfterTask()) return !task.HadAnAfterTask();
  const SerializableTask* predecessor = GetAfterTaskOf(task);
  return predecessor != nullptr && predecessor->IsTaskIdValid();
}

void SerializableStateTransition::Describe(Core::TypeTable<SerializableStateTransition>& type) {
  type.Field("Event", &SerializableStateTransition::Event)
      .Field("TargetStateName", &SerializableStateTransition::TargetStateName)
      .Field("Condition", &SerializableStateTransition::Condition);
}

// Sets only the names of the condition; its declaration is found when OnAfterLoad or OnBeforeStore
// runs on it.
SerializableStateTransition::SerializableStateTransition(std::string event, std::string targetStateName,
                                                         std::string conditionId, std::string conditionGroup)
    : Event(std::move(event)), TargetStateName(std::move(targetStateName)) {
  Condition.Id = std::move(conditionId);
  Condition.Group = std::move(conditionGroup);
}

void SerializableGameState::Describe(Core::TypeTable<SerializableGameState>& type) {
  type.Field("Name", &SerializableGameState::Name)
      .Field("onEntrySequence", &SerializableGameState::onEntrySequence)
      .Field("onExitSequence", &SerializableGameState::onExitSequence)
      .Field("Transitions", &SerializableGameState::Transitions)
      .Field("innerStateMachine", &SerializableGameState::innerStateMachine)
      .Field("TransitionOnSequenceCompleted", &SerializableGameState::TransitionOnSequenceCompleted);
}

bool SerializableGameState::AllTransitionsHaveConditions() const {
  const auto isGuarded = [](const SerializableStateTransition& way) { return way.Condition.HasCondition(); };
  // A single transition may go unguarded, but from two on each needs a condition.
  return Transitions.size() < 2 || std::ranges::all_of(Transitions, isGuarded);
}

void SerializableStateMachine::Describe(Core::TypeTable<SerializableStateMachine>& type) {
  type.Field("States", &SerializableStateMachine::States);
}

SerializableStateMachine SerializableStateMachine::Load(const Registry& names) const {
  // This copies pointers, not the sequences and inner machines behind them. Each pointer is
  // replaced below by a loaded copy, or loading would change the original too.
  SerializableStateMachine copy = *this;
  for (SerializableGameState& state : copy.States) {
    if (state.onEntrySequence) state.onEntrySequence = state.onEntrySequence->Load(names);
    if (state.onExitSequence) state.onExitSequence = state.onExitSequence->Load(names);
    // Conditions are held by value, so those of the copy can be loaded in place.
    for (SerializableStateTransition& transition : state.Transitions) transition.Condition.OnAfterLoad(names);
    if (state.innerStateMachine) {
      state.innerStateMachine =
          std::make_shared<SerializableStateMachine>(state.innerStateMachine->Load(names));
    }
  }
  return copy;
}

}  // namespace Plinth::Flow
