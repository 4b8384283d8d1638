/*
 * Turns requests for a screen into signals, and swaps the wager and main game panels when the
 * answer comes back. A request on the view leaves through one of the view's own signals; the
 * mediator hears it and dispatches an injected signal or a load request. The Set...Active methods
 * then place the panels and, for the wager, main and meta game, report through an OnShow signal,
 * which the mediator passes on together with analytics. Returning from the meta game first reloads
 * the main game, then picks the next screen from gameOverDataVO and the game model. The mediator
 * needs Init before OnInit.
 */
#include "games/video_bingo/screens/screen_transition.h"

#include "games/video_bingo/injection/keep.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/utils/utility.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {
namespace {

// Looked up afresh on every call, since the references can be absent while no main game is loaded.
// Callers treat null as "no panel to switch" and carry on.
GameObjectRefs* LoadedMainGame() {
  ReferenceCache* cache = ReferenceCache::instance();
  return cache != nullptr ? cache->gameObjectRefs.Get() : nullptr;
}

}  // namespace

void ScreenTransition::Describe(Core::TypeTable<ScreenTransition>& type) {
  type.Base<VBSceneView>()
      .Field("layers", &ScreenTransition::layers)
      .Field("space", &ScreenTransition::space);
}

// Brings the active layers back to x = 0 and keeps their y and z: a layer at (960, 12, 0) ends at
// (0, 12, 0). Empty references and inactive layers are left as they are.
bool ScreenTransition::InitView() {
  VBSceneView::InitView();
  for (const Core::Ref<Engine::Node>& layer : layers) {
    if (!layer || !layer->ActiveSelf()) continue;
    const Engine::Vec3 position = layer->LocalPosition();
    layer->SetLocalPosition(Engine::Vec3(0, position.y, position.z));
  }
  return true;
}

// Clears the listeners of seven view signals. The other two, autoOpenMetagame and
// backToBingoSignal, are not in the list; the mediator takes its own listeners off those in its
// Cleanup. A standard exception is logged and goes no further, but the steps after the throw are
// skipped.
void ScreenTransition::Cleanup() {
  try {
    VBSceneView::Cleanup();
    for (auto* signal : {ShowWagerScreenSignal.Get(), ShowMainGameSignal.Get(), ShowMetaGameSignal.Get(),
                         ShowPuzzleProgressionSignal.Get(), OnShowWagerScreenSignal.Get(),
                         OnShowMainGameSignal.Get(), OnShowMetaGameSignal.Get()}) {
      if (signal != nullptr) signal->RemoveAllListeners();
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ScreenTransition]: Cleanup: Error", error));
  }
}

// No panel moves here. The mediator forwards the request, and the swap happens later, when
// SetWagerScreenActive is called.
void ScreenTransition::ShowWagerScreen() {
  VBLog::LeaveBreadcrumb("ShowWagerScreen");
  ShowWagerScreenSignal->Dispatch();
}

void ScreenTransition::ShowMainGame() {
  VBLog::LeaveBreadcrumb("ShowMainGame");
  ShowMainGameSignal->Dispatch();
}

// The mediator answers this one by asking for the META_GAME screen to be loaded, not by a show
// signal as for the other screens.
void ScreenTransition::ShowMetaGame() {
  VBLog::LeaveBreadcrumb("ShowMetaGame");
  ShowMetaGameSignal->Dispatch();
}

void ScreenTransition::ShowPuzzleProgression() {
  VBLog::LeaveBreadcrumb("ShowPuzzleProgression");
  ShowPuzzleProgressionSignal->Dispatch();
}

// Ends in the mediator's OnBackToBingo, the same handler that serves the injected onBackToBingo
// signal.
void ScreenTransition::BackToBingo() {
  VBLog::LeaveBreadcrumb("BackToBingo");
  backToBingoSignal->Dispatch();
}

// The data is moved into the dispatch and not stored here. The mediator's listener puts it in
// gameOverDataVO, so IsAutoOpenMetaGameActive turns true only through that listener.
void ScreenTransition::DoAutoOpenMetagame(GameOverData vo) {
  VBLog::LeaveBreadcrumb("DoAutoOpenMetagame");
  autoOpenMetagame->Dispatch(std::move(vo));
}

// The main game is switched off before the wager panel comes on, so the two are not left active
// together. The signal at the end goes out even if no panel was found, because the mediator lifts
// the loading screen in response to it.
void ScreenTransition::SetWagerScreenActive() {
  DisableMainGame();
  if (GameObjectRefs* refs = LoadedMainGame()) {
    if (Engine::Node* wager = refs->GetWagerScreen(CurrentDeviceType())) {
      wager->SetActive(true);
      SetActivePanel(*wager);
    }
  }
  OnShowWagerScreenSignal->Dispatch();
}

// Mirror of SetWagerScreenActive, except that the mediator does not lift the loading screen on
// this signal; that is left to OnMainGameActive.
void ScreenTransition::SetMainGameActive() {
  DisableWagerScreen();
  if (GameObjectRefs* refs = LoadedMainGame()) {
    if (Engine::Node* main = refs->GetMainGame(CurrentDeviceType())) {
      main->SetActive(true);
      SetActivePanel(*main);
    }
  }
  OnShowMainGameSignal->Dispatch();
}

