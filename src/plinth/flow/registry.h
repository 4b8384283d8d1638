// The tasks and conditions that flows may name. Each engine keeps one Registry as a catalog of the type
// registry, and has its own short forms for adding to it.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/container.h"
#include "core/runtime.h"
#include "core/type_registry.h"
#include "plinth/flow/callable.h"
#include "plinth/flow/conditions.h"
#include "plinth/flow/parameter.h"
#include "plinth/flow/task.h"

namespace Plinth::Flow {

// A task class, a delegate type or a condition class under its name.
struct Declaration {
  bool IsDelegate() const { return Delegate != nullptr; }

  std::string Name;
  std::string Group;
  const std::type_info* Type = nullptr;
  // In the order in which a flow gives them.
  std::vector<Parameter> Parameters;
  std::string Description;
  std::optional<std::string> ObsoleteReason;

  // A class has a recipe, and a delegate type a way to resolve it.
  Core::Recipe Recipe{};
  CallableType Delegate = nullptr;
  // The delegate takes a completion callback.
  bool IsAsync = false;
  // The condition takes other conditions instead of parameters.
  bool IsComposed = false;
};

// Declarations by group and name. Queries about an unknown name answer false or nothing.
class DeclarationTable {
 public:
  // The two error texts take the name and the group.
  DeclarationTable(std::string noun, std::string duplicateText, std::string missingText);

  // Throws when the name is taken.
  Declaration& Add(Declaration declaration);
  const Declaration* Find(std::string_view name, std::string_view group = {}) const;
  // In the order they were added.
  const std::deque<Declaration>& All() const { return declarations; }
  // "task" or "condition".
  const std::string& Noun() const { return noun; }

  // False and the empty text for an unknown name.
  bool IsObsolete(std::string_view name, std::string_view group = {}) const;
  std::string GetObsoleteReason(std::string_view name, std::string_view group = {}) const;

 protected:
  const Declaration& Get(std::string_view name, std::string_view group) const;
  // Null, or nothing, for an unknown name.
  const std::vector<Parameter>* ParametersOf(std::string_view name, std::string_view group) const;
  std::optional<std::vector<const Core::TypeInfo*>> ParameterTypesOf(std::string_view name,
                                                                     std::string_view group) const;
  bool HasParameters(std::string_view name, std::string_view group) const;
  std::string DescriptionOf(std::string_view name, std::string_view group) const;

 private:
  std::string noun;
  std::string duplicateText;
  std::string missingText;
  std::deque<Declaration> declarations;
  // The keys view the declarations' own texts.
  std::map<std::pair<std::string_view, std::string_view>, const Declaration*> byGroupAndName;
};

class SerializableTaskCache final : public DeclarationTable {
 public:
  using DeclarationTable::DeclarationTable;

  bool ContainsTask(std::string_view name, std::string_view group = {}) const { return Find(name, group); }
  // These two throw for an unknown name.
  const Declaration& GetTaskType(std::string_view name, std::string_view group = {}) const {
    return Get(name, group);
  }
  bool IsTaskADelegate(std::string_view name, std::string_view group = {}) const {
    return Get(name, group).IsDelegate();
  }
  bool IsAsyncDelegate(std::string_view name, std::string_view group = {}) const {
    const Declaration* declaration = Find(name, group);
    return declaration != nullptr && declaration->IsDelegate() && declaration->IsAsync;
  }
  const std::vector<Parameter>* GetRFKTaskParameters(std::string_view name,
                                                     std::string_view group = {}) const {
    return ParametersOf(name, group);
  }
  bool HasParam(std::string_view name, std::string_view group = {}) const {
    return HasParameters(name, group);
  }
  std::optional<std::vector<const Core::TypeInfo*>> GetParameterTypes(std::string_view name,
                                                                      std::string_view group = {}) const {
    return ParameterTypesOf(name, group);
  }
  std::string GetTaskDescription(std::string_view name, std::string_view group = {}) const {
    return DescriptionOf(name, group);
  }
  const std::deque<Declaration>& TaskTypes() const { return All(); }
};

class SerializableConditionsCache final : public DeclarationTable {
 public:
  using DeclarationTable::DeclarationTable;

  bool ContainsKey(std::string_view id, std::string_view group = {}) const { return Find(id, group); }
  // Throws for an unknown id.
  const Declaration& GetConditionType(std::string_view id, std::string_view group = {}) const {
    return Get(id, group);
  }
  const std::vector<Parameter>* GetRfkConditionParameters(std::string_view id,
                                                          std::string_view group = {}) const {
    return ParametersOf(id, group);
  }
  bool HasParams(std::string_view id, std::string_view group = {}) const { return HasParameters(id, group); }
  std::optional<std::vector<const Core::TypeInfo*>> GetConditionParamTypes(
      std::string_view id, std::string_view group = {}) const {
    return ParameterTypesOf(id, group);
  }
  std::string GetConditionDescription(std::string_view id, std::string_view group = {}) const {
    return DescriptionOf(id, group);
  }
  bool IsComposed(std::string_view id, std::string_view group = {}) const {
    const Declaration* declaration = Find(id, group);
    return declaration != nullptr && declaration->IsComposed;
  }
  bool IsComposedAnd(std::string_view id, std::string_view group = {}) const {
    return id == "And" && IsComposed(id, group);
  }
  bool IsComposedOr(std::string_view id, std::string_view group = {}) const {
    return id == "Or" && IsComposed(id, group);
  }
  bool IsComposedNot(std::string_view id, std::string_view group = {}) const {
    return id == "Not" && IsComposed(id, group);
  }
  const std::deque<Declaration>& ConditionTypes() const { return All(); }
};

struct Registry {
  // Declares "And", "Or" and "Not".
  void AddComposedConditions();

  SerializableTaskCache tasks;
  SerializableConditionsCache conditions;
  std::string composedGroup;
  // Whether a state of this engine can wait for a trigger after its entry sequence.
  bool statesCanWait = false;
};

// The running app's names for one of the two engines.
template <class Names>
const Names& CurrentNames() {
  return Core::Runtime::Current().Local<Core::TypeRegistry>().Catalog<Names>();
}

// A parameter of type T under the label that flows know it by.
template <class T>
Parameter ParameterOf(std::string label) {
  static_assert(std::is_default_constructible_v<T> && !std::is_base_of_v<Core::Object, T>,
                "A parameter is a text, a bool, a number, an enumeration or a record");
  return {std::move(label), &Core::TypeOf<T>()};
}

template <class T>
Declaration& DeclareTask(Registry& names, std::string name, std::string group,
                         std::vector<Parameter> parameters) {
  Declaration declaration{std::move(name), std::move(group), &typeid(T), std::move(parameters)};
  if constexpr (std::is_base_of_v<ITask, T>) {
    declaration.Recipe = Core::RecipeOf<T>();
  } else {
    static_assert(SyncDelegate<T> || AsyncDelegate<T>,
                  "A task is a task class, or a delegate that takes nothing or a Core::Action<>");
    declaration.Delegate = &ResolveCallable<T>;
    declaration.IsAsync = AsyncDelegate<T>;
  }
  return names.tasks.Add(std::move(declaration));
}

template <std::derived_from<ICondition> T>
Declaration& DeclareCondition(Registry& names, std::string id, std::string group,
                              std::vector<Parameter> parameters) {
  Declaration declaration{std::move(id), std::move(group), &typeid(T), std::move(parameters)};
  declaration.Recipe = Core::RecipeOf<T>();
  return names.conditions.Add(std::move(declaration));
}

}  // namespace Plinth::Flow
