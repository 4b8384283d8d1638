/*
 * Sets up the main game screen, reports rounds and button clicks, and shows progress toward the
 * meta game. Mediators receive models and signals by injection, initialize their view in OnInit
 * and drop their subscriptions in Cleanup. For the progression panel, a new count goes through
 * OnUpdateProgressionCollectibleCount, which chooses the text and the bar's share before the view
 * draws them. A click travels the other way, through a signal the panel owns, to the mediator that
 * opens the meta game. Injection must come before OnInit, and a panel's InitView before anything
 * listens to its signal.
 */
#include "games/video_bingo/screens/progression.h"

#include <algorithm>

#include "engine/animation/tweens.h"
#include "games/video_bingo/injection/keep.h"
#include "games/video_bingo/round/host_analytics.h"
#include "games/video_bingo/round/ui_constants.h"
#include "games/video_bingo/screens/screen_transition.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/utils/utility.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {
namespace {

// A share of nothing required is no share at all.
float Fraction(float collected, float required) {
  // The test comes before the division because 0 / 0 would give NaN, which a clamp does not catch.
  // 3 of 12 gives 0.25, and 15 of 12 is held at 1.
  return required > 0 ? std::clamp(collected / required, 0.f, 1.f) : 0.f;
}

}  // namespace

void MainGameGroupMediator::Describe(Core::TypeTable<MainGameGroupMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MainGameGroupMediator::Init);
}

void MainGameGroupMediator::OnInit() {
  VBSceneMediator::OnInit();
  // The group pointer is null until Init has been injected, and it is used here without a check.
  group->InitView();
}

bool MainGameView::InitView() {
  VBSceneView::InitView();
  _exec = GetNode().Get<OrderedExecution>();
  // The child views start only after the base view is set up. A node without this component is
  // accepted and simply starts no children.
  if (_exec) _exec->Init();
  return true;
}

void MainGameMediator::Describe(Core::TypeTable<MainGameMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MainGameMediator::Init);
}

void MainGameMediator::Init(MainGameView& view, OnCardsReady& cardsReady, GameOverSignal& gameOver,
                            videobingo::OnDaubCollectible& daubCollectible, GameModel& game,
                            VbSendAnalytics& send, IContainerManager& container) {
  mainGame = &view;
  onCardsReady = &cardsReady;
  onGameOver = &gameOver;
  onDaubCollectible = &daubCollectible;
  gameModel = &game;
  vbSendAnalytics = &send;
  containerManager = &container;
}

void MainGameMediator::OnInit() {
  VBSceneMediator::OnInit();
  mainGame->InitView();
  // Raised once InitView has returned, so the ordered children have had their Init call by then.
  // Cleanup lowers it again.
  gameModel->isGameInitialized = true;
  onCardsReady->AddListener(this, &MainGameMediator::OnGameStarts);
  onGameOver->AddListener(this, &MainGameMediator::OnGameEnds);
  onDaubCollectible->AddListener(this, &MainGameMediator::OnDaubCollectible);
}

void MainGameMediator::Cleanup() {
  // A standard exception ends this block and is logged, so the base class's Cleanup below still
  // runs.
  try {
    gameModel->isGameInitialized = false;
    if (onCardsReady) onCardsReady->RemoveListener(this, &MainGameMediator::OnGameStarts);
    if (onGameOver) onGameOver->RemoveListener(this, &MainGameMediator::OnGameEnds);
    if (onDaubCollectible) onDaubCollectible->RemoveListener(this, &MainGameMediator::OnDaubCollectible);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MainGameMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void MainGameMediator::OnGameStarts() {
  containerManager->SendAnalyticSignal(ScreenAnalyticSignal(
      containerManager->GetTokenBalance(), containerManager->GetCreditBalance(), gameModel->tlcName,
      gameModel->metagameType, gameModel->VBSessionID, VBHostAnalyticConstants::UI_ELEMENT_VALUE_MAIN_GAME,
      VBHostAnalyticConstants::TRIGGER_PLAY_BINGO));
  // The mediator lives on between rounds, so the count has to restart here. Without this, 4
  // collectibles in one round and 3 in the next would be reported as 7.
  _collectiblesEarned = 0;
}

void MainGameMediator::OnGameEnds() {
  // The event carries 16 bits. Clamping first sends 70000 as 65535, where a bare cast would wrap
  // it to 4464.
  const auto earned = static_cast<std::uint16_t>(std::clamp(_collectiblesEarned, 0, 0xFFFF));
  vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::CollectiblesInGame, {earned}});
}

