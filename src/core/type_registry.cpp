/*
 * Indexes type tables by name and by type, holding only pointers, so the tables must outlive the
 * registry.
 */
#include "core/type_registry.h"

namespace Core {

TypeRegistry& TypeRegistry::Add(const TypeInfo& type, std::string_view name) {
  const auto [entry, added] = byName.emplace(name.empty() ? type.name : name, &type);
  // Adding a type again under its name changes nothing. On a clash the first type keeps the name
  // and `byType` is left untouched.
  if (entry->second != &type) {
    throw std::logic_error(FullName(entry->second->id->type) + " and " + FullName(type.id->type) +
                           " are both registered as " + entry->first);
  }
  byType.emplace(type.id->type, &type);
  return *this;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  const auto found = byName.find(name);
  return found != byName.end() ? found->second : nullptr;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
  const auto found = byType.find(type);
  return found != byType.end() ? found->second : nullptr;
}

}  // namespace Core
