/*
 * Conducts the dice board from a processed reply to the end of a roll. ProcessSpinResult either
 * loads a new board or goes straight to ProcessDiceMetagame; from there control passes through the
 * first-time popups, if due, and the confirmation check to ContinueGamePlay, which sends the
 * update signal. The roll-complete signal brings control back, to release the buttons or to open
 * the reward dialog. The waits in between are routines started under one name, and loadNewBoard
 * carries the chosen path across them.
 */
#include "games/video_bingo/meta/dice_board/views.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/type_registry.h"
#include "engine/render/graphic.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/dice_board/screen_parts.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo::meta::diceBoard {
using namespace screen;

// The conductor

void DiceBoardGameView::Describe(Core::TypeTable<DiceBoardGameView>& type) {
  using Self = DiceBoardGameView;
  type.Base<VBSceneView>()
      .Field("BoardObjectMarker", &Self::BoardObjectMarker)
      .Field("LevelLoadScreenObject", &Self::LevelLoadScreenObject)
      .Field("RewardDialog", &Self::RewardDialog)
      .Field("_assets", &Self::_assets);
}

bool DiceBoardGameView::InitView() {
  VBSceneView::InitView();
  try {
    // Inactive children are included, so panels that are hidden at this point are set up too.
    for (VBSceneView* view : GetNode().GetAllInChildren<VBSceneView>(Engine::Inactive::Include)) {
      // The search can return this view itself, which is already being set up and must not be
      // entered again.
      if (view != this) view->Init();
    }
  } catch (const std::exception& error) {
    // An exception from one child ends the loop and is logged, and the view still reports success.
    Core::LogError(std::string("[Exception][DiceBoardGameView]: ") + error.what());
  }
  return true;
}

void DiceBoardGameView::Cleanup() {
  try {
    // LoadDiceBoard instantiated this board, so it is destroyed here and not merely released.
    if (boardObject) boardObject->Destroy();
    boardObject = nullptr;
    BoardObjectMarker = nullptr;
    LevelLoadScreenObject = nullptr;
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardGameView]: Cleanup: Error : ", error);
  }
  VBSceneView::Cleanup();
}

void DiceBoardGameMediator::Describe(Core::TypeTable<DiceBoardGameMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&DiceBoardGameMediator::Init);
}

void DiceBoardGameMediator::Init(
    DiceBoardGameView& view, MetaDiceBoardAssets& assets, MetaDiceBoardModel& model, PlayerModel& player,
    MetaGameObjectRefs& refs, EnableUIInteraction& enable, ProcessDiceBoardSpinResult& process,
    OnLoadNewBoardSignal& loadBoard, OnUpdateBoardSignal& updateBoard, ResetDiceBoardSignal& resetBoard,
    OnTLCCompleteSignal& tlc, ShowDialogSignal& showDialog, DiceBoardLevelRewardClosed& rewardClosed,
    ShowDiceBoardFtue& showFtue, HideDiceBoardFtue& hideFtue, OnRollCompleteSignal& rollComplete,
    DiceBoardLevelCompletionSignal& levelCompletion, SetTokenBalanceSignal& balance, OnTapDiceACKSignal& ack,
    DiceBoardReplyFailedSignal& failed, DiceBoardObjectRefs* boardRefs, CommonGameObjectRefs* commonRefs) {
  game = &view;
  assetManager = &assets;
  diceBoardModel = &model;
  playerModel = &player;
  metaGameObjectRefs = &refs;
  enableUIInteraction = &enable;
  processResult = &process;
  onLoadNewBoardSignal = &loadBoard;
  onUpdateBoardSignal = &updateBoard;
  resetDiceBoardSignal = &resetBoard;
  onTLCCompleteSignal = &tlc;
  showDialogSignal = &showDialog;
  rewardPanelClosed = &rewardClosed;
  showDiceBoardFtue = &showFtue;
  hideDiceBoardFtue = &hideFtue;
  onRollCompleteSignal = &rollComplete;
  diceBoardLevelCompletionSignal = &levelCompletion;
  setTokenBalanceSignal = &balance;
  onTapDiceACKSignal = &ack;
  replyFailed = &failed;
  objectRefs = boardRefs;
  commonGameObjectRefs = commonRefs;
}

