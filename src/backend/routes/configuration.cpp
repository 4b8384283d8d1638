// The feature configuration, which is the same for every player.
#include "backend/routes/routes.h"
#include "backend/video_bingo/meta/meta_games.h"
#include "core/json.h"
#include "core/text.h"

namespace Backend {
namespace {

using Core::Value;

// The app reads a structure only out of JSON text. "{today}" is the start of the backend's UTC day, for lists
// of things that come again each day.
Value SettingToWire(const Services& services, const Value& setting) {
  if (!setting.IsText() && !setting.IsMap() && !setting.IsArray()) return setting;
  const std::string text = setting.IsText() ? setting.Text() : Core::ToJson(setting);
  return Core::Replace(Core::Replace(text, "{backend}", services.address), "{today}",
                       services.clock.Now().Date().ToIso8601());
}

Reply GetCommonConfiguration(Services& services, const Call& call) {
  return Reply::Json(ConfigurationRecords(services, RequireArray(call.Object(), "keys").Items()));
}

Reply GetUserConfiguration(Services& services, const Call& call) {
  const Value keys = Core::TryParseJson(call.request.Query("keys")).value_or(Value());
  if (!keys.IsArray()) throw Refusal(400, "'keys' must be an array.");
  return Reply::Json(ConfigurationRecords(services, keys.Items()));
}

}  // namespace

Value ConfigurationRecords(const Services& services, const Value::ItemList& keys) {
  Value records = Value::Array();
  for (const Value& key : keys) {
    if (!key.IsText()) throw Refusal(400, "A key must be a text.");
    Value setting = services.data.configuration[key.Text()];
    if (setting.IsAbsent()) setting = DerivedSetting(services, key.Text());
    if (setting.IsAbsent()) continue;
    const Value value = Value::Map({{key.Text(), SettingToWire(services, setting)}});
    records.Add(Value::Map({{"_id", key}, {"key", key}, {"value", value}}));
  }
  return records;
}

void AddConfigurationRoutes(Router& router) {
  router.Add("POST", "/featureconfig/v2/context", Access::App, GetCommonConfiguration);
  router.Add("GET", "/featureconfig/v2/user", Access::User, GetUserConfiguration);
}

}  // namespace Backend
