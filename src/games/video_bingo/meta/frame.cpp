/*
 * Fills the context a meta game runs in, opens the game and looks after the shared parts of its
 * screen. MetaGameInstaller binds the common signals, commands and scene components, then lets the
 * game's own MetaGameBinder add to the same container; MetaGameViewMediatorBinder does the like
 * for view pairs. MetaGameInitialiser dispatches ShowMetaGame on start and then sets up the shared
 * views by the binder's answers. MetagameContainerMediator wires the help and back buttons and
 * turns a request to save into SaveMetaGameDataSignal. Register enters the frame's types and calls
 * the games' own registrations.
 */
#include "games/video_bingo/meta/frame.h"

#include "core/type_registry.h"
#include "games/video_bingo/meta/dice_board/dice_board.h"
#include "games/video_bingo/meta/hidden_object/hidden_object.h"
#include "games/video_bingo/meta/mystery_room/mystery_room.h"
#include "games/video_bingo/meta/node_map.h"
#include "games/video_bingo/meta/path_finder/path_finder.h"
#include "games/video_bingo/meta/plot_fill/plot_fill.h"
#include "games/video_bingo/meta/popups.h"
#include "games/video_bingo/meta/puzzle/puzzle.h"
#include "games/video_bingo/meta/race/race.h"
#include "games/video_bingo/meta/saga/saga.h"
#include "games/video_bingo/meta/theme_board/theme_board.h"
#include "games/video_bingo/meta/zombies/zombies.h"
#include "games/video_bingo/round/host_analytics.h"
#include "games/video_bingo/round/payloads.h"
#include "games/video_bingo/screens/dialog_bases.h"
#include "games/video_bingo/screens/help_screen.h"
#include "games/video_bingo/services/asset_manager.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo::meta {

void MetaGameViewMediatorBinder::Describe(Core::TypeTable<MetaGameViewMediatorBinder>& type) {
  type.Base<injection::ViewMediatorBinder>().Field("metaGameBinder",
                                                   &MetaGameViewMediatorBinder::metaGameBinder);
}

// The pairs shared between meta games go in first, and the running game's own pairs follow through
// its binder. A view paired here needs no pair in a game's InstallViewMediatorBindings.
void MetaGameViewMediatorBinder::InstallViewMediatorBindings() {
  BindViewMediator<MetagameContainer, MetagameContainerMediator>();
  BindFirstTimePopups(*this);
  BindViewMediator<MilestoneCompletePopup, MilestoneCompletePopupMediator>();
  BindViewMediator<CollectionPanelSceneView, CollectionPanelSceneMediator>();
  BindViewMediator<CollectionsDialogSceneView, CollectionsDialogSceneViewMediator>();
  BindViewMediator<CollectionSceneView, CollectionSceneViewMediator>();
  BindViewMediator<HelpScreenDialogView, HelpScreenDialogMediator>();
  InstallThemeSpecificViewMediatorBindings();
}

// Hands this object to the game's binder, which calls BindViewMediator on it for its own views.
// With no binder set, just the shared pairs exist.
void MetaGameViewMediatorBinder::InstallThemeSpecificViewMediatorBindings() {
  if (metaGameBinder) metaGameBinder->InstallViewMediatorBindings(*this);
}

void MetaGameInitialiser::Describe(Core::TypeTable<MetaGameInitialiser>& type) {
  type.Base<Engine::Component>()
      .Inject(&MetaGameInitialiser::Inject)
      .Field("isSaveMetaGameData", &MetaGameInitialiser::isSaveMetaGameData);
}

// The binder, signal and refs come as references and so must be bound in the context. The asset
// manager comes as a pointer and may be null, in which case OnStart skips caching the sounds.
void MetaGameInitialiser::Inject(MetaGameBinder& newBinder, ShowMetaGame& show, MetaGameObjectRefs& refs,
                                 AssetManager* assets) {
  assetManager = assets;
  binder = &newBinder;
  showMetaGame = &show;
  metaGameObjectRefs = &refs;
}