void DiceBoardGameMediator::OnInit() {
  VBSceneMediator::OnInit();
  game->InitView();
  // The asset list is published only after InitView has set up the child views. Code that runs
  // during their setup should not count on it, which is why the handlers fetch References when
  // they need it.
  assetManager->References = game->_assets;
  if (game->_assets) game->_assets->Init();
  using Self = DiceBoardGameMediator;
  processResult->AddListener(this, &Self::ProcessSpinResult);
  onRollCompleteSignal->AddListener(this, &Self::OnRollDiceComplete);
  enableUIInteraction->AddListener(this, &Self::OnEnableUIInteraction);
  replyFailed->AddListener(this, &Self::OnReplyFailed);
  // A new player starts with locked buttons. They are released in ContinueGamePlay, after the
  // board has loaded and the popups are done.
  if (playerModel->IsUserNewToMetagame()) SetButtons(false);
}

void DiceBoardGameMediator::Cleanup() {
  try {
    using Self = DiceBoardGameMediator;
    if (processResult) processResult->RemoveListener(this, &Self::ProcessSpinResult);
    if (onRollCompleteSignal) onRollCompleteSignal->RemoveListener(this, &Self::OnRollDiceComplete);
    if (enableUIInteraction) enableUIInteraction->RemoveListener(this, &Self::OnEnableUIInteraction);
    if (replyFailed) replyFailed->RemoveListener(this, &Self::OnReplyFailed);
    // This listener and the next are attached only while a popup or the reward dialog is open, so
    // a cleanup in the middle of either has to detach them.
    if (hideDiceBoardFtue) hideDiceBoardFtue->RemoveListener(this, &Self::OnDiceBoardFTUEPopupClosed);
    if (rewardPanelClosed) rewardPanelClosed->RemoveListener(this, &Self::OnLevelRewardPanelClosed);
    // The routines use this mediator after their waits, so they have to be dropped along with it.
    CoroutineManager::RemoveManager(ROUTINES);
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardGameMediator]: Cleanup: Error : ", error);
  }
  VBSceneMediator::Cleanup();
}

void DiceBoardGameMediator::SetButtons(bool interactable) {
  parts::SetSharedButtonsInteractable(metaGameObjectRefs, interactable);
}

void DiceBoardGameMediator::SetLoading(bool shown) {
  Show(game->LevelLoadScreenObject, shown);
}

void DiceBoardGameMediator::ProcessSpinResult() {
  // Completion is tested before the level, since a finished game has no further board to load: the
  // old one is removed and the buttons are released at once.
  if (diceBoardModel->isMetaGameComplete()) {
    if (game->boardObject) game->boardObject->Destroy();
    game->boardObject = nullptr;
    SetLoading(false);
    PlaySound(commonGameObjectRefs, "MUSIC_Collection_Completion_Fanfare");
    onTLCCompleteSignal->Dispatch();
    if (objectRefs != nullptr) Show(objectRefs->TLCCompletePanel, true);
    SetButtons(true);
    return;
  }
  // A board is loaded only when the level differs from the one on show. With currentLevelID at -1,
  // a first reply for level 3 loads a board; the next reply for level 3 keeps it, and one for
  // level 4 replaces it.
  if (currentLevelID != 0 && currentLevelID != diceBoardModel->currentLevel) {
    currentLevelID = diceBoardModel->currentLevel;
    loadNewBoard = true;
    CoroutineManager::StartCoroutine(ROUTINES, LoadDiceBoard(0));
    return;
  }
  // The flag is written before the routine starts, because ProcessDiceMetagame and
  // ContinueGamePlay both read it.
  loadNewBoard = false;
  CoroutineManager::StartCoroutine(ROUTINES, ProcessDiceMetagame());
}

