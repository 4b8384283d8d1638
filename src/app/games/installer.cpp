/*
 * Wires the games module into the app's container and signal bus. InstallBindings binds the
 * services, then declares the signals, registers the analytics delegates and subscribes the
 * commands. The fields listed in Describe reach the services through With: the store category, the
 * load trigger and the delay before the lobby. The signal handlers create or resolve what they
 * need only when a signal arrives, so they build nothing during installation.
 */
#include "app/games/installer.h"

#include "app/games/activation_service.h"
#include "app/games/analytics_service.h"
#include "app/games/game_bundle.h"
#include "app/games/game_dialogs.h"
#include "app/games/service_proxy.h"
#include "app/games/user_preferred_bet.h"
#include "host/game_features.h"
#include "host/game_signals.h"
#include "host/gifted_spins.h"
#include "host/level_progression.h"
#include "plinth/device/keep_alive_service.h"

namespace Qor::Modules::Games {
namespace {

// The features that games ask about and that this app does not run.
void BindInertModels(Core::Container& container) {
  using namespace Qor::Services::LevelProgression;
  // Each mock is bound under its interface, so code that asks for the interface need not know that
  // the feature is not run. Running one for real means changing its binding here.
  container.Bind<UserLevelProgressionModelMock>().As<IUserLevelProgressionModel>();
  container.Bind<FeatureEvent::GameDependencyDataModelMock>().As<FeatureEvent::IGameDependencyDataModel>();
  container.Bind<BigWinMomentModelMock>().As<IBigWinMomentModel>();
  container.Bind<GiftedSpins::GiftedSpinDataModelMock>().As<GiftedSpins::IGiftedSpinDataModel>();
  container.Bind<GiftedSpins::GiftedSpinsServiceMock>().As<GiftedSpins::IGiftedSpinsService>();
}

void DeclareGameSignals(Core::Container& container) {
  // GameClosedSignal is the one on which InGameMessage forgets its custom text, and GameIdleSignal
  // is the one that turns keep-alive off below.
  container.DeclareSignal<SublobbyTriggeredSignal, SublobbyEnteredSignal, SublobbyRewardSignal,
                          GameTriggeredSignal, GameEnteredSignal, GameClosedSignal, GameIdleSignal,
                          LeavingGameSignal, GameOverlayOpenedSignal, GameOverlayClosedSignal>();
  // OutOfTokensSignal starts OutOfTokensCommand, through the subscription in
  // BindGameSignalCommands.
  container.DeclareSignal<BetConfigurationSignal, BetLevelChangedSignal, BetPlacedSignal, StartingBetSignal,
                          OutOfTokensSignal>();
  // SpinSuccessSignal also turns keep-alive on, so it has a listener in this module besides any
  // that games or analytics add.
  container.DeclareSignal<SlotGame::SlotGameSignals::SGSpinRequestedSignal, SpinSuccessSignal,
                          FirstSpinOfSessionSignal, SpinSessionCompletedSignal, SpinServiceErrorSignal,
                          AutoSpinsBeginSignal, AutoSpinsEndSignal, AutoSpinsCancelledSignal,
                          BigWinSkippedSignal, BigWinAwardedSignal, SlamStopSignal, DynamicMathModelSignal>();
  container.DeclareSignal<MinigameBeginSignal, MinigameEndedSignal, MinigameExtraSignal, MinigameRewardSignal,
                          BonusChoiceSignal>();
  container.DeclareSignal<PaytableOpenedSignal, PaytableClickedSignal, PaytableClosedSignal,
                          SideWidgetBarToggleSignal>();
  container.DeclareSignal<BingoGameStartedSignal, BingoGamePlayedSignal, BingoSpeedChangedSignal,
                          BingoPausedSignal, BingoSessionStartedSignal, BingoResultSignal, BingoJackpotSignal,
                          BonusBallSignal, BingoSignal, NumberDaubedSignal>();
  container.DeclareSignal<BoostPurchaseSuccessSignal, BoostPurchaseBeginSignal, BoostPurchaseFailSignal,
                          BoostPurchaseCancelSignal>();
  container.DeclareSignal<PokerRoundStartSignal, PokerRoundOverSignal, PokerDoubleGameSignal,
                          PokerDoubleNoThanksSignal, PokerBetChangedSignal, PokerSpeedChangedSignal>();
  container.DeclareSignal<SetIsBigWinEnabledSignal, SetIsLevelUpEnabledSignal, SetUnlockedMaxBetSignal,
                          SetCustomEventDataSignal, SetActiveEventDataSignal, SetActiveFeaturesDataSignal>();
  container.DeclareSignal<GiftedSpinsPopupOpenedSignal, GiftedSpinStartedSignal, GiftedSpinsPopupClosedSignal,
                          GiftedSpinEndedSignal, GiftedSpinClaimFailedSignal>();
}

void BindGameSignalCommands(Core::Container& container) {
  using Plinth::Device::IKeepAliveService;
  Core::SignalBus& bus = container.Signals();
  // Each signal gets a new command, and the pointer to it is dropped when the statement ends. From
  // then on the command lives through the handlers that own it, first the bus subscription made in
  // Execute and then the message callback.
  bus.Subscribe<OutOfTokensSignal>(&container,
                                   [&container] { container.Create<OutOfTokensCommand>()->Execute(); });
  // Keep-alive goes off when a game reports itself idle and comes back on with the next successful
  // spin. The service is resolved when the signal arrives, so its binding need not exist yet at
  // this point.
  bus.Subscribe<GameIdleSignal>(&container,
                                [&container] { container.Resolve<IKeepAliveService>().SetKeepAlive(false); });
  bus.Subscribe<SpinSuccessSignal>(
      &container, [&container] { container.Resolve<IKeepAliveService>().SetKeepAlive(true); });
}

}  // namespace

void GameModuleMonoInstaller::Describe(Core::TypeTable<GameModuleMonoInstaller>& type) {
  using Self = GameModuleMonoInstaller;
  type.Base<InstallerComponent>()
      .Field("machineStoreCategory", &Self::machineStoreCategory)
      .Field("loadGameTrigger", &Self::loadGameTrigger)
      .Field("backToLobbyTime", &Self::backToLobbyTime);
}

void GameModuleMonoInstaller::InstallBindings(Core::Container& container) {
  namespace BetConfig = Qor::Slots::Services::BetConfig;
  // One service stands behind both interfaces. Tasks change the state through
  // IGameActivationService, and others watch it through IGameActivationModel, so both must reach
  // the same object or a wait for a state would not end.
  container.Bind<GameActivationService>().As<IGameActivationService, IGameActivationModel>().With(
      loadGameTrigger);
  // The lease has to be shared: the loading task fills it and the unloading task releases what it
  // holds. With a lease each, the unloading task would find nothing to give back.
  container.Bind<GameBundleLease>();
  container.Bind<GameAnalyticsService>().As<IGameAnalyticsService>();
  container.Bind<BalanceSettlement>();
  container.Bind<DefaultGameServiceProvider>().As<IGameServiceProvider>();
  container.Bind<GameSlotsGameClaimService>().As<IGameSlotsClaimService>();
  container.Bind<GameServiceProxy>().As<IGameInitService, IGameSpinRequestService>().Eager();
  // The value is the pause between telling the HUD to go back to the lobby and leaving the game.
  container.Bind<GameReconnectDialogService>().As<IGameReconnectDialogService>().With(backToLobbyTime);
  container.Bind<InGameMessage>().As<IInGameMessage>();
  container.Bind<BetConfig::UserPreferredBet>().As<BetConfig::IUserPreferredBet>().Eager();
  // Bound as the class itself, since the reconnect dialog and the fetch task take it by that type.
  // They share its list, so a refresh by the task also serves the dialog.
  container.Bind<GameConfigurationHelper>().With(machineStoreCategory).Eager();
  BindInertModels(container);
  container.Bind<Common::Utils::CoroutineProxy>().With(this);
  // Transient gives each user a timer of its own, unlike the shared services above.
  container.Bind<Common::Utils::ThreadSafeTimer>().Transient();

  // The signals are declared before BindGameSignalCommands subscribes to three of them, so keep
  // this order when adding commands.
  DeclareGameSignals(container);
  RegisterAnalyticsDelegates(container);
  BindGameSignalCommands(container);
}

}  // namespace Qor::Modules::Games
