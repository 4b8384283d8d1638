/*
 * Fills the containers of the common game and of the main game inside it, maps their views to
 * mediators, and sets the board going. The common installer binds the round's models, services and
 * signals; the main installer adds the board's commands and components, and lends its dialog
 * manager to the parent container until it is uninstalled. When the board starts, its initialiser
 * stores the game type in the model, waits for the end of the frame, and dispatches the layout
 * signal before the balance or the game's initialisation.
 */
#include "games/video_bingo/installers/installers.h"

#include "core/json.h"
#include "games/video_bingo/animation/animation_manager.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/boosts/boost_purchase.h"
#include "games/video_bingo/meta/commands.h"
#include "games/video_bingo/meta/popups.h"
#include "games/video_bingo/misc/debug_settings.h"
#include "games/video_bingo/round/bindings.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/cards.h"
#include "games/video_bingo/round/jackpot.h"
#include "games/video_bingo/screens/boosts.h"
#include "games/video_bingo/screens/cards.h"
#include "games/video_bingo/screens/dialogs.h"
#include "games/video_bingo/screens/free_round.h"
#include "games/video_bingo/screens/help_screen.h"
#include "games/video_bingo/screens/hopper.h"
#include "games/video_bingo/screens/jackpot_panels.h"
#include "games/video_bingo/screens/path_finder.h"
#include "games/video_bingo/screens/phone_layout.h"
#include "games/video_bingo/screens/progression.h"
#include "games/video_bingo/screens/screen_transition.h"
#include "games/video_bingo/screens/tutorials.h"
#include "games/video_bingo/screens/wager_panels.h"
#include "games/video_bingo/screens/wager_screen.h"
#include "games/video_bingo/screens/wild_ball.h"
#include "games/video_bingo/services/analytics.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/screen_load_mediator.h"
#include "host/game_services.h"
#include "host/network_services.h"
#include "weft/weft_service.h"