// Touches no panel: the wager and main game panels keep the state they had, and the signal alone
// reports the change.
void ScreenTransition::SetMetaGameActive() {
  OnShowMetaGameSignal->Dispatch();
}

// Hides both panels and sends no OnShow signal, so the mediator reports no analytics for this
// screen.
void ScreenTransition::SetPuzzleProgressionActive() {
  DisableWagerScreen();
  DisableMainGame();
}

void ScreenTransition::DisableWagerScreen() {
  GameObjectRefs* refs = LoadedMainGame();
  Engine::Node* wager = refs != nullptr ? refs->GetWagerScreen(CurrentDeviceType()) : nullptr;
  if (wager == nullptr) return;
  wager->SetActive(false);
  MoveAwayDisabledPanelGo(*wager);
}

void ScreenTransition::DisableMainGame() {
  GameObjectRefs* refs = LoadedMainGame();
  Engine::Node* main = refs != nullptr ? refs->GetMainGame(CurrentDeviceType()) : nullptr;
  if (main == nullptr) return;
  main->SetActive(false);
  MoveAwayDisabledPanelGo(*main);
}

// Parks a panel to the right by its own width plus the gap: a width of 960 and a space of 20 give
// x = 980. The result does not depend on the current x, so disabling a panel twice leaves it in
// the same place.
void ScreenTransition::MoveAwayDisabledPanelGo(Engine::Node& panel) const {
  const Engine::Vec3 position = panel.LocalPosition();
  panel.SetLocalPosition(Engine::Vec3(panel.Size().x + space, position.y, position.z));
}

// Undoes MoveAwayDisabledPanelGo by going back to the local origin, wherever the panel was parked.
void ScreenTransition::SetActivePanel(Engine::Node& panel) {
  panel.SetLocalPosition(Engine::Vec3(0));
}

void ScreenTransitionMediator::Describe(Core::TypeTable<ScreenTransitionMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&ScreenTransitionMediator::Init);
}

void ScreenTransitionMediator::Init(
    ScreenTransition& view, GameModel& game, CollectionsModel& collections,
    videobingo::OnShowWagerScreen& onWager, videobingo::OnShowMainGame& onMain,
    videobingo::OnShowMetaGame& onMeta, videobingo::ShowWagerScreen& wager, videobingo::ShowMainGame& main,
    videobingo::LeaveMetagame& leave, videobingo::ShowPuzzleProgression& puzzle, VbSendAnalytics& analytics,
    HideLoadingScreenSignal& hideLoading, OnClickPlayBingo& play, videobingo::OnBackToBingo& back,
    UpdateCollectibleCount& collectibles, LoadScreenSignal& load, MainGamePrefabLoadedSignal& mainLoaded,
    MetaGamePrefabLoadedSignal& metaLoaded, ToggleLoadingScreenSignal& toggleLoading,
    videobingo::OnMainGameActiveSignal& mainActive) {
  // The members in the tuple and the arguments after it run in the same order. A new dependency
  // has to go in at the same position in both lists.
  injection::Keep(
      std::tie(transition, gameModel, collectionModel, onShowWagerScreen, onShowMainGame, onShowMetaGame,
               showWagerScreen, showMainGame, leaveMetaGame, showPuzzleProgression, vbSendAnalytics,
               hideLoadingScreen, onClickPlayBingo, onBackToBingo, updateCollectibleCount, loadScreenSignal,
               mainGamePrefabLoadedSignal, metaGamePrefabLoadedSignal, toggleLoadingScreen,
               onMainGameActiveSignal),
      view, game, collections, onWager, onMain, onMeta, wager, main, leave, puzzle, analytics, hideLoading,
      play, back, collectibles, load, mainLoaded, metaLoaded, toggleLoading, mainActive);
}

// Dereferences the injected members without checks, so Init must have filled them. Listeners added
// here to injected signals need a matching removal in Cleanup, as those signals are not owned by
// the view.
void ScreenTransitionMediator::OnInit() {
  VBSceneMediator::OnInit();
  using Self = ScreenTransitionMediator;
  hideLoadingScreen->AddListener(this, &Self::OnHideLoadScreen);
  onMainGameActiveSignal->AddListener(this, &Self::OnMainGameActive);
  transition->ShowWagerScreenSignal->AddListener(this, &Self::ShowWagerScreen);
  transition->ShowMainGameSignal->AddListener(this, &Self::ShowMainGame);
  transition->ShowMetaGameSignal->AddListener(this, &Self::ShowMetaGame);
  transition->ShowPuzzleProgressionSignal->AddListener(this, &Self::ShowPuzzleProgression);
  transition->OnShowWagerScreenSignal->AddListener(this, &Self::OnShowWagerScreen);
  transition->OnShowMainGameSignal->AddListener(this, &Self::OnShowMainGame);
  transition->OnShowMetaGameSignal->AddListener(this, &Self::OnShowMetaGame);
  transition->autoOpenMetagame->AddListener(this, &Self::AutoOpenMetagame);
  transition->backToBingoSignal->AddListener(this, &Self::OnBackToBingo);
  onBackToBingo->AddListener(this, &Self::OnBackToBingo);
  // Comes last, so the listeners are already in place when the view sets itself up.
  transition->InitView();
}

