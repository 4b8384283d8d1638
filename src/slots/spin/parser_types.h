// Typed reads from a parsed reply. Whatever does not fit throws Core::ConversionError.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/type_table.h"
#include "core/value.h"

namespace Qor::Slots::Services::Parsers::ParserTypes {

// The value itself, once it is known to be of that kind. `what` names it in the error.
const Core::Value& AsMap(const Core::Value& value, std::string_view what);
const Core::Value::ItemList& AsList(const Core::Value& value, std::string_view what);

// Members that must be there, and not null.
const Core::Value& Required(const Core::Value& data, std::string_view id);
const Core::Value& RequiredMap(const Core::Value& data, std::string_view id);
const Core::Value::ItemList& RequiredList(const Core::Value& data, std::string_view id);

// A member's name, in its exact case, or its number written as text.
std::int32_t ParseEnumerator(const Core::TypeInfo& type, const Core::Value& value);

// Numbers, booleans and text convert into each other. Null reads as empty text, and as nothing else.
template <class T>
T ConvertValue(const Core::Value& value) {
  if constexpr (std::is_same_v<T, Core::Value>) {
    return value;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value.HasValue() ? value.ToText() : std::string();
  } else if constexpr (std::is_same_v<T, bool>) {
    return value.ToBool();
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return value.ToInt32();
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    return value.ToInt64();
  } else if constexpr (std::is_same_v<T, float>) {
    return value.ToFloat();
  } else {
    static_assert(std::is_same_v<T, double>, "Read lists with List, and maps as Core::Value");
    return value.ToDouble();
  }
}

// As ConvertValue, but it knows enumerations, and null reads as 0 for a 32-bit integer.
template <class T>
T ConvertType(const Core::Value& value) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<T>(ParseEnumerator(Core::TypeOf<T>(), value));
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return value.HasValue() ? value.ToInt32() : 0;
  } else {
    return ConvertValue<T>(value);
  }
}

template <class T>
std::vector<T> ConvertList(const Core::Value& list, std::string_view what) {
  std::vector<T> converted;
  for (const Core::Value& item : AsList(list, what)) converted.push_back(ConvertType<T>(item));
  return converted;
}

// In these three, a missing or null member gives 0, false, or an empty text or list.
template <class T>
T Basic(const Core::Value& data, std::string_view id) {
  return data[id].HasValue() ? ConvertType<T>(data[id]) : T();
}

template <class T>
std::vector<T> List(const Core::Value& data, std::string_view id) {
  return data[id].HasValue() ? ConvertList<T>(data[id], id) : std::vector<T>();
}

template <class T>
std::vector<std::vector<T>> ListList(const Core::Value& data, std::string_view id) {
  std::vector<std::vector<T>> lists;
  if (!data[id].HasValue()) return lists;
  for (const Core::Value& list : AsList(data[id], id)) lists.push_back(ConvertList<T>(list, id));
  return lists;
}

// A required list of objects, each turned into a record by `read`.
template <class Read>
auto Objects(const Core::Value& data, std::string_view id, Read read) {
  std::vector<std::invoke_result_t<Read&, const Core::Value&>> records;
  for (const Core::Value& item : RequiredList(data, id)) records.push_back(read(AsMap(item, id)));
  return records;
}

}  // namespace Qor::Slots::Services::Parsers::ParserTypes

namespace Qor::Slots {
namespace ParserTypes = Services::Parsers::ParserTypes;
}
