/*
 * Conducts the farm screen, turning each reply held in the model into a sequence of signals,
 * timers and coroutines. A reply for the current level goes through a short wait to the update
 * signal, and when the tap-complete signal comes back the player gets either the buttons or the
 * level reward dialog. Closing that dialog posts the level's completion, whose reply normally
 * brings a new level, with loading screen, reset and, for a new player, the tutorial screens
 * first. One timer, the level id and the loadNewLevel and completionPosted flags carry the state
 * between these steps.
 */
#include "games/video_bingo/meta/plot_fill/views.h"

#include <algorithm>

#include "engine/render/graphic.h"
#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/meta/plot_fill/screen_parts.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo::meta::plotFill {
using namespace screen;

// The conductor

void PlotFillGameView::Describe(Core::TypeTable<PlotFillGameView>& type) {
  type.Base<VBSceneView>()
      .Field("LevelLoadScreenObject", &PlotFillGameView::LevelLoadScreenObject)
      .Field("RewardDialog", &PlotFillGameView::RewardDialog)
      .Field("_assets", &PlotFillGameView::_assets);
}

bool PlotFillGameView::InitView() {
  VBSceneView::InitView();
  try {
    // The try encloses the whole loop, so the first view that throws ends it and the views after
    // it are not initialised here; the error is logged and the method still returns true.
    for (VBSceneView* view : GetNode().GetAllInChildren<VBSceneView>()) {
      if (view != this) view->Init();
    }
  } catch (const std::exception& error) {
    Core::LogError(std::string("[Exception][PlotFillGameView]: ") + error.what());
  }
  return true;
}

void PlotFillGameMediator::Describe(Core::TypeTable<PlotFillGameMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&PlotFillGameMediator::Init);
}

void PlotFillGameMediator::Init(PlotFillGameView& view, MetaPlotFillAssets& assets, MetaPlotFillModel& model,
                                PlayerModel& player, EnableUIInteraction& enableUI,
                                ProcessPlotFillSpinResult& process, OnLoadNewLevelSignal& load,
                                OnUpdateLevelSignal& update, OnTapCompleteSignal& tapComplete,
                                PlotFillLevelCompletionSignal& completion, ShowPlotFillFtue& showFtue,
                                PlotFillFtueClosed& ftueClosed, ShowDialogSignal& showDialog,
                                PlotFillRewardPanelClosed& rewardClosed, ResetPlotFillLevelSignal& reset,
                                OnTLCCompleteSignal& tlc, SetTokenBalanceSignal& balance,
                                PlotFillMoveFailedSignal& failed, MetaGameObjectRefs& metaRefs,
                                CommonGameObjectRefs* commonRefs) {
  game = &view;
  assetManager = &assets;
  plotFillModel = &model;
  playerModel = &player;
  enableUIInteraction = &enableUI;
  processResult = &process;
  onLoadNewLevelSignal = &load;
  onUpdateLevelSignal = &update;
  onTapCompleteSignal = &tapComplete;
  plotFillLevelCompletionSignal = &completion;
  showPlotFillFtue = &showFtue;
  plotFillFtueClosed = &ftueClosed;
  showDialogSignal = &showDialog;
  rewardPanelClosed = &rewardClosed;
  resetPlotFillLevelSignal = &reset;
  onTLCCompleteSignal = &tlc;
  setTokenBalanceSignal = &balance;
  moveFailed = &failed;
  metaGameObjectRefs = &metaRefs;
  // Taken as a pointer where the other dependencies are references, so null is a legal argument;
  // this class only hands it on to PlaySound.
  commonGameObjectRefs = commonRefs;
}

void PlotFillGameMediator::OnInit() {
  VBSceneMediator::OnInit();
  // The catalogue is published and initialised before InitView brings up the child views, so that
  // it is already in place for whatever they start.
  assetManager->References = game->AssetList();
  if (assetManager->References) assetManager->References->Init();
  game->InitView();
  using Self = PlotFillGameMediator;
  processResult->AddListener(this, &Self::ProcessSpinResult);
  onTapCompleteSignal->AddListener(this, &Self::OnTapResultComplete);
  enableUIInteraction->AddListener(this, &Self::OnEnableUIInteraction);
  moveFailed->AddListener(this, &Self::OnMoveFailed);
  // For a new player the buttons stay off through the tutorial screens, until ContinueGamePlay
  // turns them on for the loaded level.
  if (playerModel->IsUserNewToMetagame()) SetButtons(false);
}

