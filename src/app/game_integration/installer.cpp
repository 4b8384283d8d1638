/*
 * Registers concrete classes behind the interfaces that other code asks for, in two groups: one
 * for loading, screens and sound, the other for accounts, purchases, the device and the network.
 * InstallBindings runs both helpers on the same container, then declares the analytics signal and
 * binds the scheduler.
 */
#include "app/game_integration/installer.h"

#include "app/game_integration/network_adapters.h"
#include "app/game_integration/presentation_adapters.h"
#include "app/game_integration/purchase_adapters.h"
#include "host/analytic_signal.h"
#include "host/timers.h"
#include "weft/weft_service.h"

namespace Qor::Modules::RFKIntegration {
namespace {

// The using directives stay inside each helper, so the short names of one group can't clash with
// those of the other.
void BindPresentationAdapters(Core::Container& container) {
  using namespace Qor::Services::ScreenManagerService;
  using namespace UI::GenericLoading;
  // One Bind names both interfaces; splitting it would make two separate registrations.
  container.Bind<LoadingProgressPresenter>().As<ILoadingProgressPresenter, ILoadingProgressService>();
  container.Bind<Common::Orchestration::AppOrchestrator>().As<Common::Orchestration::IOrchestrator>();
  container.Bind<Services::Assets::AssetLoadingService>().As<Services::Assets::IAssetLoadingService>();
  container.Bind<Services::AudioManager::AudioManagerService>()
      .As<Services::AudioManager::IAudioManagerService>();
  container.Bind<ScreenManagerModel>().As<IScreenModel, IScreenManager>();
}

void BindNetworkAdapters(Core::Container& container) {
  using namespace Qor::Services::NetworkServices;
  container.Bind<BalanceService>().As<IBalanceService>();
  container.Bind<BalanceModel>().As<IBalanceModel>();
  container.Bind<NetworkFeatureConfig>().As<INetworkFeatureConfig>();
  container.Bind<NetworkStoreService>().As<INetworkStoreService>();
  container.Bind<NetworkUserService>().As<INetworkUserService>();
  container.Bind<Services::DeviceInfo::DeviceInfoService>().As<Services::DeviceInfo::IDeviceInfoService>();
  container.Bind<Services::Purchases::InteractivePurchaseService>()
      .As<Services::Purchases::IInteractivePurchaseService>();
  container.Bind<Services::UserService::UserModel>().As<Services::UserService::IUserModel>();
  container.Bind<Weft::SDK::WeftService>().As<Weft::SDK::IWeftService>();
}

}  // namespace

void RFKIntegrationInstaller::InstallBindings(Core::Container& container) {
  BindPresentationAdapters(container);
  BindNetworkAdapters(container);
  container.DeclareSignal<Services::Analytics::AnalyticSignal>();
  // Bound without As, so it is asked for by its own class and not through an interface.
  container.Bind<Common::Utils::TimeScheduler>();
}

}  // namespace Qor::Modules::RFKIntegration
