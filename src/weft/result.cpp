#include "weft/result.h"

#include "weft/json/json_helpers.h"

namespace Weft::SDK {
namespace {

constexpr std::string_view kServerTimeFormat = "yyyy-MM-ddTHH:mm:ss.fffZ";

// Absent when the text cannot be read.
Core::Value EnvelopeOf(std::string_view json) {
  try {
    return Utils::Json::JsonHelpers::Deserialize(json);
  } catch (const Core::ConversionError&) {
    return {};
  }
}

bool IsFilledText(const Core::Value& value) {
  return value.IsText() && !value.Text().empty();
}

}  // namespace

void WeftError::Describe(Core::TypeTable<WeftError>& type) {
  type.Attribute(Utils::Json::JsonSerializationAttribute())
      .Field("code", &WeftError::code)
      .Field("message", &WeftError::message, Utils::Json::OmitWhenEmpty());
}

std::string WeftError::ToString() const {
  return Utils::Json::JsonHelpers::Serialize(*this);
}

void IsoDateTime::Describe(Core::TypeTable<IsoDateTime>& type) {
  type.Attribute(Utils::Json::JsonSerializationAttribute())
      .Field("IsoDate", &IsoDateTime::IsoDate, Utils::Json::JsonPropertyAttribute{"@ISODate"},
             Utils::Json::JsonIsoDateTimeConverterAttribute());
}

WeftError WeftBaseResult::WeftError() const {
  try {
    return Utils::Json::JsonHelpers::AutoDeserialize<SDK::WeftError>(getResponseJson());
  } catch (const Core::ConversionError&) {
    return {0, "The response is not a valid error JSON"};
  }
}

std::int64_t WeftBaseResult::getWeftCode() const {
  const Core::Value code = EnvelopeOf(getResponseJson())["code"];
  return code.IsInteger() ? code.ToInt64() : ResponseStatusCode();
}

std::string WeftBaseResult::getWeftDataJson() const {
  const Core::Value data = EnvelopeOf(getResponseJson())["data"];
  return IsFilledText(data) ? data.Text() : "{}";
}

Core::Value WeftBaseResult::getMetadata() const {
  const Core::Value meta = EnvelopeOf(getResponseJson())["meta"];
  const Core::Value metadata = IsFilledText(meta) ? EnvelopeOf(meta.Text()) : Core::Value();
  if (metadata.IsAbsent()) return Core::Value::Map();
  // Metadata that is there but is no object is none at all.
  return metadata.IsMap() ? metadata : Core::Value::Null();
}

std::optional<Core::DateTime> WeftBaseResult::getServerTimeUtc() const {
  const Core::Value metadata = getMetadata();
  const Core::Value& stated = metadata["serverTimeUtc"];
  if (!metadata.IsMap() || (stated.HasValue() && !stated.IsText())) return std::nullopt;
  const std::string& text = IsFilledText(stated) ? stated.Text() : WeftResponse.ServerTimeUTC;
  const auto time = Core::DateTime::TryParse(text);
  // The parser knows many forms, and only this one counts.
  if (!time || time->ToString(kServerTimeFormat) != text) return std::nullopt;
  return time;
}

}  // namespace Weft::SDK
