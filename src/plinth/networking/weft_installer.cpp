#include "plinth/networking/weft_installer.h"

#include "engine/device/device.h"
#include "plinth/assets/image_loading_service.h"
#include "plinth/authentication/signals.h"
#include "plinth/authentication/weft_authentication.h"
#include "plinth/balance/weft_balance_service.h"
#include "plinth/device/android_native_interface.h"
#include "plinth/device/device_info.h"
#include "plinth/device/keep_alive_service.h"
#include "plinth/inventory/inventory_service.h"
#include "plinth/legal/legal_service.h"
#include "plinth/progressions/default_progressions_service.h"
#include "plinth/promotions/backend_promotion_service.h"
#include "plinth/purchases/default_store_service.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"
#include "plinth/utils/qor_time.h"
#include "weft/host.h"

namespace Plinth::Networking {

void WeftMonoInstaller::SerializedEnvironment::Describe(Core::TypeTable<SerializedEnvironment>& type) {
  type.Base<WeftEnvironment>()
      .Field("Debug", &SerializedEnvironment::Debug)
      .Field("TimeOutMs", &SerializedEnvironment::TimeOutMs)
      .Field("MaxRetries", &SerializedEnvironment::MaxRetries)
      .Field("RetryIntervalSeconds", &SerializedEnvironment::RetryIntervalSeconds)
      .Field("RetryableHttpCodes", &SerializedEnvironment::RetryableHttpCodes);
}

Weft::SDK::WeftOptions WeftMonoInstaller::SerializedEnvironment::GetWeftOptions() const {
  return Weft::SDK::WeftOptions()
      .Debug(Debug)
      .Timeout(TimeOutMs)
      .MaxRetries(MaxRetries)
      .RetryInterval(RetryIntervalSeconds)
      .RetryableHttpCodes(RetryableHttpCodes);
}

void WeftMonoInstaller::Describe(Core::TypeTable<WeftMonoInstaller>& type) {
  type.Base<Component>()
      .Field("SelectedEnviroment", &WeftMonoInstaller::SelectedEnviroment)
      .Field("BalanceConfiguration", &WeftMonoInstaller::BalanceConfiguration)
      .Field("ProgressionsConfiguration", &WeftMonoInstaller::ProgressionsConfiguration)
      .Field("ProgressionMapsConfiguration", &WeftMonoInstaller::ProgressionMapsConfiguration)
      .Field("BindDefaultNativeInterfaces", &WeftMonoInstaller::BindDefaultNativeInterfaces)
      .Field("BindDefaultStoreService", &WeftMonoInstaller::BindDefaultStoreService)
      .Field("BindDefaultProgressionsService", &WeftMonoInstaller::BindDefaultProgressionsService)
      .Field("BindDefaultUserModel", &WeftMonoInstaller::BindDefaultUserModel)
      .Field("BindDefaultAuthenticationModel", &WeftMonoInstaller::BindDefaultAuthenticationModel)
      .Field("BindDefaultUserService", &WeftMonoInstaller::BindDefaultUserService)
      .Field("commonFeatureConfigs", &WeftMonoInstaller::commonFeatureConfigs)
      .Field("userFeatureConfigs", &WeftMonoInstaller::userFeatureConfigs)
      .Field("LogoutTexts", &WeftMonoInstaller::LogoutTexts)
      .Field("AllowedAutologins", &WeftMonoInstaller::AllowedAutologins)
      .Field("FBPermissions", &WeftMonoInstaller::FBPermissions)
      .Field("Integration", &WeftMonoInstaller::Integration)
      .Field("QA", &WeftMonoInstaller::QA)
      .Field("Production", &WeftMonoInstaller::Production);
}

WeftMonoInstaller::SerializedEnvironment& WeftMonoInstaller::GetWeftConfig() {
  if (SelectedEnviroment == Enviroment::Auto || SelectedEnviroment == Enviroment::Production)
    return Production;
  return SelectedEnviroment == Enviroment::QA ? QA : Integration;
}

void WeftMonoInstaller::InstallBindings(Core::Container& container) {
  using namespace Authentication;
  container.DeclareSignal<UserLogOutSignal, UserFBUpgradeSignal, UserDataReceivedSignal>();
  UpdateWeftEnvironment();
  container.BindValue(GetWeftConfig().GetWeftEnvironment());
  container.BindValue(GetWeftConfig().GetWeftOptions());
  BindAccounts(container);
  BindDeviceAndConfiguration(container);
  BindEconomy(container);
  Weft::SDK::WeftMonobehavior::InitWeft();
}

void WeftMonoInstaller::BindAccounts(Core::Container& container) {
  using namespace Authentication;
  container.Bind<AppleLoginService>();
  if (BindDefaultAuthenticationModel) {
    container.Bind<AuthenticationService>().As<IAuthenticationService>().With(FBPermissions);
  }
  if (BindDefaultUserService) {
    container.Bind<UserService>().As<IUserService>().With(LogoutTexts, AllowedAutologins).Eager();
  }
  if (BindDefaultUserModel) container.Bind<UserModel>().As<IUserModel>().With(Core::Make<User>());
  // It must be there to hear the server's time at the first login.
  container.Bind<Utils::QorTime>().As<Utils::IQorTime>().Eager();

  container.Bind<Balance::BalanceModel>().As<Balance::IBalanceModel>();
  container.BindValue(BalanceConfiguration);
  container.Bind<Balance::BalanceService>().As<Balance::IBalanceService>();
}

void WeftMonoInstaller::BindDeviceAndConfiguration(Core::Container& container) {
  using namespace Device;
  container.Bind<FeatureConfig::FeatureConfigFetchService>()
      .As<FeatureConfig::IFeatureConfigFetchService>()
      .With(commonFeatureConfigs, userFeatureConfigs);
  container.Bind<FeatureConfig::FeatureConfigModel>().As<FeatureConfig::IFeatureConfigModel>();
  container.Bind<DeviceInfoService>().As<IDeviceInfoService>();
  container.Bind<Legal::LegalService>().As<Legal::ILegalService>();
  container.Bind<NetworkDevicesService>().As<INetworkDevicesService>();
  if (BindDefaultNativeInterfaces) container.Bind<AndroidNativeInterface>().As<INativeInterface>();
  container.Bind<KeepAliveService>().As<IKeepAliveService>();
}

void WeftMonoInstaller::BindEconomy(Core::Container& container) {
  using namespace Progressions;
  if (BindDefaultStoreService)
    container.Bind<Purchases::DefaultStoreService>().As<Purchases::IStoreService>();
  container.Bind<Promotions::PromotionService>().As<Promotions::IPromotionService>();
  container.Bind<Inventory::InventoryService>().As<Inventory::IInventoryService>();

  container.Bind<ProgressionsModel>().As<IProgressionsModel>();
  container.Bind<ProgressionMapsModel>().As<IProgressionMapsModel>();
  container.BindValue(ProgressionsConfiguration);
  container.BindValue(ProgressionMapsConfiguration);
  if (BindDefaultProgressionsService) container.Bind<DefaultProgressionsService>().As<IProgressionsService>();
}

}  // namespace Plinth::Networking