void PlotFillGameMediator::Cleanup() {
  // The guard keeps an exception in one of these steps from skipping the base class's cleanup
  // below. Each signal is tested because its pointer is set only by Init.
  Guarded("[PlotFillGameMediator]: Cleanup: Error : ", [&] {
    using Self = PlotFillGameMediator;
    timer.Cancel();
    if (processResult) processResult->RemoveListener(this, &Self::ProcessSpinResult);
    if (onTapCompleteSignal) onTapCompleteSignal->RemoveListener(this, &Self::OnTapResultComplete);
    if (enableUIInteraction) enableUIInteraction->RemoveListener(this, &Self::OnEnableUIInteraction);
    if (moveFailed) moveFailed->RemoveListener(this, &Self::OnMoveFailed);
    // These two listeners exist only while a tutorial screen or the reward dialog is open, so
    // OnInit does not add them, but closing the farm at that moment would leave them behind.
    if (plotFillFtueClosed) plotFillFtueClosed->RemoveListener(this, &Self::OnFtueClosed);
    if (rewardPanelClosed) rewardPanelClosed->RemoveListener(this, &Self::OnLevelRewardPanelClosed);
    CoroutineManager::RemoveManager(COROUTINES_MANAGER_NAME);
  });
  VBSceneMediator::Cleanup();
}

void PlotFillGameMediator::SetButtons(bool interactable) {
  parts::SetSharedButtonsInteractable(metaGameObjectRefs, interactable);
}

void PlotFillGameMediator::ShowLoading(bool shown) {
  parts::Show(game->LevelLoadScreenObject, shown);
}

void PlotFillGameMediator::ProcessSpinResult() {
  // The loading screen that waits for the next level is not put up once the reply has come.
  timer.Cancel();
  if (CompletionNotTaken()) return;
  if (plotFillModel->isMetaGameComplete()) {
    ShowLoading(false);
    parts::PlaySound(commonGameObjectRefs, "MUSIC_Collection_Completion_Fanfare");
    onTLCCompleteSignal->Dispatch();
    if (MetaPlotFillObjectRefs* refs = MetaPlotFillObjectRefs::Instance()) {
      if (Engine::Node* panel = refs->GetTLCCompletePanel()) panel->SetActive(true);
    }
    SetButtons(true);
    return;
  }
  // An id of 0 counts as no level and never takes this branch. With 3 stored and 4 in the reply, 4
  // is stored and the level is loaded; a reply for 3 goes on as a move on the same farm.
  if (currentLevelID != 0 && currentLevelID != plotFillModel->CurrentLevel()) {
    currentLevelID = plotFillModel->CurrentLevel();
    loadNewLevel = true;
    CoroutineManager::StartCoroutine(COROUTINES_MANAGER_NAME, LoadPlotLevel(0));
    return;
  }
  // Cleared so that a sowing's reply does not reset the farm, start the tutorial or turn the
  // buttons on early.
  loadNewLevel = false;
  CoroutineManager::StartCoroutine(COROUTINES_MANAGER_NAME, ProcessPlotFillMetagame());
}

Core::Routine PlotFillGameMediator::LoadPlotLevel(float delay) {
  ShowLoading(true);
  SetButtons(false);
  co_await Core::Seconds(delay);
  CoroutineManager::StartCoroutine(COROUTINES_MANAGER_NAME, ProcessPlotFillMetagame());
}

Core::Routine PlotFillGameMediator::ProcessPlotFillMetagame() {
  if (loadNewLevel) {
    ShowLoading(false);
    // The old level is reset before the new one is loaded; both happen before the wait, so the
    // farm has half a second to settle before play goes on.
    resetPlotFillLevelSignal->Dispatch();
    onLoadNewLevelSignal->Dispatch();
  }
  co_await Core::Seconds(Constants::LOADINGSCREEN_DURATION);
  if (loadNewLevel && playerModel->IsUserNewToMetagame()) {
    ShowNextFtue();
    co_return;
  }
  ProcessTapResult(0);
}

void PlotFillGameMediator::ShowNextFtue() {
  plotFillFtueClosed->AddListener(this, &PlotFillGameMediator::OnFtueClosed);
  // The id is raised before it is sent: from 0 the screens are 1, 2 and 3, and when 3 closes the
  // test in OnFtueClosed fails and play continues after half a second.
  showPlotFillFtue->Dispatch(++plotFillModel->ftueId);
}

void PlotFillGameMediator::OnFtueClosed() {
  plotFillFtueClosed->RemoveListener(this, &PlotFillGameMediator::OnFtueClosed);
  if (plotFillModel->ftueId < Constants::NUM_OF_FTUE_SCREENS) {
    ShowNextFtue();
    return;
  }
  ProcessTapResult(0.5f);
}