// The checks let this run even if Init never filled the members. Listeners on the view's show and
// OnShow signals are not removed here, since the view's own Cleanup clears them.
void ScreenTransitionMediator::Cleanup() {
  try {
    using Self = ScreenTransitionMediator;
    if (hideLoadingScreen) hideLoadingScreen->RemoveListener(this, &Self::OnHideLoadScreen);
    if (onMainGameActiveSignal) onMainGameActiveSignal->RemoveListener(this, &Self::OnMainGameActive);
    if (onBackToBingo) onBackToBingo->RemoveListener(this, &Self::OnBackToBingo);
    if (metaGamePrefabLoadedSignal) metaGamePrefabLoadedSignal->RemoveAllListeners();
    if (transition != nullptr) {
      transition->autoOpenMetagame->RemoveListener(this, &Self::AutoOpenMetagame);
      transition->backToBingoSignal->RemoveListener(this, &Self::OnBackToBingo);
    }
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ScreenTransitionMediator]: Cleanup: Error", error));
  }
}

// Once the loading screen goes, a game in the wager state asks for its wager screen through the
// view, so the request takes the same path as one made by the player. Other states need nothing
// here.
void ScreenTransitionMediator::OnHideLoadScreen() {
  if (gameModel->gameState == ENUM_GAME_STATE::WAGER_SCREEN) transition->ShowWagerScreen();
}

void ScreenTransitionMediator::ShowMainGame() {
  VBLog::LeaveBreadcrumb("STM :  ShowMainGame() ... DISPATCH [showMainGame]");
  showMainGame->Dispatch();
}

void ScreenTransitionMediator::AutoOpenMetagame(GameOverData vo) {
  // Stored before the load request, and kept until the player returns:
  // OnMainGameLoadFromBackToBingo reads it to choose the next screen.
  transition->gameOverDataVO = std::move(vo);
  ShowMetaGame();
}

void ScreenTransitionMediator::OnShowWagerScreen() {
  onShowWagerScreen->Dispatch();
  toggleLoadingScreen->Dispatch(false);
  vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::ScreenWager, {true, Utility::TimeStamp()}});
}

void ScreenTransitionMediator::OnShowMainGame() {
  onShowMainGame->Dispatch();
  vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::ScreenMainGame, {true, Utility::TimeStamp()}});
}

// ScreenMetagame is sent with true here and with false from OnBackToBingo, so the two events
// bracket a stay in the meta game.
void ScreenTransitionMediator::OnShowMetaGame() {
  onShowMetaGame->Dispatch();
  toggleLoadingScreen->Dispatch(false);
  vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::ScreenMetagame, {true, Utility::TimeStamp(), false}});
}

void ScreenTransitionMediator::OnBackToBingo() {
  // Set before the load is requested, because OnMainGameActive lifts the loading screen only in
  // this state.
  gameModel->gameLoadState = GameLoadState::GameSavedReload;
  loadScreenSignal->Dispatch(ENUM_SCREEN_TYPE::MAIN_GAME);
  // Added once per return, so an ordinary load of the main game does not run the handler. It goes
  // on after the request, so the prefab signal has to arrive after that dispatch has returned.
  mainGamePrefabLoadedSignal->AddOnce(this, &ScreenTransitionMediator::OnMainGameLoadFromBackToBingo);
  vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::ScreenMetagame, {false, Utility::TimeStamp(), false}});
}

// Chooses the screen after a return. Stored data with isContinue set starts play at once, and
// without it leads to the wager screen. With no stored data, a game in progress is shown again,
// and otherwise the wager screen follows.
void ScreenTransitionMediator::OnMainGameLoadFromBackToBingo(Engine::Node*) {
  if (transition->gameOverDataVO != nullptr) {
    if (transition->gameOverDataVO->isContinue) {
      onClickPlayBingo->Dispatch();
      OnMainGameActive();
    } else {
      showWagerScreen->Dispatch();
    }
    // Makes IsAutoOpenMetaGameActive false again and keeps the next return from reusing an old
    // result.
    transition->gameOverDataVO = nullptr;
  } else if (gameModel->isGameInProgress) {
    ShowMainGame();
  } else {
    showWagerScreen->Dispatch();
  }
  leaveMetaGame->Dispatch();
  updateCollectibleCount->Dispatch(collectionModel->GetCollectiblesCount(), collectionModel->maxRequired);
  vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::BtnBackToBingo});
}

// Does nothing for load states other than the saved reload that OnBackToBingo sets.
void ScreenTransitionMediator::OnMainGameActive() {
  if (gameModel->gameLoadState == GameLoadState::GameSavedReload) toggleLoadingScreen->Dispatch(false);
}

}  // namespace com::qorgames::videobingo
