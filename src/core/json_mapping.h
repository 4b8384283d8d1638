// Tolerant reading of JSON from outside into described types. For authored content, where a mistake must
// not pass, see core/value_mapping.h.
#pragma once

#include <string_view>

#include "core/json.h"
#include "core/type_table.h"

namespace Core {

// Whether a null member resets its field or counts as left out.
enum class JsonNulls { Assign, Ignore };

// Members are matched to fields by name, ignoring case where none matches exactly. Unknown members are
// ignored, and fields that are left out keep what they hold. Scalars convert as Value's do, and enumerations
// are read by name in any case or by number. Throws MappingError for what cannot be converted.
void MapJson(const TypeInfo& type, void* target, const Value& json, JsonNulls nulls = JsonNulls::Assign);

// Malformed text throws ConversionError.
template <class T>
T FromJson(std::string_view text, JsonNulls nulls = JsonNulls::Assign) {
  T result{};
  MapJson(TypeOf<T>(), &result, ParseJson(text), nulls);
  return result;
}

}  // namespace Core
