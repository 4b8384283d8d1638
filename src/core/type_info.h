// What is known of a type at run time. Types describe themselves through core/type_table.h; mappers, the
// content loader and animation read the result here, without templates.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/object.h"
#include "core/type_id.h"

namespace Core {

class Request;
class Value;
struct TypeInfo;

enum class TypeKind {
  Bool,
  Int32,
  Int64,
  Float,
  Double,
  Decimal,
  Text,
  DateTime,
  TimeSpan,
  Version,
  Enum,       // stored as 32 bits
  Value,      // Core::Value
  Optional,   // std::optional
  Shared,     // std::shared_ptr
  List,       // std::vector
  Map,        // OrderedMap or std::map
  Reference,  // Ref
  Owned,      // Own
  Record,     // any other class, whether an Object or not
};

// Types are reached through functions so that a record may contain itself.
using TypeFunction = const TypeInfo& (*)();

// Marks that a mapper defines for itself, such as a JSON key or a converter.
class Attributes {
 public:
  void Add(std::any attribute) { items.push_back(std::move(attribute)); }

  template <class T>
  const T* Find() const {
    for (const std::any& item : items) {
      if (const T* found = std::any_cast<T>(&item)) return found;
    }
    return nullptr;
  }

 private:
  std::vector<std::any> items;
};

namespace Detail {

// The bytes of a pointer to a member, or of a getter and a setter.
using MemberBytes = std::array<std::uintptr_t, 4>;

struct Member {
  // From the described type to the base class that declares the member.
  void* Declarer(const void* instance) const;

  MemberBytes bytes{};
  std::vector<void* (*)(void*)> upcasts;
};

}  // namespace Detail

// A data member, or a getter with its setter. `instance` points at the described type itself.
struct FieldInfo {
  // Null for a getter and setter.
  void* Address(void* instance) const;
  const void* Address(const void* instance) const { return Address(const_cast<void*>(instance)); }
  // `value` points at an object of the field's type. Neither allocates for a scalar.
  void Get(const void* instance, void* value) const;
  void Set(void* instance, const void* value) const;

  std::string name;
  TypeFunction type = nullptr;
  Attributes attributes;

  Detail::Member member;
  void* (*address)(void* declarer, const Detail::MemberBytes&) = nullptr;
  void (*get)(void* declarer, const Detail::MemberBytes&, void* value) = nullptr;
  void (*set)(void* declarer, const Detail::MemberBytes&, const void* value) = nullptr;
};

struct MethodInfo {
  // Each argument points at an object of its parameter's type.
  void Invoke(void* instance, std::span<void* const> arguments = {}) const;

  std::string name;
  std::vector<TypeFunction> parameters;

  Detail::Member member;
  void (*invoke)(void* declarer, const Detail::MemberBytes&, void* const* arguments) = nullptr;
};

// An Init method.
struct Injector {
  void Invoke(void* instance, Request& request) const {
    invoke(member.Declarer(instance), member.bytes, request);
  }

  Detail::Member member;
  void (*invoke)(void* declarer, const Detail::MemberBytes&, Request&) = nullptr;
};

struct Enumerator {
  std::string name;
  std::int32_t number = 0;
};

struct TypeInfo {
  using Visitor = std::function<void(const void* key, const void* element)>;

  // Where a class and its base use one name, these give the class's own. Null when there is none.
  const FieldInfo* FindField(std::string_view fieldName) const;
  const MethodInfo* FindMethod(std::string_view methodName) const;
  std::optional<std::int32_t> FindEnumerator(std::string_view enumeratorName, bool ignoreCase = false) const;
  // The digits, for a number that has no name.
  std::string EnumeratorName(std::int32_t number) const;
  bool DerivesFrom(const TypeInfo& base) const { return Core::DerivesFrom(id->type, base.id->type); }

  const TypeId* id = nullptr;
  // Without namespaces.
  std::string name;
  TypeKind kind = TypeKind::Record;
  Attributes attributes;

  // Each is null where the type does not allow it.
  std::shared_ptr<void> (*makeValue)() = nullptr;
  void (*copy)(void* target, const void* source) = nullptr;
  Own<Object> (*makeObject)() = nullptr;
  // The instance of this type within an object, or null.
  void* (*fromObject)(Object*) = nullptr;

  // Record; a base's members come where the table names the base.
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<Injector> injectors;
  // A record's own short form, such as a colour written as text. False when `value` is not in that form.
  std::function<bool(void* target, const Value& value)> readShortForm;

  // Enum
  std::vector<Enumerator> enumerators;

  // Optional, Shared, List, Map, Reference and Owned
  TypeFunction element = nullptr;
  TypeFunction key = nullptr;
  void (*clear)(void* container) = nullptr;
  // Moves the element in; `key` is null except for a map.
  void (*insert)(void* container, void* key, void* element) = nullptr;
  void (*forEach)(const void* container, const Visitor& visit) = nullptr;

  // Reference and Owned; setting fails when the object is of another type.
  Object* (*getObject)(const void* pointer) = nullptr;
  bool (*setObject)(void* pointer, Object* object) = nullptr;
};

// The table of a class known only at run time. Null until the class has been registered or TypeOf has seen
// it.
const TypeInfo* FindTypeInfo(const std::type_info& type);

}  // namespace Core
