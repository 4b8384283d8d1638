#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeindex>

#include "core/type_table.h"

namespace Core {

// The types that content may name. Each folder's Register function adds its own.
class TypeRegistry {
 public:
  template <class... Types>
  TypeRegistry& Add() {
    (Add(TypeOf<Types>()), ...);
    return *this;
  }

  // For a class whose short name another registered class has too.
  template <class T>
  TypeRegistry& AddAs(std::string_view name) {
    return Add(TypeOf<T>(), name);
  }

  // Throws when the name stands for another type already.
  TypeRegistry& Add(const TypeInfo& type, std::string_view name = {});

  // Null when there is none.
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(const std::type_info& type) const;
  const std::map<std::string, const TypeInfo*, std::less<>>& All() const { return byName; }

  // A further table that a higher layer keeps beside the types, such as its tasks by name.
  template <class T>
  T& Catalog() const {
    return catalogs.Get<T>();
  }

 private:
  std::map<std::string, const TypeInfo*, std::less<>> byName;
  std::map<std::type_index, const TypeInfo*> byType;
  mutable TypeSlots catalogs;
};

}  // namespace Core
