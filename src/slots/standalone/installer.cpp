#include "slots/standalone/installer.h"

#include "host/game_features.h"
#include "host/game_signals.h"
#include "host/gifted_spins.h"
#include "host/jackpot_mock.h"
#include "host/level_progression.h"
#include "host/play_signals.h"
#include "host/timers.h"
#include "plinth/screens/screen_model_mock.h"
#include "slots/standalone/backend_services.h"
#include "slots/standalone/debug_dialogues.h"

namespace Qor::Slots::Standalone {
namespace {

namespace Games = Modules::Games;
namespace Jackpots = Qor::Services::ProgressiveJackpot;

void DeclareHostSignals(Core::Container& container) {
  using namespace Games;
  using namespace Jackpots;
  using namespace Modules::SlotCollections;
  container.DeclareSignal<GameExitedSignal, SlotGame::SlotGameSignals::SGSpinRequestedSignal,
                          SpinServiceErrorSignal>();
  container.DeclareSignal<ProgressiveJackpotStatusSignal, ProgressiveJackpotTimeoutSignal,
                          ProgressiveJackpotTimeoutRecoverSignal, ProgressiveJackpotLocalWinSignal,
                          ProgressiveJackpotCelebrationSignal>();
  container.DeclareSignal<SetIsBigWinEnabledSignal, SetIsLevelUpEnabledSignal, SetUnlockedMaxBetSignal,
                          SetCustomEventDataSignal, SetActiveEventDataSignal, SetActiveFeaturesDataSignal>();
  container.DeclareSignal<CollectionsButtonClickedSignal, MysteryBarCollectionsButtonClickedSignal,
                          FiveOfKindCollectionsButtonClickedSignal, DeepLinkSlotCollectionsSignal,
                          CollectionsUpdateNotificationCountSignal, CollectionsSetAnimatorTriggerSignal,
                          CollectionsSetNextCardSpriteSignal>();
}

}  // namespace

void ContainerMockMonoInstaller::Describe(Core::TypeTable<ContainerMockMonoInstaller>& type) {
  using Self = ContainerMockMonoInstaller;
  type.Base<Component>()
      .Field("InitialBalance", &Self::InitialBalance)
      .Field("toolbarHasBalanceWidget", &Self::toolbarHasBalanceWidget)
      .Field("gameRelativeFolder", &Self::gameRelativeFolder)
      .Field("GameProvider", &Self::GameProvider);
}

void ContainerMockMonoInstaller::InstallBindings(Core::Container& container) {
  container.Install<ContainerMockInstaller>(*this);
}

void ContainerMockInstaller::InstallBindings(Core::Container& container) {
  BindPlayer(container);
  BindBackend(container);
  BindFeatures(container);
  RegisterAnalyticsDelegates(container);
  DeclareHostSignals(container);

  container.Bind<Common::Utils::CoroutineProxy>().With(settings);
  container.Bind<Common::Utils::ThreadSafeTimer>();
  container.Bind<Common::Utils::TimeScheduler>();
}

void ContainerMockInstaller::BindPlayer(Core::Container& container) const {
  namespace Host = Qor::Services;
  container.Bind<UserModelMock>()
      .With("FAKE_USER", settings.InitialBalance)
      .As<Host::UserService::IUserModel, Network::IBalanceModel>();
  container.Bind<ScreenModelMock>().As<Host::ScreenManagerService::IScreenModel>();
  container.Bind<GameActivationServiceMock>()
      .As<Games::IGameActivationModel, Games::IGameActivationService>();
  container.Bind<Plinth::ScreenManagement::Mocks::ScreenModelMock>()
      .As<Plinth::ScreenManagement::IScreenModel>();
  container.Bind<DeviceInfoServiceMock>().As<Host::DeviceInfo::IDeviceInfoService>();
  container.Bind<BalanceServiceMock>().As<Network::IBalanceService>();
  container.Bind<NetworkUserServiceMock>().As<Network::INetworkUserService>();
  container.Bind<UserPreferredBetMock>().As<Services::BetConfig::IUserPreferredBet>();
  container.Bind<Host::LevelProgression::UserLevelProgressionModelMock>()
      .As<Host::LevelProgression::IUserLevelProgressionModel>();
  container.Bind<DebugReturnToDashboardDialogueService>().As<Games::IReturnToDashboardDialogueService>();
  container.Bind<Games::InGameToolbarService>()
      .With(settings.toolbarHasBalanceWidget)
      .As<Games::IInGameToolbarService>();
  container.Bind<AssetLoadingServiceMock>().As<Host::Assets::IAssetLoadingService>();
}

void ContainerMockInstaller::BindBackend(Core::Container& container) const {
  namespace SDK = Weft::SDK;
  const auto* chosen = container.TryResolve<SDK::WeftEnvironment>();
  const auto environment = chosen != nullptr ? *chosen : SDK::WeftFeatureEnvironments::WeftEnvironment();
  container.Bind<SDK::WeftService>().With(environment).As<SDK::IWeftService>();
  container.Bind<Plinth::Authentication::Mocks::AuthenticationServiceMock>()
      .With(environment, SDK::WeftOptions().Debug(true))
      .As<Plinth::Authentication::IAuthenticationService>();

  if (settings.GameProvider == Qor::GameIntegration::GameProvider::Apex5) {
    container.Bind<GameApex5InitServiceMock>().As<Games::IGameInitService>();
    container.Bind<GameApex5SpinRequestServiceMock>().As<Games::IGameSpinRequestService>();
  } else {
    container.Bind<GameInitServiceMock>().As<Games::IGameInitService>();
    container.Bind<GameSpinRequestServiceMock>().As<Games::IGameSpinRequestService>();
    container.Bind<GameSlotsGameClaimServiceMock>().As<Games::IGameSlotsClaimService>();
  }
  container.Bind<GameReconnectDialogServiceMock>().As<Games::IGameReconnectDialogService>();
  container.Bind<Bets::RoverTag::RoverTagModel>().As<Bets::RoverTag::IRoverTagModel>().Eager();
}

void ContainerMockInstaller::BindFeatures(Core::Container& container) const {
  namespace Events = Modules::FeatureEvent;
  namespace Gifts = Modules::GiftedSpins;
  container.Bind<FeatureConfigModelMock>().As<Plinth::FeatureConfig::IFeatureConfigModel>();
  container.Bind<NetworkFeatureConfigMock>().As<Network::INetworkFeatureConfig>();
  container.Bind<FakeQorConfigurationProxy>().As<Games::IQorConfigurationProxy>();
  container.Bind<Events::GameDependencyDataModelMock>().As<Events::IGameDependencyDataModel>();
  container.Bind<Games::BigWinMomentModelMock>().As<Games::IBigWinMomentModel>();
  container.Bind<NetworkProgressiveJackpotServiceMock>();
  container.Bind<Jackpots::ProgressiveJackpotServiceMock>()
      .As<Jackpots::IProgressiveJackpotService, Plinth::FeatureConfig::IFeatureModel>();
  container.Bind<Gifts::GiftedSpinDataModelMock>().As<Gifts::IGiftedSpinDataModel>();
  container.Bind<Gifts::GiftedSpinsServiceMock>().As<Gifts::IGiftedSpinsService>();
}

}  // namespace Qor::Slots::Standalone
