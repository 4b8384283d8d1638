#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"

namespace Core {

inline constexpr int kMaxJsonDepth = 128;

enum class JsonStyle { Compact, Indented };

// Strict JSON. A whole number is Int32 if it fits, else Int64; any other number is Double. Of two equal
// keys the last value wins. Malformed text and nesting beyond kMaxJsonDepth throw ConversionError.
Value ParseJson(std::string_view text);
std::optional<Value> TryParseJson(std::string_view text);

// The members of a JSON object in their order, each with the text of its value unread, so that a large
// document can be read a part at a time. Keys are read in full; of the values only strings and the pairing
// of brackets are checked here, the rest when a value is parsed. Anything else throws ConversionError.
std::vector<std::pair<std::string, std::string_view>> JsonMembers(std::string_view text);

// Absent members are left out; any other absent value, and a number that is not finite, is null. A double
// has no exponent and always a fraction ("2.0"), so it reads back as a double.
std::string ToJson(const Value& value, JsonStyle style = JsonStyle::Compact);

}  // namespace Core