bool MetagameBtnView::InitView() {
  // The bar is found by its node's name, so renaming that node disconnects it. With no bar,
  // SetProgress does nothing and the button still works.
  if (Engine::Node* bar = GetNode().FindDescendant("progressbar"))
    _metagameProgressBar = bar->Get<Engine::Image>();
  SetProgress(0.5f);
  return VBSceneView::InitView();
}

void MetagameBtnView::SetProgress(float value) {
  if (_metagameProgressBar) _metagameProgressBar->fillAmount = std::clamp(value, 0.f, 1.f);
}

void MetagameBtnView::Cleanup() {
  try {
    if (_metagameProgressBar) _metagameProgressBar->GetNode().Destroy();
    // Cleared after its node is destroyed, so a late SetProgress finds no bar instead of a dead
    // one.
    _metagameProgressBar = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetagameBtnView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void MetagameBtnMediator::Describe(Core::TypeTable<MetagameBtnMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetagameBtnMediator::Init);
}

void MetagameBtnMediator::Init(MetagameBtnView& view, meta::OnMetaGameProgressUpdate& update) {
  button = &view;
  onMetaGameProgressUpdate = &update;
}

void MetagameBtnMediator::OnInit() {
  button->InitView();
  onMetaGameProgressUpdate->AddListener(this, &MetagameBtnMediator::onEnterMaingame);
  // Has to follow InitView, which leaves the bar half full. The button then shows an empty bar
  // until the first progress signal.
  button->SetProgress(0);
  VBSceneMediator::OnInit();
}

void MetagameBtnMediator::Cleanup() {
  try {
    // The check allows for a mediator that is cleaned up without ever having been injected.
    if (onMetaGameProgressUpdate)
      onMetaGameProgressUpdate->RemoveListener(this, &MetagameBtnMediator::onEnterMaingame);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetagameBtnMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Despite its name this runs on each progress signal, not on entering the main game.
void MetagameBtnMediator::onEnterMaingame(float collected, float required) {
  button->SetProgress(Fraction(collected, required));
}

void ProgressionPanelView::Describe(Core::TypeTable<ProgressionPanelView>& type) {
  using Self = ProgressionPanelView;
  // ShowMetaGameSignal and btnOption are not listed, because code fills them: InitView makes the
  // signal and the mediator sets the option.
  type.Base<VBSceneView>()
      .Field("isWagerPanel", &Self::isWagerPanel)
      .Field("_progressTxt", &Self::_progressTxt)
      .Field("progressionBtn", &Self::progressionBtn)
      .Field("counterPanel", &Self::counterPanel)
      .Field("resetTransform", &Self::resetTransform)
      .Field("progressBar", &Self::progressBar);
}

bool ProgressionPanelView::InitView() {
  VBSceneView::InitView();
  // The same view serves the wager screen and the main game, so its id depends on which of the two
  // it stands on.
  SetUIObjectId(isWagerPanel ? UIConstants::WAGER_SCREEN_META_GAME_BUTTON
                             : UIConstants::MAIN_GAME_META_GAME_BTN);
  // An existing signal is kept, so a second InitView does not cut off those already listening.
  if (!ShowMetaGameSignal) ShowMetaGameSignal = Core::Make<injection::Signal<>>();
  if (_progressTxt) _progressTxt->text = "0";
  if (progressionBtn) {
    // Removing the old handler first keeps a repeated InitView from adding a second one, which
    // would open the meta game twice for one click.
    progressionBtn->onClick.RemoveAll(this);
    progressionBtn->onClick.Add(this, [this] {
      // Cleanup drops the signal, so a click has to check that it is still there.
      if (ShowMetaGameSignal) ShowMetaGameSignal->Dispatch();
    });
  }
  return true;
}

// Switches the panel's parts, not its own node, which the mediator shows and hides separately. The
// counter panel is not among them, so one hidden by HideCounterPanel stays hidden.
void ProgressionPanelView::ToggleView(bool status) {
  if (_progressTxt) _progressTxt->GetNode().SetActive(status);
  if (progressionBtn) progressionBtn->GetNode().SetActive(status);
  if (resetTransform) resetTransform->SetActive(status);
  if (progressBar) progressBar->GetNode().SetActive(status);
}

void ProgressionPanelView::UpdateCount(std::int32_t count, std::int32_t required, bool showActualCount,
                                       const std::string& info) {
  // The cap comes before every other choice, so a count of 1500 is treated as 999 from here on.
  count = std::min(count, MAX_SHOWN_COUNT);
  if (!_progressTxt) return;
  // A panel without a bar shows the bare count and ignores the required number and the information
  // text.
  if (!progressBar) {
    _progressTxt->text = std::to_string(count);
    return;
  }
  if (!info.empty()) {
    _progressTxt->text = info;
    return;
  }
  // With 12 collected of 10 the label reads "10/10", or "12/10" when the actual count is wanted.
  if (count > required && !showActualCount) count = required;
  _progressTxt->text = std::to_string(count) + "/" + std::to_string(required);
}

void ProgressionPanelView::updateProgress(float percentage) {
  if (progressBar) progressBar->fillAmount = std::clamp(percentage, 0.f, 1.f);
}

void ProgressionPanelView::HideCounterPanel() {
  if (counterPanel) counterPanel->SetActive(false);
}

void ProgressionPanelView::OnToggle(bool val) {
  // Only clicks are switched; the button stays visible.
  if (progressionBtn) progressionBtn->SetInteractable(val);
}

void ProgressionPanelView::ResetViewPosition(const ResetViewPositionVO&) {
  if (!resetTransform) return;
  Engine::Vec3 position = GetNode().LocalPosition();
  // Only x is taken over, so the panel keeps its own height and depth. This is the jump to the
  // place where the game-over slide ends.
  position.x = resetTransform->LocalPosition().x;
  GetNode().SetLocalPosition(position);
}

void ProgressionPanelView::PlayGameOverAnim(const GameOverDataVO& vo) {
  if (!vo.isPhone || !resetTransform) return;
  // A slide that is still running has to stop first, or two routines would write the same position
  // on each frame.
  slide.Cancel();
  slide = StartRoutine(SlideLocalX(GetNode(), resetTransform->LocalPosition().x, vo.animDuration));
}

void ProgressionPanelView::PlayGameStartAnim(const GameStartDataVO& vo) {
  if (!vo.isPhone) return;
  slide.Cancel();
  // Slides back to the inherited starting x, so unlike the game-over slide it does not need
  // resetTransform.
  slide = StartRoutine(SlideLocalX(GetNode(), initPosition.x, vo.animDuration));
}

void ProgressionPanelView::Cleanup() {
  try {
    // The handler captures this view, so it is taken off before the button's node is destroyed.
    if (progressionBtn) progressionBtn->onClick.RemoveAll(this);
    if (_progressTxt) _progressTxt->GetNode().Destroy();
    if (progressionBtn) progressionBtn->GetNode().Destroy();
    if (progressBar) progressBar->GetNode().Destroy();
    // The mediator may be cleaned up after the view, which is why RemoveListeners checks this
    // signal for null.
    ShowMetaGameSignal = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ProgressionPanelView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void ProgressionPanelMediator::Describe(Core::TypeTable<ProgressionPanelMediator>& type) {
  type.Base<VBSceneMediator>()
      .Inject(&ProgressionPanelMediator::Init)
      .Inject(&ProgressionPanelMediator::InjectSignals);
}

void ProgressionPanelMediator::Init(ProgressionPanelView& view, GameModel& game, PlayerModel& player,
                                    ProgressionModel& progression, CollectionsModel& collections,
                                    meta::INodeProgressionModel* nodes, meta::IMetaGameModel* metaGame) {
  // Members and arguments are matched by position, so a new dependency has to go into the same
  // place in both lists. The node and meta game models come as pointers and may be null; their
  // users check them.
  injection::Keep(std::tie(panel, gameModel, playerModel, progressionModel, collectionModel,
                           nodeProgressionModel, metaGameModel),
                  view, game, player, progression, collections, nodes, metaGame);
}

// The namespace on OnShowWagerScreen is needed because this class has a method of that name. Only
// the object references may be null here, and OnShowMetaGame allows for it.
void ProgressionPanelMediator::InjectSignals(meta::OnMetaGameProgressUpdate& progress,
                                             UpdateCollectibleCount& count, StartBallCallerSignal& start,
                                             videobingo::OnShowWagerScreen& wager, OnShowMainGame& mainGame,
                                             UpdateMetagameButtonOption& option, OnRollOutAllBalls& rollOut,
                                             OutOfBallsSignal& outOfBalls,
                                             meta::OnUpdateProgressionData& progressionData,
                                             VbSendAnalytics& send, FreeRoundOptionSelectedSignal& freeRound,
                                             CommonGameObjectRefs* refs, IContainerManager& container) {
  injection::Keep(std::tie(onMetaGameProgressUpdate, updateCollectibleCount, startBallCaller,
                           onShowWagerScreen, onShowMainGame, metaGameBtnOption, onRollOutAllBalls,
                           outOfBallsSignal, onUpdateProgressionData, vbSendAnalytics,
                           freeRoundOptionSelected, commonGameObjectRefs, containerManager),
                  progress, count, start, wager, mainGame, option, rollOut, outOfBalls, progressionData, send,
                  freeRound, refs, container);
}

void ProgressionPanelMediator::OnInit() {
  VBSceneMediator::OnInit();
  using Self = ProgressionPanelMediator;
  panel->btnOption = E_Metagame_Button_Options::Default;
  // Creates ShowMetaGameSignal, so it has to run before the listener is added to it below.
  panel->InitView();
  // Read once. If the meta game becomes active later, this mediator does not start listening.
  const bool active = progressionModel->isMetaGameActive;
  if (active) {
    // Tells RemoveListeners that there are subscriptions to undo.
    listening = true;
    onMetaGameProgressUpdate->AddListener(this, &Self::onMetaProgression);
    updateCollectibleCount->AddListener(this, &Self::OnUpdateProgressionCollectibleCount);
    metaGameBtnOption->AddListener(this, &Self::OnMetagameBtnOptionReceived);
    startBallCaller->AddListener(this, &Self::OnStartBallCall);
    onShowWagerScreen->AddListener(this, &Self::OnShowWagerScreen);
    // Both screens share one handler, so showing either of them works out the panel's visibility
    // afresh.
    onShowMainGame->AddListener(this, &Self::OnShowWagerScreen);
    onRollOutAllBalls->AddListener(this, &Self::OnAllBallsRollOut);
    outOfBallsSignal->AddListener(this, &Self::OnOutOfBalls);
    panel->ShowMetaGameSignal->AddListener(this, &Self::OnShowMetaGame);
    onUpdateProgressionData->AddListener(this, &Self::OnUpdateProgression);
    freeRoundOptionSelected->AddListener(this, &Self::OnFreeRoundSelected);
    const E_Metagame_Button_Options option = gameModel->GetMetagameBtnType();
    panel->btnOption = option;
    if (option != E_Metagame_Button_Options::Default) OnMetagameBtnOptionReceived(option);
    // Fills the label and bar at once instead of waiting for the first signal. It comes after the
    // option is set, because the option decides how the count is shown.
    OnUpdateProgressionCollectibleCount(collectionModel->GetCollectiblesCount(),
                                        collectionModel->maxRequired);
  }
  panel->GetNode().SetActive(active);
  panel->ToggleView(active);
}

void ProgressionPanelMediator::Cleanup() {
  try {
    RemoveListeners();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ProgressionPanelMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void ProgressionPanelMediator::RemoveListeners() {
  // Reads and clears the flag in one step, so a second Cleanup, or one after the meta game was
  // off, removes nothing. Each AddListener in OnInit needs its match in this block.
  if (std::exchange(listening, false)) {
    using Self = ProgressionPanelMediator;
    onMetaGameProgressUpdate->RemoveListener(this, &Self::onMetaProgression);
    updateCollectibleCount->RemoveListener(this, &Self::OnUpdateProgressionCollectibleCount);
    metaGameBtnOption->RemoveListener(this, &Self::OnMetagameBtnOptionReceived);
    startBallCaller->RemoveListener(this, &Self::OnStartBallCall);
    onShowWagerScreen->RemoveListener(this, &Self::OnShowWagerScreen);
    onShowMainGame->RemoveListener(this, &Self::OnShowWagerScreen);
    onRollOutAllBalls->RemoveListener(this, &Self::OnAllBallsRollOut);
    outOfBallsSignal->RemoveListener(this, &Self::OnOutOfBalls);
    if (panel->ShowMetaGameSignal) panel->ShowMetaGameSignal->RemoveListener(this, &Self::OnShowMetaGame);
    onUpdateProgressionData->RemoveListener(this, &Self::OnUpdateProgression);
    freeRoundOptionSelected->RemoveListener(this, &Self::OnFreeRoundSelected);
  }
}

void ProgressionPanelMediator::OnMetagameBtnOptionReceived(E_Metagame_Button_Options option) {
  panel->btnOption = option;
  UpdateMetagameBtnFromOption(option);
  // Only stored here; the text reaches the label with the next count update.
  _infoMessage = gameModel->GetInProgressInfo();
}

void ProgressionPanelMediator::UpdateMetagameBtnFromOption(E_Metagame_Button_Options option) {
  // A panel either has a bar or has none, and each option shows one kind. Under Normal a panel
  // with a bar is hidden and one without is shown; ProgressBar does the reverse. Other options
  // leave the visibility as it was.
  if (option == E_Metagame_Button_Options::Normal) panel->GetNode().SetActive(!panel->progressBar);
  if (option == E_Metagame_Button_Options::ProgressBar) panel->GetNode().SetActive(bool(panel->progressBar));
}

bool ProgressionPanelMediator::ShowActualProgress() const {
  // Missing client data counts as no.
  return gameModel->metagameClientData && gameModel->metagameClientData->showActualProgress;
}

void ProgressionPanelMediator::OnUpdateProgressionCollectibleCount(std::int32_t count,
                                                                   std::int32_t required) {
  const bool metaGameComplete = metaGameModel != nullptr && metaGameModel->isMetaGameComplete();
  // Without the ProgressBar option the bar is left alone: a finished meta game hides the counter,
  // otherwise the label gets the plain count.
  if (panel->btnOption != E_Metagame_Button_Options::ProgressBar) {
    if (metaGameComplete) {
      panel->HideCounterPanel();
    } else if (panel->_progressTxt) {
      panel->_progressTxt->text = std::to_string(count);
    }
    return;
  }
  std::string info;
  const bool showActual = ShowActualProgress();
  // Showing actual progress skips both steps below, so the count stays as it was passed in and no
  // node text replaces it.
  if (nodeProgressionModel != nullptr && !showActual) {
    if (nodeProgressionModel->IsCurrentNodeUnlocked()) info = _infoMessage;
    // While a sub-node is active, its own count takes the place of the overall one.
    if (nodeProgressionModel->SubNodeStatus()) count = nodeProgressionModel->GetSubNodeCollectibleCount();
  }
  // Set after the node's text, so completion wins over it.
  if (metaGameComplete) info = "Completed!!!";
  panel->UpdateCount(count, required, showActual, info);
  // A text in place of numbers also empties the bar. With 6 of 8 and no text the label reads "6/8"
  // and the bar stands at 0.75; with a text the bar is at 0.
  onMetaProgression(info.empty() ? static_cast<float>(count) : 0.f, static_cast<float>(required));
}

void ProgressionPanelMediator::onMetaProgression(float collected, float required) {
  // Also called directly by the progress signal. While actual progress is shown the bar stays
  // empty, whatever was collected.
  panel->updateProgress(ShowActualProgress() ? 0.f : Fraction(collected, required));
}

void ProgressionPanelMediator::OnUpdateProgression() {
  // The signal brings no numbers, so they are read from the model again.
  OnUpdateProgressionCollectibleCount(collectionModel->GetCollectiblesCount(), collectionModel->maxRequired);
}

void ProgressionPanelMediator::OnShowWagerScreen() {
  // A first-time user sees no panel on either screen. During the TLC tutorial only the wager panel
  // is hidden; the main game's panel follows its option but takes no clicks until the ball caller
  // starts.
  if (playerModel->IsFirstTimeUser || (panel->isWagerPanel && playerModel->IsTLCFtueActive)) {
    panel->GetNode().SetActive(false);
    return;
  }
  UpdateMetagameBtnFromOption(panel->btnOption);
  if (playerModel->IsTLCFtueActive) panel->OnToggle(false);
}

void ProgressionPanelMediator::OnFreeRoundSelected() {
  // The free round choice concerns the wager screen alone, so the main game's panel ignores it.
  if (!panel->isWagerPanel) return;
  panel->ToggleView(!playerModel->IsTLCFtueActive && !playerModel->IsFreeRoundSelected);
}

void ProgressionPanelMediator::OnStartBallCall() {
  panel->OnToggle(true);
}

void ProgressionPanelMediator::OnAllBallsRollOut() {
  panel->OnToggle(false);
}

void ProgressionPanelMediator::OnOutOfBalls() {
  // Clicks, switched off when all the balls had rolled out, come back one second after this
  // signal.
  Engine::Tweens::Delay(*panel, 1.0f, {this, [this] { panel->OnToggle(true); }});
}

void ProgressionPanelMediator::OnShowMetaGame() {
  // Either the references or the transition may be missing. The meta game then does not open, but
  // the click is still reported below.
  if (commonGameObjectRefs != nullptr) {
    if (Engine::Node* node = commonGameObjectRefs->GetScreenTransition()) {
      if (auto* transition = node->Get<ScreenTransition>()) transition->ShowMetaGame();
    }
  }
  containerManager->SendAnalyticSignal(ButtonClickAnalyticSignal(
      containerManager->GetTokenBalance(), containerManager->GetCreditBalance(), gameModel->tlcName,
      gameModel->metagameType, gameModel->VBSessionID, VBHostAnalyticConstants::UI_ELEMENT_VALUE_META_GAME,
      panel->isWagerPanel ? "game_lobby" : VBHostAnalyticConstants::FROM_WHERE_IN_GAME));
  // The click is reported twice, to the host above and to the game's own analytics here. Both tell
  // the wager panel from the main game's.
  vbSendAnalytics->Dispatch(
      {panel->isWagerPanel ? VB_ANALYTICS_EVENTS::ScreenWager : VB_ANALYTICS_EVENTS::ScreenMainGame,
       {false, Utility::TimeStamp()}});
}

}  // namespace com::qorgames::videobingo