// The meta screen's own sounds join the game's before it opens.
void MetaGameInitialiser::OnStart() {
  if (const auto* sounds = GetNode().Get<VBAudioList>(); sounds != nullptr && assetManager != nullptr)
    assetManager->CacheAudioFromList(*sounds);
  // The show signal goes out before the shared views are set up, so a show command must not count
  // on the collections panel or click handler being switched yet.
  Initialize();
  InitSharedViews();
}

void MetaGameInitialiser::Initialize() {
  if (showMetaGame) showMetaGame->Dispatch();
}

// Applies the binder's answers to the parts that the template may or may not carry; a part that is
// absent is passed over. MetaGameBinder answers false for both collections and clicks, so a game
// that overrides neither has both parts switched off.
void MetaGameInitialiser::InitSharedViews() {
  if (!binder || !metaGameObjectRefs) return;
  if (Engine::Node* panel = metaGameObjectRefs->GetCollectionsPanel();
      panel != nullptr && !binder->EnableCollections())
    panel->SetActive(false);
  if (Engine::Node* handler = metaGameObjectRefs->GetClickHandler()) {
    // The handler is either switched off or initialised, not both: ClickHandler::Init runs just
    // for a game that wants clicks.
    if (!binder->EnableClickHandler()) {
      handler->SetActive(false);
    } else if (auto* clicks = handler->Get<ClickHandler>()) {
      clicks->Init();
    }
  }
  // These two views don't depend on the binder's answers and are initialised whenever the template
  // has them.
  if (VBSceneView* ftue = metaGameObjectRefs->GetFTUEView()) ftue->Init();
  if (VBSceneView* popup = metaGameObjectRefs->GetMileStoneCompletePopup()) popup->Init();
}

void MetaGameObjectRefs::Describe(Core::TypeTable<MetaGameObjectRefs>& type) {
  using Self = MetaGameObjectRefs;
  type.Base<Engine::Component>()
      .Field("metaGameContainer", &Self::metaGameContainer)
      .Field("tlcContainer", &Self::tlcContainer)
      .Field("collectionsPanel", &Self::collectionsPanel)
      .Field("clickHandler", &Self::clickHandler)
      .Field("ftueView", &Self::ftueView)
      .Field("mileStoneCompletePopup", &Self::mileStoneCompletePopup)
      .Field("backToBingoBtn", &Self::backToBingoBtn)
      .Field("metaGameHelpBtn", &Self::metaGameHelpBtn);
}

// Once these refs are cleared their getters return null, so code that runs during teardown, such
// as the mediator's Cleanup, has to test what it gets.
void MetaGameObjectRefs::OnDestroy() {
  metaGameContainer = nullptr;
  metaGameHelpBtn = nullptr;
}

void MetaGameInstaller::Describe(Core::TypeTable<MetaGameInstaller>& type) {
  using Self = MetaGameInstaller;
  type.Base<injection::VBMonoInstallerBase>()
      .Field("metaGameInitialiser", &Self::metaGameInitialiser)
      .Field("dialogManager", &Self::dialogManager)
      .Field("metaGameBinder", &Self::metaGameBinder)
      .Field("metaGameObjectRefs", &Self::metaGameObjectRefs);
}

// Signals that the frame and the games share. MetaNodeCompletionSignal gets no command here: what
// completing a node means is up to the game, which attaches its own command later in
// InstallBindings.
void MetaGameInstaller::InstallSignals() {
  Core::Container& container = Container();
  container.Bind<LoadMetaGameDataSignal>();
  container.Bind<MetaNodeCompletionSignal>();
  container.Bind<ProcessMetaSpinResult>();
  container.Bind<OnMetaGameCompleted>();
  container.Bind<OnClickSignal>();
  container.Bind<ShowCompletionPopup>();
  container.Bind<EnableUIInteraction>();
  container.Bind<CollectionUnlocked>();
  container.Bind<UpdateUnlockedCollectionStatus>();
}