namespace com::qorgames::videobingo {

// HelpScreenDialogView is mapped here and in the main game's binder as well. Each binder keeps its
// own map, and a view is served by the first binder with its type that it meets on the way up its
// nodes.
void CommonGameViewMediatorBinder::InstallViewMediatorBindings() {
  BindViewMediator<VBScreenLoadView, VBScreenLoadMediator>();
  BindViewMediator<ScreenTransition, ScreenTransitionMediator>();
  BindViewMediator<HUDTokenView, HUDTokenMediator>();
  BindViewMediator<HelpScreenDialogView, HelpScreenDialogMediator>();
}

// A view type without a pair here is looked for in the binders further up, and its start throws if
// none of them has it, so a new board view needs its pair added. The popups are bound last: the
// first mapping of a type wins, so a pair listed here would stay if they named the same view.
void MainGameViewMediatorBinder::InstallViewMediatorBindings() {
  BindViewMediator<MainGameGroupView, MainGameGroupMediator>();
  BindViewMediator<MainGameView, MainGameMediator>();
  BindViewMediator<ProgressionPanelView, ProgressionPanelMediator>();
  BindViewMediator<WagerScreenView, WagerScreenMediator>();
  BindViewMediator<BetPanelView, BetPanelMediator>();
  BindViewMediator<CardsSelectionView, CardsSelectionMediator>();
  BindViewMediator<CreditsView, CreditsMediator>();
  BindViewMediator<PlayButtonView, PlayButtonMediator>();
  BindViewMediator<CellView, CellMediator>();
  BindViewMediator<CellsView, CellsMediator>();
  BindViewMediator<CardView, CardMediator>();
  BindViewMediator<CardsView, CardsMediator>();
  BindViewMediator<CollectibleCellView, CollectibleCellMediator>();
  BindViewMediator<PathFinderCellsView, PathFinderCellsViewMediator>();
  BindViewMediator<BingoBallView, BingoBallMediator>();
  BindViewMediator<BallHopperView, BallHopperMediator>();
  BindViewMediator<CallerBoardView, CallerBoardMediator>();
  BindViewMediator<CallerBoardCellView, CallerBoardCellMediator>();
  BindViewMediator<CallerSpeedControlView, CallerSpeedControlMediator>();
  BindViewMediator<GameEndPanelView, GameEndPanelMediator>();
  BindViewMediator<PlayAgainDialogView, PlayAgainDialogMediator>();
  BindViewMediator<GameOverOnMenuDialogView, GameOverOnMenuDialogMediator>();
  BindViewMediator<PayoutsPanelView, PayoutsPanelMediator>();
  BindViewMediator<ExtraBallsBoostView, ExtraBallsBoostMediator>();
  BindViewMediator<ExtraDaubsBoostView, ExtraDaubsBoostMediator>();
  BindViewMediator<SingleDaubBoostView, SingleDaubBoostMediator>();
  BindViewMediator<WildBallView, WildBallMediator>();
  BindViewMediator<ProgressiveJackPotGameView, ProgressiveJackPotGameMediator>();
  BindViewMediator<JackpotView, JackpotMediator>();
  BindViewMediator<BoostsPanelView, BoostsPanelMediator>();
  BindViewMediator<PaytableView, PaytableMediator>();
  BindViewMediator<HelpButtonView, HelpButtonMediator>();
  BindViewMediator<HelpScreenDialogView, HelpScreenDialogMediator>();
  BindViewMediator<WagerScreenFTUEView, WagerScreenFTUEMediator>();
  BindViewMediator<MainGameDaubFTUEView, MainGameDaubFTUEMediator>();
  BindViewMediator<MainGameFTUESwipeView, MainGameFTUESwipeMediator>();
  BindViewMediator<EaglePowerupFTUEView, EaglePowerupFTUEMediator>();
  BindViewMediator<RocketPowerupFTUEView, RocketPowerupFTUEMediator>();
  BindViewMediator<FreeRoundFTUEView, FreeRoundFTUEMediator>();
  BindViewMediator<FreeRoundStartFTUEView, FreeRoundStartFTUEMediator>();
  BindViewMediator<FreeRoundEndFTUEView, FreeRoundEndFTUEMediator>();
  BindViewMediator<BigWinDialogView, BigWinDialogMediator>();
  BindViewMediator<ViewSwitcher, ViewSwitcherMediator>();
  BindViewMediator<VBLayoutChangeBtnView, VBLayoutChangeBtnMediator>();
  BindViewMediator<VBNumberBoardBtnView, VBNumberBoardBtnMediator>();
  // The meta game's first-time popups of the wager screen and the round show on this screen.
  meta::BindFirstTimePopups(*this);
}

void CommonGameInstaller::Describe(Core::TypeTable<CommonGameInstaller>& type) {
  using Self = CommonGameInstaller;
  type.Base<injection::VBMonoInstallerBase>()
      .Field("vbStartup", &Self::vbStartup)
      .Field("gameObjectRefs", &Self::gameObjectRefs)
      .Field("vbAudioController", &Self::vbAudioController)
      .Field("vbMainCamera", &Self::vbMainCamera)
      .Field("mobileBingoBoostPurchaseService", &Self::mobileBingoBoostPurchaseService)
      .Field("creditBoostPurchaseService", &Self::creditBoostPurchaseService);
}

void CommonGameInstaller::InstallModels() {
  BindRoundModels(Container());
  // VBStartup::Inject takes this by reference, as it does the TimeManager bound with the services.
  Container().Bind<AssetManager>();
}

void CommonGameInstaller::InstallServices() {
  // VBStartup and MainGameInitialiser ask for the interface, so they do not depend on the class
  // chosen here.
  Container().Bind<VBWeftService>().As<IVBNetworkService>().Eager();
  Container().Bind<VBWeftProgressiveJackpotService>().As<IVBProgressiveJackpotService>().Eager();
  Container().Bind<TimeManager>();
}

// The host's balance and the loading screen's signals are the loader's, so that the token display hears the
// same instance that the door dispatches.
void CommonGameInstaller::InstallSignals() {
  Core::Container& container = Container();
  container.Bind<LoadScreenSignal>();
  container.Bind<ResumeViewSignal>();
  container.Bind<PauseViewSignal>();
  container.Bind<ResetViewSignal>();
  container.Bind<ResetViewPositionSignal>();
  container.Bind<ToggleInteraction>();
  BindRoundSignals(container);
}

void CommonGameInstaller::InstallCommands() {
  Core::Container& container = Container();
  BindCommonRoundCommands(container);
  injection::BindSignalToCommand<ShowDialogSignal, ShowDialogCommand>(container);
  injection::BindSignalToCommand<SignalCreateDialogHelpScreen, CommandCreateHelpScreen>(container);
  injection::BindSignalToCommand<meta::NodeStatus, meta::UpdateProgressionDataCommand>(container);
}

void CommonGameInstaller::InstallMonobehaviours() {
  Core::Container& container = Container();
  if (vbStartup) container.BindInstance(*vbStartup);
  if (gameObjectRefs) container.BindInstance(*gameObjectRefs);
  if (vbAudioController) container.BindInstance(*vbAudioController);
  // The camera is bound as a plain Engine::Node, a type that says nothing about its role, so the
  // id tells it apart from other nodes.
  if (vbMainCamera) container.BindInstance(*vbMainCamera).Id("VBMainCamera");
  // The screen transition answers the round's commands for the screens.
  Engine::Node* transitionNode = gameObjectRefs ? gameObjectRefs->GetScreenTransition() : nullptr;
  // Both the node and the component on it may be missing, and then this installer leaves
  // IScreenTransition unbound.
  if (auto* transition = transitionNode != nullptr ? transitionNode->Get<ScreenTransition>() : nullptr)
    container.BindInstance(*transition).As<IScreenTransition>();
  // The container manager is resolved while the installer is still at work, so it has to be bound
  // before this step.
  auto& manager = container.Resolve<IContainerManager>();
  // At most one purchase service is bound as IBingoBoostPurchaseService here, and the other is
  // switched off. With credits enabled the credit service is bound and the mobile one disabled;
  // without credits it is the reverse. If the chosen service is not set, the other does not take
  // its place.
  if (manager.IsCreditsEnabled()) {
    if (creditBoostPurchaseService)
      container.BindInstance(*creditBoostPurchaseService).As<IBingoBoostPurchaseService>();
    if (mobileBingoBoostPurchaseService) mobileBingoBoostPurchaseService->SetEnabled(false);
  } else {
    if (mobileBingoBoostPurchaseService)
      container.BindInstance(*mobileBingoBoostPurchaseService).As<IBingoBoostPurchaseService>();
    if (creditBoostPurchaseService) creditBoostPurchaseService->SetEnabled(false);
  }
}

void CommonGameInstaller::UninstallBindings() {
  // When the whole runtime is shutting down the coroutine managers are left alone, as in
  // VBStartup::Dispose. The base class removes its bindings in either case.
  if (!Core::Runtime::Current().IsShuttingDown()) CoroutineManager::Cleanup();
  VBMonoInstaller::UninstallBindings();
}

void MainGameInstaller::Describe(Core::TypeTable<MainGameInstaller>& type) {
  using Self = MainGameInstaller;
  type.Base<injection::VBMonoInstallerBase>()
      .Field("mainGameInitialiser", &Self::mainGameInitialiser)
      .Field("gameObjectRefs", &Self::gameObjectRefs)
      .Field("dialogManager", &Self::dialogManager)
      .Field("animationManager", &Self::animationManager)
      .Field("debugSettings", &Self::debugSettings);
}

// The round's signals are already bound by the common installer, through BindRoundSignals, so the
// board adds none.
void MainGameInstaller::InstallSignals() {}

void MainGameInstaller::InstallCommands() {
  Core::Container& container = Container();
  BindMainRoundCommands(container);
  injection::BindSignalToCommand<UpdateMetaGameSessionState, meta::UpdateMetaGameSessionStateCommand>(
      container);
  // ShowDialogSignal gets its command in the common installer; this hiding half is bound with the
  // board.
  injection::BindSignalToCommand<HideDialogSignal, HideDialogCommand>(container);
  injection::BindSignalToCommand<ShowFullScreenRaycastBlocker, ShowFullScreenRaycastBlockerCommand>(
      container);
  injection::BindSignalToCommand<HideFullScreenRaycastBlocker, HideFullScreenRaycastBlockerCommand>(
      container);
}

void MainGameInstaller::InstallMonobehaviours() {
  Core::Container& container = Container();
  if (mainGameInitialiser) container.BindInstance(*mainGameInitialiser);
  if (gameObjectRefs) container.BindInstance(*gameObjectRefs);
  if (animationManager) container.BindInstance(*animationManager);
  if (debugSettings) container.BindInstance(*debugSettings);
  // The field is typed as a bare component, so this binding needs an id to be found. It goes into
  // the parent container, which the common game's code uses, and is skipped when there is no
  // parent.
  if (dialogManager && ParentContainer != nullptr)
    ParentContainer->BindInstance(*dialogManager).Id("DialogManager");
  // The dialog manager of the main game, for every command and mediator that queues a dialog; bingo's own
  // dialog commands reach it in the parent context while the board stands.
  if (auto* dialogs = dynamic_cast<DialogManager*>(dialogManager.Get())) {
    // This is reached only when the component really is a DialogManager; one of another class is
    // known just by the id above.
    container.BindInstance(*dialogs);
    if (ParentContainer != nullptr) ParentContainer->BindInstance(*dialogs);
  }
}

void MainGameInstaller::UninstallBindings() {
  // The parent container lasts longer than the board, so what was bound there has to be taken out
  // by hand, or it would go on naming a component of a board that has gone. The conditions, types
  // and id mirror those in InstallMonobehaviours, so a change to one method needs the same change
  // in the other.
  if (dialogManager && ParentContainer != nullptr) {
    ParentContainer->Unbind<Engine::Component>("DialogManager");
    if (dynamic_cast<DialogManager*>(dialogManager.Get()) != nullptr)
      ParentContainer->Unbind<DialogManager>();
  }
  VBMonoInstaller::UninstallBindings();
}

void MainGameInitialiser::Describe(Core::TypeTable<MainGameInitialiser>& type) {
  type.Base<Engine::Component>().Inject(&MainGameInitialiser::Inject);
}

// The two references are used later without a test. Whatever comes by pointer may be null, and its
// users check it first.
void MainGameInitialiser::Inject(IContainerManager& newContainerManager, IVBNetworkService& newNetworkService,
                                 GameModel* newGameModel, PlayerModel* newPlayerModel,
                                 InitDeviceLayoutSignal* newInitDeviceLayout, InitGameSignal* newInitGame,
                                 SetTokenBalanceSignal* newSetTokenBalance, DebugSettings* newDebugSettings) {
  containerManager = &newContainerManager;
  networkService = &newNetworkService;
  gameModel = newGameModel;
  playerModel = newPlayerModel;
  initDeviceLayoutSignal = newInitDeviceLayout;
  initGameSignal = newInitGame;
  setTokenBalanceSignal = newSetTokenBalance;
  debugSettings = newDebugSettings;
}

// The game type goes into the model before the routine starts, so handlers of the routine's
// signals can already read it. A missing configuration gives an empty name, which
// InitializeGameType takes as DEFAULT.
void MainGameInitialiser::Initialize() {
  const IVbEngineConfig* config = networkService->GetVBConfig();
  VBLog::LeaveBreadcrumb("InitializeMainGame   :  ClientConfig = \n" +
                         Core::ToJson(networkService->EngineConfig()["clientConfig"]));
  InitializeGameType(config != nullptr ? config->GetClientConfig().GetGameType() : "");
  GetNode().SetActive(true);
  StartRoutine(DispathInitDeviceLayoutSignal());
}

void MainGameInitialiser::InitializeGameType(const std::string& configured) {
  // An empty name becomes DEFAULT without a report, while a name that matches no member is logged
  // first. Either way the type holds a value by the time it is stored.
  const std::string gameType = configured.empty() ? "DEFAULT" : configured;
  VBLog::LeaveBreadcrumb("InitializeMainGame ....  gameType = " + gameType);
  std::optional<E_MAIN_GAME_TYPE> type = Core::ParseEnum<E_MAIN_GAME_TYPE>(gameType, true);
  if (!type) {
    VBLog::LogHandledException(
        LogException("[MainGameInitialiser]: InitializeGameType: Error: unknown game type " + gameType +
                     ", playing DEFAULT"));
    type = E_MAIN_GAME_TYPE::DEFAULT;
  }
  if (gameModel != nullptr) gameModel->mainGameType = *type;
}

Core::Routine MainGameInitialiser::DispathInitDeviceLayoutSignal() {
  // The wait gives views that start in the same frame time to register their mediators before the
  // signals go out.
  co_await Core::EndOfFrame();
  VBLog::LeaveBreadcrumb("InitGameScreenCommand  :  dispatch [InitDeviceLayout]");
  if (initDeviceLayoutSignal) initDeviceLayoutSignal->Dispatch();
  // A session that is already set up needs only its balance. The false makes the amount replace
  // the present one: with 500 held and 800 reported by the container manager, the result is 800
  // and not 1300. Without a player model, or before the session is set up, the full initialisation
  // runs instead.
  if (playerModel != nullptr && playerModel->IsSessionInited) {
    if (setTokenBalanceSignal) setTokenBalanceSignal->Dispatch(containerManager->GetTokenBalance(), false);
  } else if (initGameSignal) {
    initGameSignal->Dispatch();
  }
  if (debugSettings) debugSettings->DisableSettings();
}

}  // namespace com::qorgames::videobingo
