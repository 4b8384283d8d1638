#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace Core {

inline constexpr int kMaxJsonDepth = 128;

enum class JsonStyle { Compact, Indented };

// Strict JSON. A whole number is Int32 if it fits, else Int64; any other number is Double. Of two equal
// keys the last value wins. Malformed text and nesting beyond kMaxJsonDepth throw ConversionError.
Value ParseJson(std::string_view text);
std::optional<Value> TryParseJson(std::string_view text);

// Absent members are left out; any other absent value, and a number that is not finite, is null. A double
// has no exponent and always a fraction ("2.0"), so it reads back as a double.
std::string ToJson(const Value& value, JsonStyle style = JsonStyle::Compact);

}  // namespace Core
