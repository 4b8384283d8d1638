/*
 * Keeps the process-wide store of type tables and does the untyped work on them: finding members
 * by name, reading and writing fields, and calling methods. An access first walks the member's
 * upcasts to the class whose table added it, then hands the stored bytes to a typed function
 * pointer. Tables are filled outside the lock and entered under it. The map never moves or drops
 * an entry, so pointers and references to tables stay good.
 */
#include "core/type_info.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <ranges>
#include <typeindex>
#include <unordered_map>

#include "core/type_table.h"

namespace Core {
namespace {

struct BuiltTables {
  std::mutex mutex;
  std::unordered_map<std::type_index, TypeInfo> tables;
};

BuiltTables& AllBuiltTables() {
  static BuiltTables built;
  return built;
}

template <class Members>
auto* FindLastNamed(const Members& members, std::string_view name) {
  // Inherited members stand before a class's own when the base is named first, so searching from
  // the back finds the class's own. With a base's "label" followed by the class's "label", the
  // second is returned.
  const auto found =
      std::find_if(members.rbegin(), members.rend(), [&](auto& member) { return member.name == name; });
  return found != members.rend() ? &*found : nullptr;
}

template <class Members>
void AppendInherited(Members& members, const Members& inherited, void* (*upcast)(void*)) {
  for (const auto& member : inherited) {
    auto& upcasts = members.emplace_back(member).member.upcasts;
    // The new step goes in front because the copied list already starts at the base. A member of A
    // reads [B to A] in B's table and becomes [C to B, B to A] in C's.
    upcasts.insert(upcasts.begin(), upcast);
  }
}

void CopyFieldValue(const FieldInfo& field, void* target, const void* source) {
  const TypeInfo& type = field.type();
  if (type.copy == nullptr) throw std::logic_error("The field " + field.name + " cannot be copied");
  type.copy(target, source);
}

}  // namespace

void* Detail::Member::Declarer(const void* instance) const {
  void* declarer = const_cast<void*>(instance);
  for (const auto upcast : upcasts) declarer = upcast(declarer);
  return declarer;
}

void* FieldInfo::Address(void* instance) const {
  return address != nullptr ? address(member.Declarer(instance), member.bytes) : nullptr;
}

void FieldInfo::Get(const void* instance, void* value) const {
  if (get != nullptr) return get(member.Declarer(instance), member.bytes, value);
  CopyFieldValue(*this, value, Address(instance));
}

void FieldInfo::Set(void* instance, const void* value) const {
  // A property goes through its setter and never needs an address; a data member has no setter and
  // is copied in place.
  if (set != nullptr) return set(member.Declarer(instance), member.bytes, value);
  CopyFieldValue(*this, Address(instance), value);
}

void MethodInfo::Invoke(void* instance, std::span<void* const> arguments) const {
  // Only the number of arguments is checked. Their types are not, so the caller must match
  // `parameters` in order.
  if (arguments.size() != parameters.size()) {
    throw std::invalid_argument("The method " + name + " takes " + std::to_string(parameters.size()) +
                                " arguments");
  }
  invoke(member.Declarer(instance), member.bytes, arguments.data());
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  return FindLastNamed(fields, fieldName);
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
  return FindLastNamed(methods, methodName);
}

std::optional<std::int32_t> TypeInfo::FindEnumerator(std::string_view enumeratorName, bool ignoreCase) const {
  // The characters are taken as unsigned because std::tolower is undefined for negative values
  // other than EOF.
  const auto same = [ignoreCase](unsigned char a, unsigned char b) {
    return ignoreCase ? std::tolower(a) == std::tolower(b) : a == b;
  };
  for (const Enumerator& enumerator : enumerators) {
    if (std::ranges::equal(enumerator.name, enumeratorName, same)) return enumerator.number;
  }
  return std::nullopt;
}

std::string TypeInfo::EnumeratorName(std::int32_t number) const {
  // When several names share a number, the one declared first is given.
  const auto found = std::ranges::find(enumerators, number, &Enumerator::number);
  return found != enumerators.end() ? found->name : std::to_string(number);
}

const TypeInfo* FindTypeInfo(const std::type_info& type) {
  BuiltTables& built = AllBuiltTables();
  const std::scoped_lock lock(built.mutex);
  const auto found = built.tables.find(type);
  return found != built.tables.end() ? &found->second : nullptr;
}

namespace Detail {

// Members are copied as they stand now, so the base's table must be complete; whatever is added to
// it later does not arrive here.
void InheritMembers(TypeInfo& type, const TypeInfo& base, void* (*upcast)(void*)) {
  AppendInherited(type.fields, base.fields, upcast);
  AppendInherited(type.methods, base.methods, upcast);
  AppendInherited(type.injectors, base.injectors, upcast);
}

// The reference lasts only until the next field is added, which may move the whole vector.
FieldInfo& AddField(TypeInfo& type, std::string_view name, TypeFunction fieldType, const MemberBytes& bytes) {
  FieldInfo& field = type.fields.emplace_back();
  field.name = name;
  field.type = fieldType;
  field.member.bytes = bytes;
  return field;
}

// Numbers count up from 0 or from the last explicit one, as in C++: "A, B = 4, C_" gives A 0, B 4
// and C 5.
std::vector<Enumerator> ParseEnumerators(std::string_view declaration) {
  std::vector<Enumerator> enumerators;
  std::int32_t number = 0;
  for (const auto piece : std::views::split(declaration, ',')) {
    std::string text(piece.begin(), piece.end());
    std::erase(text, ' ');
    if (text.empty()) continue;
    const std::size_t equals = text.find('=');
    // Base 0 lets the prefix decide, so 0x10 is read as 16.
    if (equals != std::string::npos) number = std::stoi(text.substr(equals + 1), nullptr, 0);
    std::string name = text.substr(0, equals);
    // A trailing underscore only keeps a keyword from being one.
    if (name.ends_with('_')) name.pop_back();
    enumerators.push_back({std::move(name), number++});
  }
  return enumerators;
}

const TypeInfo& BuildTypeInfo(const TypeId& id, void (*describe)(TypeInfo&)) {
  TypeInfo info;
  info.id = &id;
  info.name = id.type == typeid(std::string) ? "string" : ShortName(id.type);
  // This runs before the lock is taken because describing a class calls TypeOf for its base, which
  // may come back here and lock the same mutex.
  describe(info);

  BuiltTables& built = AllBuiltTables();
  const std::scoped_lock lock(built.mutex);
  return built.tables.emplace(id.type, std::move(info)).first->second;
}

}  // namespace Detail

// These are the only definitions behind the extern templates in core/type_table.h; a type listed
// there and not here would fail to link.
template const TypeInfo& TypeOf<bool>();
template const TypeInfo& TypeOf<std::int32_t>();
template const TypeInfo& TypeOf<std::int64_t>();
template const TypeInfo& TypeOf<float>();
template const TypeInfo& TypeOf<double>();
template const TypeInfo& TypeOf<std::string>();
template const TypeInfo& TypeOf<Value>();
template const TypeInfo& TypeOf<std::vector<std::int32_t>>();
template const TypeInfo& TypeOf<std::vector<std::string>>();
template const TypeInfo& TypeOf<std::optional<std::string>>();

}  // namespace Core