void MetaGameInstaller::InstallCommands() {
  injection::BindSignalToCommand<CheckMilestoneCompleteSignal, CheckMileStoneCompleteCommand>(Container());
  injection::BindSignalToCommand<ShowCollectionsPanel, ShowDialogCommand>(Container());
}

// The meta screen's dialog manager serves the bingo context's dialog commands while the meta screen stands.
void MetaGameInstaller::InstallMonobehaviours() {
  Core::Container& container = Container();
  // A ref left unset in the template is not bound at all. MetaGameInitialiser takes the binder and
  // the object refs by reference, so a template that carries it needs those two as well.
  if (metaGameInitialiser) container.BindInstance(*metaGameInitialiser);
  if (metaGameBinder) container.BindInstance(*metaGameBinder);
  if (metaGameObjectRefs) container.BindInstance(*metaGameObjectRefs);
  if (dialogManager) {
    container.BindInstance(*dialogManager);
    // One manager is bound in two containers, so the parent holds an entry for an object that
    // belongs to this screen. UninstallBindings must take that entry out again.
    if (ParentContainer != nullptr) ParentContainer->BindInstance(*dialogManager);
  }
}

// The game binds into this same container, which lets it attach commands to the signals bound in
// InstallSignals.
void MetaGameInstaller::InstallOtherBindings() {
  if (metaGameBinder) metaGameBinder->InstallBindings(Container());
}

void MetaGameInstaller::UninstallBindings() {
  // The condition mirrors the one in InstallMonobehaviours, so the parent's binding is removed
  // under the same terms as it was made. Without this the parent would go on resolving the manager
  // of a closed screen.
  if (dialogManager && ParentContainer != nullptr) ParentContainer->Unbind<DialogManager>();
  VBMonoInstaller::UninstallBindings();
}

bool MetagameContainer::InitView() {
  VBSceneView::InitView();
  // Each call makes a new signal, and listeners added to an earlier one are not carried over. The
  // signal is null until the first call, so SaveMetagameData must not be used before it.
  saveMeta = Core::Make<injection::Signal<bool>>();
  return true;
}

void MetagameContainerMediator::Describe(Core::TypeTable<MetagameContainerMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetagameContainerMediator::Init);
}

// The last two arguments are pointers because the help screen's owner and the dialog manager may
// be absent; OnHelpButtonClicked tests both before use.
void MetagameContainerMediator::Init(MetagameContainer& view, ConfigModel& config,
                                     SaveMetaGameDataSignal& save, SignalCreateDialogHelpScreen& createHelp,
                                     MetaGameObjectRefs& refs, GameModel& game, IContainerManager& manager,
                                     CommonGameObjectRefs* common, DialogManager* dialogs) {
  container = &view;
  configModel = &config;
  saveMetaData = &save;
  signalCreateDialogHelpScreen = &createHelp;
  metaGameObjectRefs = &refs;
  gameModel = &game;
  containerManager = &manager;
  commonGameObjectRefs = common;
  dialogManager = dialogs;
}

void MetagameContainerMediator::OnInit() {
  VBSceneMediator::OnInit();
  // Must run before the listener is added below, since InitView creates saveMeta.
  container->InitView();
  using Self = MetagameContainerMediator;
  if (Engine::Button* help = metaGameObjectRefs->GetMetagameHelpBtn()) {
    // The new toolbar decides both the help button's visibility and its handler: with the flag off
    // the button is hidden and nothing listens to it.
    help->GetNode().SetActive(configModel->IsNewToolbarActive);
    if (configModel->IsNewToolbarActive) help->onClick.Add(this, &Self::OnHelpButtonClicked);
  }
  backToBingoBtn = metaGameObjectRefs->GetBackToBingoBtn();
  if (backToBingoBtn) backToBingoBtn->onClick.Add(this, &Self::OnBackToBingoClicked);
  // A save asked for through the view ends in the same method as a press of the back button, so
  // both routes drop the button's handler and dispatch the same signal.
  container->saveMeta->AddListener(this, &Self::SaveMetaGameData);
}

