#include "plinth/feature_config/fetch_service.h"

#include "core/runtime.h"
#include "plinth/device/device_info.h"
#include "plinth/logger/qor_log.h"
#include "plinth/networking/reported_error.h"
#include "plinth/networking/weft_tools.h"
#include "weft/json/json_helpers.h"

namespace Plinth::FeatureConfig {
namespace {

struct FeatureConfigFetchException : Networking::ReportedError<"Feature config fetch failed. Reason - {0}"> {
  using ReportedError::ReportedError;
};
struct FeatureConfigNoConfigException
    : Networking::ReportedError<"Feature config fetch successful, but config model was null."> {
  using ReportedError::ReportedError;
};
struct FeatureConfigNoUserModelException
    : Networking::ReportedError<
          "Feature config fetch successful, but user model was null. Check response - {0}"> {
  using ReportedError::ReportedError;
};

constexpr std::string_view kUserFetchLabel = "FetchUserConfigValuesForCurrentUserAsync";

}  // namespace

FeatureConfigFetchService::FeatureConfigFetchService(const Weft::SDK::WeftEnvironment& environment,
                                                     const Weft::SDK::WeftOptions& options,
                                                     FeatureConfigModel& currentFeatureConfig,
                                                     Device::IDeviceInfoService& deviceInfoService,
                                                     std::vector<std::string> commonFeatureConfigs,
                                                     std::vector<std::string> userFeatureConfigs)
    : weftFeatureConfigProxy(
          Weft::SDK::featureconfig::WeftFeatureconfigClient::Builder().Build(environment, options)),
      featureConfig(currentFeatureConfig),
      deviceInfoService(deviceInfoService),
      commonFeatureConfigs(std::move(commonFeatureConfigs)),
      userFeatureConfigs(std::move(userFeatureConfigs)) {}

void FeatureConfigFetchService::FetchCommonFeatureConfigValuesAsync(Core::Action<> callback,
                                                                    ErrorCallback errorCallback) {
  QorLog::LeaveBreadcrumbTrail();
  const auto onFetched = [this, callback] {
    callback();
    CommonFeatureConfigsReady.Raise();
  };
  const Caller caller{"FetchCommonFeatureConfigValuesAsync", {this, onFetched}, errorCallback};
  const Core::Value context = Core::Value::Map({{"device", deviceInfoService.GetDeviceInfo().ToMap()}});
  weftFeatureConfigProxy->getContextConfiguration(
      {.keys = commonFeatureConfigs, .context = context},
      {this, [this, caller](const CommonResult& result) { Process(result, caller); }});
}

void FeatureConfigFetchService::FetchUserConfigValuesForCurrentUserAsync(const std::string& sessionToken,
                                                                         Core::Action<> callback,
                                                                         ErrorCallback errorCallback) {
  QorLog::LeaveBreadcrumbTrail();
  const Caller caller{kUserFetchLabel, callback, errorCallback};
  const std::string keys = Weft::SDK::Utils::Json::JsonHelpers::Serialize(userFeatureConfigs);
  weftFeatureConfigProxy->getConfiguration(
      sessionToken, {{"keys", keys}},
      {this, [this, caller](const UserResult& result) { Process(result, caller); }});
}

void FeatureConfigFetchService::SetCommonConfigValues(const std::optional<CommonResult>& result,
                                                      Core::Action<> callback, ErrorCallback errorCallback) {
  Apply(result, "SetCommonConfigValues", {"SetCommonConfigValues", callback, errorCallback});
}

void FeatureConfigFetchService::SetUserConfigValues(const std::optional<UserResult>& result,
                                                    Core::Action<> callback, ErrorCallback errorCallback) {
  Apply(result, "SetUserConfigValues", {kUserFetchLabel, callback, errorCallback});
}

template <class Result>
void FeatureConfigFetchService::Apply(const std::optional<Result>& result, std::string_view operation,
                                      const Caller& caller) {
  if (!result) {
    QorLog::LogError(
        "WeftFeatureConfigService::{0} - Feature config result value is null. Check stack trace.",
        caller.label);
    QorLog::LogHandledException(FeatureConfigNoConfigException());
    caller.errorCallback("");
    return;
  }
  const auto onFailure = [operation, caller](const Result& failed) {
    QorLog::LogError("WeftFeatureConfigService::{0} - Error validating feature config result value.",
                     operation);
    QorLog::LogHandledException(FeatureConfigNoConfigException());
    caller.errorCallback(failed.getResponseJson());
  };
  Networking::WEFTTools::ProcessResult(
      *result, {this, [this, caller](const Result& reply) { Process(reply, caller); }}, {this, onFailure});
}

template <class Result>
void FeatureConfigFetchService::Process(const Result& result, const Caller& caller) {
  const auto onSuccess = [this, caller](const Result& reply) {
    if (!reply.UserConfigModel) {
      const std::string& body = reply.getResponseJson();
      QorLog::LogError(
          "WeftFeatureConfigService::{0} - Fetch succeeded, but user config model was null response - {1}",
          caller.label, body);
      QorLog::LogHandledException(FeatureConfigNoUserModelException(body));
      caller.errorCallback(body);
      return;
    }
    QorLog::LogDebug("WeftFeatureConfigService::{0} - Successfully retrieved feature configs", caller.label);
    Populate(*reply.UserConfigModel, caller.label);
    caller.callback();
  };
  const auto onFailure = [caller](const Result& reply) {
    const std::string& body = reply.getResponseJson();
    QorLog::LogError("WeftFeatureConfigService::{0} - Fetch request failed. Check response - {1}",
                     caller.label, body);
    QorLog::LogHandledException(FeatureConfigFetchException(body));
    caller.errorCallback(body);
  };
  Networking::WEFTTools::ProcessResult(result, {this, onSuccess}, {this, onFailure});
}

// It is the first member of an entry's value that names the setting, not the entry's own key.
void FeatureConfigFetchService::Populate(const Weft::SDK::featureconfig::Model::UserConfigModel& entries,
                                         std::string_view label) {
  rawUserFeatureValues = Core::Value::Map();
  for (const auto& entry : entries) {
    if (entry.value.Members().empty()) {
      Core::LogWarning(Core::Format(
          "WeftFeatureConfigService::{0} - Skipped a config without a value Key - {1}", label, entry.key));
      continue;
    }
    const auto& [key, value] = *entry.value.Members().begin();
    if (rawUserFeatureValues.Contains(key)) {
      Core::LogWarning(
          Core::Format("WeftFeatureConfigService::{0} - Multiple configs with same key found Key - {1}",
                       label, entry.key));
    } else {
      rawUserFeatureValues.Set(key, value);
    }
  }
  featureConfig.Update(rawUserFeatureValues);
}

}  // namespace Plinth::FeatureConfig
