/*
 * Enters the account, device, feature configuration and bad-network types into a registry with a
 * single call. Installers, proxies and login components are added by type alone, while tasks also
 * get a name and a group.
 */
#include "plinth/networking/register.h"

#include "plinth/authentication/apple_login.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/authentication/mocks/standalone_login_dialogue.h"
#include "plinth/bad_network/bad_network_service.h"
#include "plinth/device/device_info.h"
#include "plinth/device/device_tasks.h"
#include "plinth/device/native_interface.h"
#include "plinth/device/network_devices_service.h"
#include "plinth/feature_config/feature_proxies.h"
#include "plinth/feature_config/fetch_service.h"
#include "plinth/feature_config/fetch_tasks.h"
#include "plinth/networking/weft_installer.h"
#include "plinth/orchestration/registry.h"

namespace Plinth {

void RegisterAccounts(Core::TypeRegistry& registry) {
  using Orchestration::Serializable::Task;

  registry.Add<Networking::WeftMonoInstaller, BadNetwork::BadNetworkInstaller>()
      .Add<FeatureConfig::FeatureConfigProxy, FeatureConfig::FeatureConfigReactProxy>()
      .Add<Authentication::AppleLoginDispatcher, Authentication::Mocks::WeftStandaloneLoginDialogue>();

  // Content refers to tasks by these strings, which are the class names without "Task". Nothing
  // ties the two together, so renaming a class leaves its string valid, whereas changing the
  // string breaks content that uses it.
  Task<FeatureConfig::FetchCommonFeatureConfigsOnReloadTask>(registry, "FetchCommonFeatureConfigsOnReload",
                                                             "Plinth.FeatureConfig");
  Task<FeatureConfig::FetchUserFeatureConfigsTask>(registry, "FetchUserFeatureConfigs",
                                                   "Plinth.FeatureConfig");
  Task<Device::SendDeviceInfoToWeftTask>(registry, "SendDeviceInfoToWeft", "Plinth.Device");
  Task<Device::EnableGuestModeIfNeededTask>(registry, "EnableGuestModeIfNeeded", "Plinth.Device");
  // The only task here that declares a parameter, a bool that is addressed as "Value".
  Task<BadNetwork::AllowBadNetworkRetryTask>(registry, "AllowBadNetworkRetry", "Plinth.BadNetwork",
                                             {Orchestration::Serializable::Parameter<bool>("Value")});
}

}  // namespace Plinth