void MetagameContainerMediator::Cleanup() {
  // An exception here is logged and goes no further, so that the base Cleanup below still runs.
  // The null tests cover a mediator whose Init or OnInit has not run.
  try {
    if (configModel != nullptr && configModel->IsNewToolbarActive && metaGameObjectRefs) {
      if (Engine::Button* help = metaGameObjectRefs->GetMetagameHelpBtn()) help->onClick.RemoveAll(this);
    }
    if (container != nullptr && container->saveMeta) container->saveMeta->RemoveAllListeners();
    if (backToBingoBtn) backToBingoBtn->onClick.RemoveAll(this);
    backToBingoBtn = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetagameContainerMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// The balances, game and session are read at the moment of the press; callers supply just the name
// of the button.
void MetagameContainerMediator::SendButtonAnalytics(const std::string& element) {
  containerManager->SendAnalyticSignal(ButtonClickAnalyticSignal(
      containerManager->GetTokenBalance(), containerManager->GetCreditBalance(), gameModel->tlcName,
      gameModel->metagameType, gameModel->VBSessionID, element, "metagame_lobby"));
}

void MetagameContainerMediator::OnBackToBingoClicked() {
  SendButtonAnalytics("backToBingo");
  SaveMetaGameData(true);
}

// The handler goes before the save is asked for, so that a second press does nothing.
void MetagameContainerMediator::SaveMetaGameData(bool isBackToBingoClicked) {
  if (backToBingoBtn) backToBingoBtn->onClick.RemoveAll(this);
  saveMetaData->Dispatch(isBackToBingoClicked);
}

// The button toggles: if the current dialog is the help screen it is closed, otherwise a new one
// is asked for. With no dialog manager there is no current dialog, so the press takes the opening
// path.
void MetagameContainerMediator::OnHelpButtonClicked() {
  SendButtonAnalytics("help");
  const IDialog* current = dialogManager != nullptr ? dialogManager->CurrentDialog() : nullptr;
  if (current != nullptr && current->vo() && current->vo()->type() == DialogHelpScreenVO::TYPE) {
    VBLog::LeaveBreadcrumb("[MetagameContainerMediator]: Helpscreen close");
    dialogManager->RemoveCurrent();
    return;
  }
  VBLog::LeaveBreadcrumb("[MetagameContainerMediator]: Helpscreen open");
  Engine::Node* helpScreen =
      commonGameObjectRefs != nullptr ? commonGameObjectRefs->GetHelpScreen() : nullptr;
  // The bingo board's help goes with the board; a meta screen shows the help dialog of its own.
  if (helpScreen == nullptr && dialogManager != nullptr) helpScreen = dialogManager->helpScreen.Get();
  signalCreateDialogHelpScreen->Dispatch(std::make_shared<DialogHelpScreenVO>(), DialogOf(helpScreen));
}

}  // namespace com::qorgames::videobingo::meta

namespace com::qorgames::videobingo::meta {

// Each game registers its types in its own function; a new meta game needs a call here as well as
// its template.
void Register(Core::TypeRegistry& registry) {
  registry.Add<MetaGameInstaller, MetaGameViewMediatorBinder, MetaGameInitialiser, MetaGameObjectRefs,
               MetagameContainer>();
  RegisterPopups(registry);
  RegisterNodeMap(registry);
  metaBingo::Register(registry);
  shooter::Register(registry);
  race::Register(registry);
  mystery::Register(registry);
  hiddenobject::Register(registry);
  hiddenobject::RegisterPathFinder(registry);
  hiddenobject::RegisterSaga(registry);
  collection1::Register(registry);
  plotFill::Register(registry);
  diceBoard::Register(registry);
}

}  // namespace com::qorgames::videobingo::meta
