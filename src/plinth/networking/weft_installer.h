#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/context.h"
#include "plinth/authentication/user_service.h"
#include "plinth/balance/balance_model.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/progressions/progressions_model.h"
#include "weft/client.h"
#include "weft/environment.h"

namespace Plinth::Networking {

CORE_ENUM(Enviroment, Auto, Integration, QA, Production);

// Connects the framework to the backend: picks an environment, and binds every service that talks to it.
// The services expect the screens, the image loader and the analytics signals from other installers.
class WeftMonoInstaller : public Engine::InstallerComponent {
 public:
  // One environment as content states it. Its secrets come from UpdateWeftEnvironment, never from content.
  struct SerializedEnvironment : Weft::SDK::WeftEnvironment {
    static void Describe(Core::TypeTable<SerializedEnvironment>& type);

    Weft::SDK::WeftEnvironment GetWeftEnvironment() const { return *this; }
    Weft::SDK::WeftOptions GetWeftOptions() const;

    bool Debug = false;
    std::int32_t TimeOutMs = Weft::SDK::WeftOptions::DEFAULT_TIMEOUT;
    std::int32_t MaxRetries = Weft::SDK::WeftOptions::DEFAULT_MAX_RETRIES;
    float RetryIntervalSeconds = Weft::SDK::WeftOptions::DEFAULT_RETRY_INTERVAL;
    std::vector<std::int64_t> RetryableHttpCodes = Weft::SDK::WeftOptions().GetRetryablesHttpCodes();
  };

  static void Describe(Core::TypeTable<WeftMonoInstaller>& type);

  void InstallBindings(Core::Container& container) override;
  // The selected environment; `Auto` means production.
  SerializedEnvironment& GetWeftConfig();

  Enviroment SelectedEnviroment = Enviroment::Auto;
  Balance::BalanceConfig BalanceConfiguration;
  Progressions::ProgressionsConfig ProgressionsConfiguration;
  Progressions::ProgressionMapsConfig ProgressionMapsConfiguration;

  // Switch one off to leave that interface to another installer.
  bool BindDefaultNativeInterfaces = true;
  bool BindDefaultStoreService = true;
  bool BindDefaultProgressionsService = true;
  bool BindDefaultUserModel = true;
  bool BindDefaultAuthenticationModel = true;
  bool BindDefaultUserService = true;

  // Only these keys are fetched. One that is read before login must be among the common ones.
  std::vector<std::string> commonFeatureConfigs{FeatureConfig::FeatureConfigModel::S3BucketUrl};
  std::vector<std::string> userFeatureConfigs;

  Authentication::UserService::LogoutPopupTexts LogoutTexts;
  Authentication::UserService::AllowedAutologins AllowedAutologins;
  std::vector<std::string> FBPermissions{"public_profile", "user_friends", "email"};

  SerializedEnvironment Integration;
  SerializedEnvironment QA;
  SerializedEnvironment Production;

 protected:
  // Lets a subclass change the environments before one of them is read.
  virtual void UpdateWeftEnvironment() {}

 private:
  void BindAccounts(Core::Container& container);
  void BindDeviceAndConfiguration(Core::Container& container);
  void BindEconomy(Core::Container& container);
};

}  // namespace Plinth::Networking