void PlotFillGameMediator::ProcessTapResult(float delay) {
  // Kept in the shared timer, so a new reply, a failed move or Cleanup can cancel the pending
  // step.
  timer = Core::After(delay, {this, [this] { ContinueGamePlay(); }});
}

void PlotFillGameMediator::ContinueGamePlay() {
  // Only a fresh level gets its buttons here; after a sowing they wait for OnTapResultComplete or
  // for the failure signal.
  if (loadNewLevel) SetButtons(true);
  // Set before the update signal goes out, because OnTapResultComplete reads it to choose between
  // the reward dialog and the buttons.
  plotFillModel->isLevelComplete = plotFillModel->HasTokenAwardOfType(Award::LEVEL_COMPLETE);
  onUpdateLevelSignal->Dispatch();
  // A reply that sows nothing on the level being played (a sowing that the backend did not carry out, or a
  // completion it did not take) has nothing to play: the player gets the farm back as it stands.
  if (!loadNewLevel && !plotFillModel->currentPlotResult) moveFailed->Dispatch();
}

void PlotFillGameMediator::OnTapResultComplete() {
  if (plotFillModel->isLevelComplete) {
    // The buttons stay off on this path, and the new balance is sent only once the dialog is
    // shown.
    timer = Core::After(1.0, {this, [this] { HandleLevelRewardPanel(); }});
    return;
  }
  if (plotFillModel->awardTokenBalance != 0)
    setTokenBalanceSignal->Dispatch(plotFillModel->awardTokenBalance, false);
  SetButtons(true);
}

void PlotFillGameMediator::HandleLevelRewardPanel() {
  const std::int32_t level =
      plotFillModel->resultVO != nullptr ? plotFillModel->resultVO->GetCurrentLevel() : 0;
  // When the last reply has no level award, as can happen when the dialog is shown again,
  // levelAward keeps the amount from the earlier reply; asking for it without this test would
  // throw.
  if (plotFillModel->HasTokenAwardOfType(Award::LEVEL_COMPLETE))
    levelAward = plotFillModel->GetTokenAwardByType(Award::LEVEL_COMPLETE);
  auto reward = std::make_shared<MetaPlotFillRewardVO>(level, levelAward);
  showDialogSignal->Dispatch(reward, game->RewardDialog.Get());
  rewardPanelClosed->AddListener(this, &PlotFillGameMediator::OnLevelRewardPanelClosed);
  if (plotFillModel->awardTokenBalance != 0)
    setTokenBalanceSignal->Dispatch(plotFillModel->awardTokenBalance, false);
}

void PlotFillGameMediator::OnLevelRewardPanelClosed() {
  rewardPanelClosed->RemoveListener(this, &PlotFillGameMediator::OnLevelRewardPanelClosed);
  // Raised before the signal goes out, so that the reply or failure that answers it is recognised
  // as the completion's.
  completionPosted = true;
  plotFillLevelCompletionSignal->Dispatch(false);
  // The loading screen appears only if the answer takes longer than half a second; one that comes
  // after 0.3 seconds cancels the timer first.
  timer = Core::After(0.5, {this, [this] { ShowLoading(true); }});
}

void PlotFillGameMediator::OnEnableUIInteraction(bool enable) {
  if (enable) SetButtons(false);
}

// A failed or unplayable move must not hold the player: no loading screen, and the way out.
void PlotFillGameMediator::OnMoveFailed() {
  timer.Cancel();
  ShowLoading(false);
  // On true the reward dialog is open again and leads the flow, so the buttons are left as they
  // are.
  if (CompletionNotTaken()) return;
  SetButtons(true);
}

// A level's completion that failed, or whose reply leaves the level current (a reconnect answers with the
// state as it stood), has not been taken: the reward dialog shows again, and its closing posts the completion
// again.
bool PlotFillGameMediator::CompletionNotTaken() {
  if (!completionPosted) return false;
  // The flag is used up by the first answer, so one posting reopens the dialog at most once. With
  // level 3 posted, a reply for level 4 or a finished game counts as taken, while one still at 3
  // brings the dialog back.
  completionPosted = false;
  if (plotFillModel->isMetaGameComplete() || plotFillModel->CurrentLevel() != currentLevelID) return false;
  ShowLoading(false);
  plotFillModel->isLevelComplete = true;
  HandleLevelRewardPanel();
  return true;
}

void RegisterViews(Core::TypeRegistry& registry) {
  registry.Add<PlotFillGameView, PlotFillFtuePopupView, PlotFillLevelRewardView, PlotFillFarmView,
               PlotFillLayoutView, PlotFillBucketItemView, PlotFillLevelInfoView, PlotFillTapPanelView>();
}

}  // namespace com::qorgames::videobingo::meta::plotFill
