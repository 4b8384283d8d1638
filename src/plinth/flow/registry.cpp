#include "plinth/flow/registry.h"

#include <stdexcept>

#include "core/format.h"

namespace Plinth::Flow {

DeclarationTable::DeclarationTable(std::string noun, std::string duplicateText, std::string missingText)
    : noun(std::move(noun)), duplicateText(std::move(duplicateText)), missingText(std::move(missingText)) {}

Declaration& DeclarationTable::Add(Declaration declaration) {
  if (Find(declaration.Name, declaration.Group) != nullptr) {
    throw std::logic_error(Core::Format(duplicateText, declaration.Name, declaration.Group));
  }
  Declaration& added = declarations.emplace_back(std::move(declaration));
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

void Registry::AddComposedConditions() {
  DeclareCondition<And>(*this, "And", composedGroup, {}).IsComposed = true;
  DeclareCondition<Or>(*this, "Or", composedGroup, {}).IsComposed = true;
  DeclareCondition<Not>(*this, "Not", composedGroup, {}).IsComposed = true;
}

}  // namespace Plinth::Flow
