#include "plinth/feature_config/feature_config_model.h"

#include "core/runtime.h"
#include "core/text.h"
#include "weft/json/json_helpers.h"

namespace Plinth::FeatureConfig {
namespace {

// A map or a list reads as the name of its kind: structured settings travel as JSON inside a text.
std::string ConfigTextOf(const Core::Value& value) {
  if (value.IsMap() || value.IsArray()) return std::string(Core::KindName(value.GetKind()));
  return Core::ToText(value);
}

}  // namespace

void FeatureConfigModel::Update(const Core::Value& updatedConfig) {
  if (!HasValues()) {
    currentFeatureConfigSet = updatedConfig;
    return;
  }
  for (const auto& [key, value] : updatedConfig.Members()) currentFeatureConfigSet.Set(key, value);
}

Core::Value FeatureConfigModel::GetConfigValue(std::string_view configKey) const {
  Core::Value value;
  if (TryGetConfigValue(configKey, value)) return value;
  if (!HasValues()) throw std::logic_error("Feature configurations map is null.");
  throw ConfigKeyNotFoundException(std::string(configKey));
}

std::string FeatureConfigModel::GetConfigValueString(std::string_view configKey) const {
  return ConfigTextOf(GetConfigValue(configKey));
}

bool FeatureConfigModel::TryGetConfigValue(std::string_view configKey, Core::Value& value) const {
  value = Core::Value::Null();
  if (!HasValues()) {
    Core::LogError(
        "WeftFeatureConfig::GetConfigValue - Feature configurations map is null. Have you forgotten to fetch "
        "the values at bootstrap?");
    return false;
  }
  if (configKey.empty() || !currentFeatureConfigSet.Contains(configKey)) {
    Core::LogError(Core::Format(
        "WeftFeatureConfig::GetConfigValue - There is no feature config corresponding to the given key. Key "
        "Name - {0}",
        configKey));
    return false;
  }
  value = currentFeatureConfigSet[configKey];
  return true;
}

bool FeatureConfigModel::TryGetConfigValueAsString(std::string_view configKey, std::string& value) const {
  Core::Value stored;
  const bool found = TryGetConfigValue(configKey, stored);
  value = ConfigTextOf(stored);
  return found;
}

bool FeatureConfigModel::TryGetConfigValueAsBool(std::string_view configKey, bool& value) const {
  value = false;
  Core::Value stored;
  if (!TryGetConfigValue(configKey, stored)) return false;
  if (!stored.HasValue()) return true;

  const std::optional<bool> converted =
      stored.IsText() ? Core::TryParseBool(stored.Text()) : stored.TryBool();
  if (converted) {
    value = *converted;
  } else if (stored.IsText()) {
    Core::LogError(Core::Format(
        "WeftFeatureConfig::TryGetConfigValueAsBool - Config value was not in a format suitable for boolean "
        "conversion. Key - {0} Value - {1}",
        configKey, stored));
  } else {
    Core::LogError(
        Core::Format("WeftFeatureConfig::TryGetConfigValueAsBool - There is no conversion for the given type "
                     "to bool. Key - {0}",
                     configKey));
  }
  return converted.has_value();
}

bool FeatureConfigModel::TryGetConfigValueAsInt(std::string_view configKey, std::int32_t& value) const {
  std::string text;
  TryGetConfigValueAsString(configKey, text);
  const std::optional<std::int32_t> parsed = Core::TryParseInt32(text);
  value = parsed.value_or(0);
  return parsed.has_value();
}

bool FeatureConfigModel::TryGetConfigValueAsLong(std::string_view configKey, std::int64_t& value) const {
  std::string text;
  TryGetConfigValueAsString(configKey, text);
  const std::optional<std::int64_t> parsed = Core::TryParseInt64(text);
  value = parsed.value_or(0);
  return parsed.has_value();
}

bool FeatureConfigModel::TryMapConfigValue(std::string_view configKey, const Core::TypeInfo& type,
                                           void* target) const {
  std::string text;
  if (!TryGetConfigValueAsString(configKey, text) || text.empty()) return false;
  try {
    Weft::SDK::Utils::Json::JsonHelpers::AutoDeserializeText(type, target, text);
    return true;
  } catch (const std::exception& error) {
    Core::LogError(Core::Format(
        "WeftFeatureConfig::TryGetConfigValueAsType - Config value was not in a format suitable for JSON "
        "parsing. Key - {0} Value - {1}.\n{2}",
        configKey, text, error.what()));
    return false;
  }
}

}  // namespace Plinth::FeatureConfig
