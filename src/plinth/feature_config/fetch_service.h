#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "plinth/feature_config/feature_config_model.h"
#include "weft/environment.h"
#include "weft/families/featureconfig.h"

namespace Plinth::Device {
class IDeviceInfoService;
}

namespace Plinth::FeatureConfig {

// Brings the feature configuration into the model. `callback` runs once the model is updated, and
// `errorCallback` gets the reply's body.
class IFeatureConfigFetchService {
 public:
  using CommonResult = Weft::SDK::featureconfig::Result::GetContextConfigurationResult;
  using UserResult = Weft::SDK::featureconfig::Result::GetConfigurationResult;
  using ErrorCallback = Core::Action<std::string>;

  virtual ~IFeatureConfigFetchService() = default;

  virtual void FetchCommonFeatureConfigValuesAsync(Core::Action<> callback, ErrorCallback errorCallback) = 0;
  virtual void FetchUserConfigValuesForCurrentUserAsync(const std::string& sessionToken,
                                                        Core::Action<> callback,
                                                        ErrorCallback errorCallback) = 0;
  // These apply a reply that was obtained elsewhere. No result at all is a failure.
  virtual void SetCommonConfigValues(const std::optional<CommonResult>& result, Core::Action<> callback,
                                     ErrorCallback errorCallback) = 0;
  virtual void SetUserConfigValues(const std::optional<UserResult>& result, Core::Action<> callback,
                                   ErrorCallback errorCallback) = 0;

  // The map of the latest reply.
  virtual Core::Value RawUserFeatureValues() const = 0;
  // The keys that are fetched before anybody is signed in, and those fetched for the user.
  virtual const std::vector<std::string>& CommonFeatureKeys() const = 0;
  virtual const std::vector<std::string>& UserFeatureKeys() const = 0;

  Core::Event<> CommonFeatureConfigsReady;
};

class FeatureConfigFetchService final : public Core::Object, public IFeatureConfigFetchService {
 public:
  FeatureConfigFetchService(const Weft::SDK::WeftEnvironment& environment,
                            const Weft::SDK::WeftOptions& options, FeatureConfigModel& currentFeatureConfig,
                            Device::IDeviceInfoService& deviceInfoService,
                            std::vector<std::string> commonFeatureConfigs,
                            std::vector<std::string> userFeatureConfigs);

  void FetchCommonFeatureConfigValuesAsync(Core::Action<> callback, ErrorCallback errorCallback) override;
  void FetchUserConfigValuesForCurrentUserAsync(const std::string& sessionToken, Core::Action<> callback,
                                                ErrorCallback errorCallback) override;
  void SetCommonConfigValues(const std::optional<CommonResult>& result, Core::Action<> callback,
                             ErrorCallback errorCallback) override;
  void SetUserConfigValues(const std::optional<UserResult>& result, Core::Action<> callback,
                           ErrorCallback errorCallback) override;

  Core::Value RawUserFeatureValues() const override { return rawUserFeatureValues; }
  const std::vector<std::string>& CommonFeatureKeys() const override { return commonFeatureConfigs; }
  const std::vector<std::string>& UserFeatureKeys() const override { return userFeatureConfigs; }

 private:
  // Who asked: the name for the log, and where the outcome goes.
  struct Caller {
    std::string_view label;
    Core::Action<> callback;
    ErrorCallback errorCallback;
  };

  template <class Result>
  void Apply(const std::optional<Result>& result, std::string_view operation, const Caller& caller);
  template <class Result>
  void Process(const Result& result, const Caller& caller);
  void Populate(const Weft::SDK::featureconfig::Model::UserConfigModel& entries, std::string_view label);

  Core::Own<Weft::SDK::featureconfig::WeftFeatureconfig> weftFeatureConfigProxy;
  FeatureConfigModel& featureConfig;
  Device::IDeviceInfoService& deviceInfoService;
  std::vector<std::string> commonFeatureConfigs;
  std::vector<std::string> userFeatureConfigs;
  Core::Value rawUserFeatureValues;
};

}  // namespace Plinth::FeatureConfig
