/*
 * Stores declarations and looks them up by group and name. The lookups rest on Find, so an unknown
 * pair has one meaning: Get turns it into an exception, and the other queries into null, nothing,
 * false or an empty text.
 */
#include "plinth/flow/registry.h"

#include <stdexcept>

#include "core/format.h"

namespace Plinth::Flow {

DeclarationTable::DeclarationTable(std::string noun, std::string duplicateText, std::string missingText)
    : noun(std::move(noun)), duplicateText(std::move(duplicateText)), missingText(std::move(missingText)) {}

Declaration& DeclarationTable::Add(Declaration declaration) {
  // The same name may stand in several groups. This check runs before anything is stored, so a
  // refused declaration leaves the table as it was.
  if (Find(declaration.Name, declaration.Group) != nullptr) {
    throw std::logic_error(Core::Format(duplicateText, declaration.Name, declaration.Group));
  }
  Declaration& added = declarations.emplace_back(std::move(declaration));
  // The key must view the texts of the stored element, because the parameter has been moved from.
  // A deque keeps its elements in place when it grows at the end, so these views and pointers stay
  // good. Callers may change other fields through the returned reference, but not Name or Group.
  byGroupAndName[{added.Group, added.Name}] = &added;
  return added;
}

const Declaration* DeclarationTable::Find(std::string_view name, std::string_view group) const {
  const auto found = byGroupAndName.find({group, name});
  return found != byGroupAndName.end() ? found->second : nullptr;
}

const Declaration& DeclarationTable::Get(std::string_view name, std::string_view group) const {
  const Declaration* found = Find(name, group);
  if (found == nullptr) throw std::out_of_range(Core::Format(missingText, name, group));
  return *found;
}

const std::vector<Parameter>* DeclarationTable::ParametersOf(std::string_view name,
                                                             std::string_view group) const {
  const Declaration* found = Find(name, group);
  return found != nullptr ? &found->Parameters : nullptr;
}

std::optional<std::vector<const Core::TypeInfo*>> DeclarationTable::ParameterTypesOf(
    std::string_view name, std::string_view group) const {
  const std::vector<Parameter>* parameters = ParametersOf(name, group);
  // Nothing means an unknown name; a known one without parameters gives an empty list.
  if (parameters == nullptr) return std::nullopt;
  std::vector<const Core::TypeInfo*> types;
  for (const Parameter& parameter : *parameters) types.push_back(parameter.Type);
  return types;
}

bool DeclarationTable::HasParameters(std::string_view name, std::string_view group) const {
  const std::vector<Parameter>* parameters = ParametersOf(name, group);
  return parameters != nullptr && !parameters->empty();
}

std::string DeclarationTable::DescriptionOf(std::string_view name, std::string_view group) const {
  const Declaration* found = Find(name, group);
  return found != nullptr ? found->Description : "";
}

bool DeclarationTable::IsObsolete(std::string_view name, std::string_view group) const {
  const Declaration* found = Find(name, group);
  return found != nullptr && found->ObsoleteReason.has_value();
}

std::string DeclarationTable::GetObsoleteReason(std::string_view name, std::string_view group) const {
  return IsObsolete(name, group) ? *Find(name, group)->ObsoleteReason : "";
}

// Uses composedGroup as it is at the time of the call, so set it first. A second call with the
// same group throws on "And".
void Registry::AddComposedConditions() {
  DeclareCondition<And>(*this, "And", composedGroup, {}).IsComposed = true;
  DeclareCondition<Or>(*this, "Or", composedGroup, {}).IsComposed = true;
  DeclareCondition<Not>(*this, "Not", composedGroup, {}).IsComposed = true;
}

}  // namespace Plinth::Flow
