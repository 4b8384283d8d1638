// The kit reads and writes JSON as the backend client does, with the same marks on its models. It differs
// only over bad input: a text that is cut short is null, and a value that does not fit its property fails the
// whole reading with Core::ConversionError.
#pragma once

#include "weft/json/json_helpers.h"

namespace Qor::Slots::Utils::Json {

namespace Shared = Weft::SDK::Utils::Json;

inline constexpr Shared::JsonRules kRules{.CutShortIsNull = true, .MisfitFails = true};

using Shared::JsonConverterAttribute;
using Shared::JsonDateTimeTicksConverterAttribute;
using Shared::JsonDefaultValueAttribute;
using Shared::JsonDeserializeAsTypeAttribute;
using Shared::JsonDictionaryDefaultValueAttribute;
using Shared::JsonDictionaryStrStrConverterAttribute;
using Shared::JsonEncodeAsStringAttribute;
using Shared::JsonIgnoreAttribute;
using Shared::JsonIsoDateTimeConverterAttribute;
using Shared::JsonPropertyAttribute;
using Shared::JsonSerializationAttribute;
using Shared::JsonTimeSpanTicksConverterAttribute;

namespace JsonFormatter = Shared::JsonFormatter;
namespace StringParser = Shared::StringParser;

namespace JsonParser {

using Shared::JsonHelpers::Serialize;

inline Core::Value Deserialize(std::string_view json) {
  return Shared::JsonParser::Deserialize(json, kRules);
}

}  // namespace JsonParser

namespace JsonHelpers {

using Shared::JsonHelpers::JsonPreSerialize;
using Shared::JsonHelpers::Serialize;
using Shared::JsonHelpers::SerializeToFile;

// The map that the text holds; null for anything else.
inline Core::Value Deserialize(std::string_view json) {
  return Shared::JsonHelpers::Deserialize(json, kRules);
}

template <class T, class Source>
T AutoDeserialize(const Source& textOrValue) {
  return Shared::JsonHelpers::AutoDeserialize<T>(textOrValue, kRules);
}

inline Core::Value ParseFile(const std::filesystem::path& path) {
  return Shared::JsonHelpers::ParseFile(path, kRules);
}

}  // namespace JsonHelpers
}  // namespace Qor::Slots::Utils::Json
