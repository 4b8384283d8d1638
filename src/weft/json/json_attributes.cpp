#include "weft/json/json_attributes.h"

#include "core/text.h"

namespace Weft::SDK::Utils::Json {
namespace {

Core::Value RequireTicks(const Core::Value& json) {
  if (!json.IsInteger()) throw Core::ConversionError("A count of ticks must be a whole number.");
  return json;
}

JsonConverterAttribute EntryConverter(Core::Value (*convert)(const Core::Value&)) {
  return {.FromJson = [convert](const Core::Value& json) {
    if (!json.IsMap()) throw Core::ConversionError("A map must be read from an object.");
    Core::Value map = Core::Value::Map();
    for (const auto& [key, entry] : json.Members()) map.Set(key, convert(entry));
    return map;
  }};
}

}  // namespace

JsonDefaultValueAttribute JsonDictionaryDefaultValueAttribute() {
  return {Core::Value::Map()};
}

JsonConverterAttribute JsonIsoDateTimeConverterAttribute(std::string_view dateFormat) {
  const auto read = [](const Core::Value& json) -> Core::Value {
    return JsonNetIsodateTimerConverter::ReadJson(json).ToIso8601();
  };
  const auto write = [format = std::string(dateFormat)](const Core::TypeInfo& type, const void* value) {
    if (type.kind != Core::TypeKind::DateTime) throw Core::ConversionError(type.name + " is not a date.");
    return JsonNetIsodateTimerConverter::WriteJson(*static_cast<const Core::DateTime*>(value), format);
  };
  return {read, write};
}

// Ticks are what the ordinary rules write, so these two only insist on them when reading.
JsonConverterAttribute JsonDateTimeTicksConverterAttribute() {
  return {.FromJson = RequireTicks};
}

JsonConverterAttribute JsonTimeSpanTicksConverterAttribute() {
  return {.FromJson = RequireTicks};
}

JsonConverterAttribute JsonDictionaryStrBoolConverterAttribute() {
  return EntryConverter(
      [](const Core::Value& entry) -> Core::Value { return entry.HasValue() && entry.ToBool(); });
}

JsonConverterAttribute JsonDictionaryStrStrConverterAttribute() {
  return EntryConverter([](const Core::Value& entry) -> Core::Value { return Core::FormatValue(entry); });
}

bool KeyOrderIgnoringCase::operator()(const std::string& left, const std::string& right) const {
  return Core::ToLower(left) < Core::ToLower(right);
}

Core::DateTime JsonNetIsodateTimerConverter::ReadJson(const Core::Value& json) {
  const auto date = json.IsText() ? Core::DateTime::TryParse(json.Text())
                                  : Core::DateTime::TryParse(Core::FormatValue(json));
  return date ? date->ToUniversalTime() : Core::DateTime::Min();
}

Core::Value JsonNetIsodateTimerConverter::WriteJson(Core::DateTime date, std::string_view dateFormat) {
  return date.ToUniversalTime().ToString(dateFormat.empty() ? kDefaultDateFormat : dateFormat);
}

}  // namespace Weft::SDK::Utils::Json
