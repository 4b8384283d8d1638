// Both JSON readers on arbitrary text: they may refuse it, and what they accept must survive being written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/json.h"
#include "weft/json/json_parser.h"

namespace Json = Weft::SDK::Utils::Json;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto strict = Core::TryParseJson(text)) {
    if (Core::ParseJson(Core::ToJson(*strict)) != *strict) std::abort();
  }

  Core::Value value;
  try {
    value = Json::JsonParser::Deserialize(text, {.CutShortIsNull = size % 2 == 0});
    Json::StringParser::ParseJson(text);
  } catch (const Core::ConversionError&) {
    return 0;
  }
  Json::JsonFormatter::FormatJson(value);
  Core::ParseJson(Json::JsonParser::Serialize(value));
  return 0;
}
