// An authored flow as it is stored. People write the notation of "plinth/flow/notation.h" instead.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/type_table.h"
#include "core/value.h"
#include "plinth/flow/registry.h"

namespace Plinth::Flow {

// What the records of a task and of a condition share. Their queries answer from the registry that was
// given to OnAfterLoad; before that, every name counts as unregistered.
class BaseSerializableSequenceElement {
 public:
  std::string GetDescription() const;
  std::vector<const Core::TypeInfo*> GetParameterTypes() const;
  std::vector<std::string> GetParameterNames() const;
  bool HasParameters() const { return !DeclaredParameters().empty(); }
  bool HasParameterAtIndex(std::size_t index, const Core::TypeInfo& type) const;
  bool IsObsolete() const { return declaration != nullptr && declaration->ObsoleteReason.has_value(); }
  std::string GetObsoleteReason() const { return IsObsolete() ? *declaration->ObsoleteReason : ""; }
  const std::vector<Parameter>& DeclaredParameters() const;

  std::string Id;
  // Empty in the slot kit, which has no groups.
  std::string Group;
  std::vector<std::string> SerializedParameters;
  // Not stored: decoded after loading and encoded before storing.
  std::vector<Core::Value> Parameters;

 protected:
  void SerializeParameters();
  void DeserializeParameters();

  const Registry* registry = nullptr;
  const Declaration* declaration = nullptr;
};

// One node of a flattened condition tree. Nodes are numbered from 1, depth first; the top one is 0.
struct SerializableConditionVO {
  static void Describe(Core::TypeTable<SerializableConditionVO>& type);
  bool operator==(const SerializableConditionVO&) const = default;

  std::int32_t reference = 0;
  std::int32_t parentReference = 0;
  std::string id;
  std::string group;
  std::vector<std::string> serializedParams;
};

class SerializableCondition : public BaseSerializableSequenceElement {
 public:
  static void Describe(Core::TypeTable<SerializableCondition>& type);

  void OnAfterLoad(const Registry& names);
  void OnBeforeStore(const Registry& names);

  bool HasCondition() const { return !Id.empty(); }
  bool IsConditionValid() const { return Id.empty() || declaration != nullptr; }
  bool IsComposed() const { return declaration != nullptr && declaration->IsComposed; }
  bool IsComposedAndOr() const { return IsAnd() || IsOr(); }
  bool IsAnd() const { return IsComposed() && Id == "And"; }
  bool IsOr() const { return IsComposed() && Id == "Or"; }
  bool IsNot() const { return IsComposed() && Id == "Not"; }
  // Throws when the name is not registered.
  const Declaration& GetRealType() const;

  // Counts all descendants.
  std::int32_t GetConditionChildrenCount() const;
  // The descendant with that depth-first number, counted from 1; null when there is none.
  const SerializableCondition* GetConditionChildAtIndex(std::int32_t index) const;

  // Not stored: rebuilt from the flattened list.
  std::vector<SerializableCondition> SubConditions;
  std::vector<SerializableConditionVO> SerializedSubconditions;

 private:
  void Resolve(const Registry& names);
  void SerializeSubconditions(std::int32_t reference, std::vector<SerializableConditionVO>& flattened);
  void DeserializeSubconditions(std::int32_t reference, std::span<const SerializableConditionVO> flattened);
};

struct SerializableSequence;

class SerializableTask : public BaseSerializableSequenceElement {
 public:
  // The AfterTaskIndex of a task whose predecessor was deleted.
  static constexpr std::int32_t HAD_AN_AFTER_TASK = -2;

  static void Describe(Core::TypeTable<SerializableTask>& type);

  // A nested sequence is replaced by a loaded copy, so the stored one is never changed.
  void OnAfterLoad(const Registry& names);
  void OnBeforeStore(const Registry& names);

  bool IsTaskSequence() const { return IdSequence != nullptr; }
  const std::string& GetLabelId() const;
  bool HasAfterTask() const { return AfterTaskIndex >= 0; }
  bool HadAnAfterTask() const { return AfterTaskIndex == HAD_AN_AFTER_TASK; }
  bool HasTaskAbortDelegate() const { return !AbortTaskId.empty(); }
  bool IsTaskIdValid() const { return IsTaskSequence() || declaration != nullptr; }
  bool IsAbortTaskValid() const;
  bool IsValid() const;
  bool IsTaskDelegate() const { return declaration != nullptr && declaration->IsDelegate(); }
  bool IsAsyncDelegate() const { return declaration != nullptr && declaration->IsAsync; }
  // These throw when the name is not registered.
  const Declaration& GetRealTaskType() const;
  const Declaration& GetRealAbortTaskType() const;

  // When set, the record stands for this sequence, and its names and parameters are not used.
  std::shared_ptr<SerializableSequence> IdSequence;
  // Where the predecessor stands in the same sequence; negative for a root.
  std::int32_t AfterTaskIndex = -1;
  std::string AbortTaskId;
  std::string DeletedAfterTaskName;
  SerializableCondition Condition;

 private:
  void Resolve(const Registry& names);
};

struct SerializableSequence {
  static void Describe(Core::TypeTable<SerializableSequence>& type);

  // A deep copy with its names resolved and its parameters decoded.
  std::shared_ptr<SerializableSequence> Load(const Registry& names) const;

  bool IsValid() const;
  const SerializableTask* GetAfterTaskOf(const SerializableTask& task) const;
  std::string GetAfterTaskId(const SerializableTask& task) const;
  bool IsAfterTaskValid(const SerializableTask& task) const;

  std::string id;
  std::vector<SerializableTask> tasks;
};

struct SerializableStateTransition {
  static void Describe(Core::TypeTable<SerializableStateTransition>& type);

  SerializableStateTransition() = default;
  SerializableStateTransition(std::string event, std::string targetStateName, std::string conditionId = "",
                              std::string conditionGroup = "");

  // A label for tools; it has no effect.
  std::string Event;
  std::string TargetStateName;
  SerializableCondition Condition;
};

struct SerializableStateMachine;

struct SerializableGameState {
  static void Describe(Core::TypeTable<SerializableGameState>& type);

  bool HasTransitions() const { return !Transitions.empty(); }
  // A single transition needs none.
  bool AllTransitionsHaveConditions() const;
  bool IsValid() const { return HasTransitions() && AllTransitionsHaveConditions(); }
  // Drops the transitions and the nested states.
  void Dispose() {
    Transitions.clear();
    innerStateMachine.reset();
  }

  std::string Name;
  std::shared_ptr<SerializableSequence> onEntrySequence;
  std::shared_ptr<SerializableSequence> onExitSequence;
  std::vector<SerializableStateTransition> Transitions;
  std::shared_ptr<SerializableStateMachine> innerStateMachine;
  // Read by the framework's machine only; a state of the slot kit always leaves on completion.
  bool TransitionOnSequenceCompleted = true;
};

struct SerializableStateMachine {
  static void Describe(Core::TypeTable<SerializableStateMachine>& type);

  // A deep copy with its names resolved and its parameters decoded. Machines are built from such a copy,
  // because the stored flow is shared by every launch of a game.
  SerializableStateMachine Load(const Registry& names) const;
  // Drops the states, each with its transitions.
  void Dispose() {
    for (SerializableGameState& state : States) state.Dispose();
    States.clear();
  }

  // For graphs; not stored.
  std::string name;
  // The first is the initial state.
  std::vector<SerializableGameState> States;
};

}  // namespace Plinth::Flow
