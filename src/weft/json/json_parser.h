// The backend library's own JSON text. It is more forgiving than core/json.h, and types numbers and escapes
// text in its own way.
#pragma once

#include <string>
#include <string_view>

#include "core/value.h"

namespace Weft::SDK::Utils::Json {

// Where the users of this reader and of the mapping disagree about bad input.
struct JsonRules {
  // An object or list that the text ends in is null instead of an error.
  bool CutShortIsNull = false;
  // A value that its property cannot hold fails the whole reading instead of being logged and skipped.
  bool MisfitFails = false;
};

namespace JsonParser {

// Reads the first value and ignores what follows. A whole number is Int64, one with both a point and an
// exponent Decimal, and any other Double. Stray commas are skipped, a malformed number is 0, and a malformed
// object or list is null. Throws Core::ConversionError for a text that is empty, cut short or nested too
// deeply, for a colon in a list and for a bad "\u" escape.
Core::Value Deserialize(std::string_view json, JsonRules rules = {});

// Compact and pure ASCII. A decimal is written as text, and absent members are left out.
std::string Serialize(const Core::Value& value);

}  // namespace JsonParser

namespace StringParser {

// Decodes the escapes after the first character; quotes are kept.
std::string ParseJson(std::string_view jsonString);

}  // namespace StringParser

namespace JsonFormatter {

// For reading in a log: nothing is quoted or escaped but the keys.
std::string FormatJson(const Core::Value& map);

}  // namespace JsonFormatter

}  // namespace Weft::SDK::Utils::Json
