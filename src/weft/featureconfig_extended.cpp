#include "weft/featureconfig_extended.h"

#include <algorithm>

#include "weft/json/json_helpers.h"

namespace Weft::SDK::featureconfig {

using Utils::Json::JsonHelpers::AutoDeserialize;

const std::string_view WeftFeatureconfigExtendedClient::DEFAULT_VALUES = R"([
  {"_id": "5bd2cb01237f6800010f4190", "key": "s3BucketUrl",
   "value": {"s3BucketUrl": "http://127.0.0.1:8470/bundles/"},
   "description": "Where asset bundles are served", "clientRequired": true,
   "created": "2019-01-07T10:00:00.000Z", "updated": "2019-01-07T10:00:00.000Z"},
  {"_id": "5bf575d3ce5db41b98a4ebfd", "key": "mobile.casino.minVersion",
   "value": {"mobile.casino.minVersion": "0.0.0"},
   "description": "The oldest version of the app that may run", "clientRequired": true,
   "created": "2019-01-07T10:00:00.000Z", "updated": "2019-01-07T10:00:00.000Z"},
  {"_id": "5c50364fce5db4024d5747c5", "key": "mobile.casino.features.messaging.enabled",
   "value": {"mobile.casino.features.messaging.enabled": "true"},
   "description": "Whether messages are shown", "clientRequired": true,
   "created": "2019-01-29T10:00:00.000Z", "updated": "2019-01-29T10:00:00.000Z"},
  {"_id": "5c58664cce5db4024d58fa5a", "key": "assetsQuality",
   "value": {"assetsQuality": "mid"},
   "description": "Which quality of assets to load", "clientRequired": true,
   "created": "2019-02-04T10:00:00.000Z", "updated": "2019-02-04T10:00:00.000Z"}
])";

WeftFeatureconfigExtendedClient::WeftFeatureconfigExtendedClient(WeftClient weftClient)
    : WeftFeatureconfigClient(std::move(weftClient)),
      DEFAULT_USER_CONFIG_MODEL(AutoDeserialize<Model::UserConfigModel>(DEFAULT_VALUES)) {}

Model::UserConfigModel WeftFeatureconfigExtendedClient::merge(
    const KeyListModel& keys, Model::UserConfigModel userConfigModel,
    const Model::UserConfigModel& defaultUserConfigModel) {
  for (const std::string& key : keys) {
    if (std::ranges::count(userConfigModel, key, &Model::KeyValueModel::key) > 0) continue;
    const auto found = std::ranges::find(defaultUserConfigModel, key, &Model::KeyValueModel::key);
    if (found != defaultUserConfigModel.end()) userConfigModel.push_back(*found);
  }
  return userConfigModel;
}

template <class FetchResult>
ResultCallback<FetchResult> WeftFeatureconfigExtendedClient::WithDefaults(
    KeyListModel keys, const ResultCallback<FetchResult>& callback) {
  return {Core::Own(this), [this, keys = std::move(keys), callback](FetchResult result) {
            result.WeftResponse = {.ResponseCode = 200, .Json = std::string(WEFT_RESPONSE)};
            result.UserConfigModel = merge(keys, result.UserConfigModel.value_or(Model::UserConfigModel()),
                                           DEFAULT_USER_CONFIG_MODEL);
            callback(result);
          }};
}

void WeftFeatureconfigExtendedClient::getConfiguration(
    const std::string& sessionToken, const QueryParams& queryParams,
    const ResultCallback<Result::GetConfigurationResult>& callback) {
  KeyListModel keys;
  if (queryParams.contains("keys")) keys = AutoDeserialize<KeyListModel>(queryParams.at("keys"));
  WeftFeatureconfigClient::getConfiguration(sessionToken, queryParams,
                                            WithDefaults(std::move(keys), callback));
}

void WeftFeatureconfigExtendedClient::getConfiguration(
    const std::string& sessionToken, const ResultCallback<Result::GetConfigurationResult>& callback) {
  getConfiguration(sessionToken, QueryParams(), callback);
}

void WeftFeatureconfigExtendedClient::getContextConfiguration(
    const Model::FeatureContextConfigModel& body, const QueryParams& queryParams,
    const ResultCallback<Result::GetContextConfigurationResult>& callback) {
  WeftFeatureconfigClient::getContextConfiguration(
      body, queryParams, WithDefaults(body.keys.value_or(KeyListModel()), callback));
}

}  // namespace Weft::SDK::featureconfig