Core::Routine DiceBoardGameMediator::LoadDiceBoard(float delay) {
  SetLoading(true);
  SetButtons(false);
  // The old board goes before the new one is made, so two boards never share the marker.
  if (game->boardObject) game->boardObject->Destroy();
  game->boardObject = nullptr;
  MetaDiceBoardAssetReferences* assets = game->AssetList();
  if (assets != nullptr && assets->BoardPrefab && game->BoardObjectMarker) {
    Engine::Node& board = assets->BoardPrefab->Instantiate(game->BoardObjectMarker.Get());
    board.SetLocalPosition(Engine::Vec2(0));
    board.SetLocalScale(1);
    board.MoveToFront();
    game->boardObject = &board;
    // These views did not exist when InitView ran, so they are set up here. That has to happen
    // before ProcessDiceMetagame sends the reset and load signals, or the new board would miss
    // them.
    for (VBSceneView* view : board.GetAllInChildren<VBSceneView>(Engine::Inactive::Include)) view->Init();
  }
  co_await Core::Seconds(delay);
  CoroutineManager::StartCoroutine(ROUTINES, ProcessDiceMetagame());
}

Core::Routine DiceBoardGameMediator::ProcessDiceMetagame() {
  if (loadNewBoard) {
    SetLoading(false);
    // The reset clears what belongs to the old level, so it must come before the load signal that
    // fills in the new one.
    resetDiceBoardSignal->Dispatch();
    onLoadNewBoardSignal->Dispatch();
  }
  co_await Core::Seconds(0.5);
  // Popups appear only on a freshly loaded board. The routine ends here, and the closing of the
  // last popup resumes the flow.
  if (loadNewBoard && playerModel->IsUserNewToMetagame()) {
    ShowDiceBoardFTUEPopup();
    co_return;
  }
  CheckForAcknowlegement();
}

void DiceBoardGameMediator::ShowDiceBoardFTUEPopup() {
  // The listener is attached before the popup is shown, so that its closing cannot be missed.
  hideDiceBoardFtue->AddListener(this, &DiceBoardGameMediator::OnDiceBoardFTUEPopupClosed);
  // The id is raised first and then sent: starting from 0, the popups shown are 1, 2, 3 and 4.
  showDiceBoardFtue->Dispatch(++diceBoardModel->ftueId);
}

void DiceBoardGameMediator::OnDiceBoardFTUEPopupClosed() {
  // ShowDiceBoardFTUEPopup adds the listener again for the next popup, so it is removed here to
  // keep it from being attached twice.
  hideDiceBoardFtue->RemoveListener(this, &DiceBoardGameMediator::OnDiceBoardFTUEPopupClosed);
  // After popup 3 closes, 3 is below 4 and popup 4 follows; after popup 4 the sequence ends and
  // the confirmation check runs.
  if (diceBoardModel->ftueId < 4) {
    ShowDiceBoardFTUEPopup();
    return;
  }
  CheckForAcknowlegement();
}

void DiceBoardGameMediator::CheckForAcknowlegement() {
  if (diceBoardModel->NeedsAckCall()) {
    CoroutineManager::StartCoroutine(ROUTINES, SendAckCall());
    return;
  }
  ContinueGamePlay();
}

void DiceBoardGameMediator::ProcessDiceResult(float) {
  CheckForAcknowlegement();
}

Core::Routine DiceBoardGameMediator::SendAckCall() {
  co_await Core::Seconds(0.5);
  // The model records the confirmation before the signal goes out, so listeners find it already
  // begun.
  diceBoardModel->BeginAckCall();
  onTapDiceACKSignal->Dispatch(true);
}

// A reply that brings no roll has nothing to show: the loading screen goes and the player may go on, where
// the buttons would otherwise stay locked after the reply.
void DiceBoardGameMediator::ContinueGamePlay() {
  if (loadNewBoard) SetButtons(true);
  // This is settled before the update signal, because OnRollDiceComplete reads it later to choose
  // between the reward dialog and releasing the buttons.
  diceBoardModel->isLevelComplete = diceBoardModel->HasTokenAwardOfType(Award::LEVEL_COMPLETE);
  if (!diceBoardModel->currentDiceResult) {
    SetLoading(false);
    SetButtons(true);
  }
  onUpdateBoardSignal->Dispatch();
}

void DiceBoardGameMediator::OnRollDiceComplete() {
  // On a completed level the buttons are not released here; the reward dialog comes first, one
  // second later.
  if (diceBoardModel->isLevelComplete) {
    CoroutineManager::StartCoroutine(ROUTINES, RewardAfter());
    return;
  }
  // A balance of zero is taken as nothing to report, so the displayed balance is left as it is.
  if (diceBoardModel->awardTokenBalance != 0)
    setTokenBalanceSignal->Dispatch(diceBoardModel->awardTokenBalance, false);
  SetButtons(true);
}

Core::Routine DiceBoardGameMediator::RewardAfter() {
  co_await Core::Seconds(1.0);
  HandleLevelRewardPanel();
}

void DiceBoardGameMediator::HandleLevelRewardPanel() {
  // The level comes from the reply when there is one, and from the model otherwise.
  const std::int32_t level = diceBoardModel->resultVO != nullptr ? diceBoardModel->resultVO->GetCurrentLevel()
                                                                 : diceBoardModel->currentLevel;
  auto reward = std::make_shared<MetaDiceBoardRewardVO>(
      level, diceBoardModel->GetTokenAwardByType(Award::LEVEL_COMPLETE));
  // Listening starts before the dialog is requested, so a quick close still reaches the handler.
  rewardPanelClosed->AddListener(this, &DiceBoardGameMediator::OnLevelRewardPanelClosed);
  showDialogSignal->Dispatch(reward, game->RewardDialog.Get());
  if (diceBoardModel->awardTokenBalance != 0)
    setTokenBalanceSignal->Dispatch(diceBoardModel->awardTokenBalance, false);
}

void DiceBoardGameMediator::OnLevelRewardPanelClosed() {
  // The handler detaches itself, so each opened dialog is answered once and the next one can
  // attach it afresh.
  rewardPanelClosed->RemoveListener(this, &DiceBoardGameMediator::OnLevelRewardPanelClosed);
  diceBoardModel->isAckCall = false;
  diceBoardLevelCompletionSignal->Dispatch(false);
  CoroutineManager::StartCoroutine(ROUTINES, LoadingAfter());
}

Core::Routine DiceBoardGameMediator::LoadingAfter() {
  co_await Core::Seconds(0.5);
  // The screen stays up until a later step hides it: a new board, a completed game, a reply
  // without a roll, or a failed reply.
  SetLoading(true);
}

void DiceBoardGameMediator::OnEnableUIInteraction(bool enable) {
  if (enable) SetButtons(false);
}

// A reply that could not be applied leaves the player free to roll again or leave.
void DiceBoardGameMediator::OnReplyFailed() {
  diceBoardModel->isAckCall = false;
  diceBoardModel->ackCalls = 0;
  // The loading screen may be up from LoadingAfter when the failure arrives, so it is lowered
  // along with releasing the buttons.
  SetLoading(false);
  SetButtons(true);
}

void RegisterViews(Core::TypeRegistry& registry) {
  // All eight view classes of the header are listed, and no mediators.
  registry.Add<DiceBoardGameView, DiceBoardFtuePopUpView, DiceBoardLevelRewardView, DiceBoardLayoutView,
               DiceBoardTileView, DiceBoardRollDiceView, DiceBoardLevelInfoView, DiceBoardBucketItemView>();
}

}  // namespace com::qorgames::videobingo::meta::diceBoard
