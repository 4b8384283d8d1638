#include "games/video_bingo/meta/dice_board/views.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/type_registry.h"
#include "engine/render/graphic.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo::meta::diceBoard {
namespace {

using Constants = MetaDiceBoardConstants;
using Award = E_META_TOKEN_AWARD_TYPE;
using parts::Fill;
using parts::PlaySound;
using parts::Show;
using parts::StopSound;

// Drawn over the board and its character, on the layer of the screen's panels.
void OnPanelLayer(Engine::Node& node) {
  for (Engine::Graphic* graphic : node.GetAllInChildren<Engine::Graphic>(Engine::Inactive::Include)) {
    graphic->sortingLayer = Engine::SortLayer::UI;
    graphic->sortingOrder = 4;
  }
}

// Where a point of the world lies for the node's parent, which the character moves in.
Engine::Vec3 InParentOf(const Engine::Node& node, Engine::Vec3 world) {
  return node.Parent() != nullptr ? node.Parent()->WorldToLocal(world) : world;
}

void LogCleanup(const char* message, const std::exception& error) {
  VBLog::LogHandledException(LogException(message, error));
}

}  // namespace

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
    for (VBSceneView* view : GetNode().GetAllInChildren<VBSceneView>(Engine::Inactive::Include)) {
      if (view != this) view->Init();
    }
  } catch (const std::exception& error) {
    Core::LogError(std::string("[Exception][DiceBoardGameView]: ") + error.what());
  }
  return true;
}

void DiceBoardGameView::Cleanup() {
  try {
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
  assetManager->References = game->_assets;
  if (game->_assets) game->_assets->Init();
  using Self = DiceBoardGameMediator;
  processResult->AddListener(this, &Self::ProcessSpinResult);
  onRollCompleteSignal->AddListener(this, &Self::OnRollDiceComplete);
  enableUIInteraction->AddListener(this, &Self::OnEnableUIInteraction);
  replyFailed->AddListener(this, &Self::OnReplyFailed);
  if (playerModel->IsUserNewToMetagame()) SetButtons(false);
}

void DiceBoardGameMediator::Cleanup() {
  try {
    using Self = DiceBoardGameMediator;
    if (processResult) processResult->RemoveListener(this, &Self::ProcessSpinResult);
    if (onRollCompleteSignal) onRollCompleteSignal->RemoveListener(this, &Self::OnRollDiceComplete);
    if (enableUIInteraction) enableUIInteraction->RemoveListener(this, &Self::OnEnableUIInteraction);
    if (replyFailed) replyFailed->RemoveListener(this, &Self::OnReplyFailed);
    if (hideDiceBoardFtue) hideDiceBoardFtue->RemoveListener(this, &Self::OnDiceBoardFTUEPopupClosed);
    if (rewardPanelClosed) rewardPanelClosed->RemoveListener(this, &Self::OnLevelRewardPanelClosed);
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
  if (currentLevelID != 0 && currentLevelID != diceBoardModel->currentLevel) {
    currentLevelID = diceBoardModel->currentLevel;
    loadNewBoard = true;
    CoroutineManager::StartCoroutine(ROUTINES, LoadDiceBoard(0));
    return;
  }
  loadNewBoard = false;
  CoroutineManager::StartCoroutine(ROUTINES, ProcessDiceMetagame());
}

Core::Routine DiceBoardGameMediator::LoadDiceBoard(float delay) {
  SetLoading(true);
  SetButtons(false);
  if (game->boardObject) game->boardObject->Destroy();
  game->boardObject = nullptr;
  MetaDiceBoardAssetReferences* assets = game->AssetList();
  if (assets != nullptr && assets->BoardPrefab && game->BoardObjectMarker) {
    Engine::Node& board = assets->BoardPrefab->Instantiate(game->BoardObjectMarker.Get());
    board.SetLocalPosition(Engine::Vec2(0));
    board.SetLocalScale(1);
    board.MoveToFront();
    game->boardObject = &board;
    for (VBSceneView* view : board.GetAllInChildren<VBSceneView>(Engine::Inactive::Include)) view->Init();
  }
  co_await Core::Seconds(delay);
  CoroutineManager::StartCoroutine(ROUTINES, ProcessDiceMetagame());
}

Core::Routine DiceBoardGameMediator::ProcessDiceMetagame() {
  if (loadNewBoard) {
    SetLoading(false);
    resetDiceBoardSignal->Dispatch();
    onLoadNewBoardSignal->Dispatch();
  }
  co_await Core::Seconds(0.5);
  if (loadNewBoard && playerModel->IsUserNewToMetagame()) {
    ShowDiceBoardFTUEPopup();
    co_return;
  }
  CheckForAcknowlegement();
}

void DiceBoardGameMediator::ShowDiceBoardFTUEPopup() {
  hideDiceBoardFtue->AddListener(this, &DiceBoardGameMediator::OnDiceBoardFTUEPopupClosed);
  showDiceBoardFtue->Dispatch(++diceBoardModel->ftueId);
}

void DiceBoardGameMediator::OnDiceBoardFTUEPopupClosed() {
  hideDiceBoardFtue->RemoveListener(this, &DiceBoardGameMediator::OnDiceBoardFTUEPopupClosed);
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
  diceBoardModel->BeginAckCall();
  onTapDiceACKSignal->Dispatch(true);
}

// A reply that brings no roll has nothing to show: the loading screen goes and the player may go on, where
// the buttons would otherwise stay locked after the reply.
void DiceBoardGameMediator::ContinueGamePlay() {
  if (loadNewBoard) SetButtons(true);
  diceBoardModel->isLevelComplete = diceBoardModel->HasTokenAwardOfType(Award::LEVEL_COMPLETE);
  if (!diceBoardModel->currentDiceResult) {
    SetLoading(false);
    SetButtons(true);
  }
  onUpdateBoardSignal->Dispatch();
}

void DiceBoardGameMediator::OnRollDiceComplete() {
  if (diceBoardModel->isLevelComplete) {
    CoroutineManager::StartCoroutine(ROUTINES, RewardAfter());
    return;
  }
  if (diceBoardModel->awardTokenBalance != 0)
    setTokenBalanceSignal->Dispatch(diceBoardModel->awardTokenBalance, false);
  SetButtons(true);
}

Core::Routine DiceBoardGameMediator::RewardAfter() {
  co_await Core::Seconds(1.0);
  HandleLevelRewardPanel();
}

void DiceBoardGameMediator::HandleLevelRewardPanel() {
  const std::int32_t level = diceBoardModel->resultVO != nullptr ? diceBoardModel->resultVO->GetCurrentLevel()
                                                                 : diceBoardModel->currentLevel;
  auto reward = std::make_shared<MetaDiceBoardRewardVO>(
      level, diceBoardModel->GetTokenAwardByType(Award::LEVEL_COMPLETE));
  rewardPanelClosed->AddListener(this, &DiceBoardGameMediator::OnLevelRewardPanelClosed);
  showDialogSignal->Dispatch(reward, game->RewardDialog.Get());
  if (diceBoardModel->awardTokenBalance != 0)
    setTokenBalanceSignal->Dispatch(diceBoardModel->awardTokenBalance, false);
}

void DiceBoardGameMediator::OnLevelRewardPanelClosed() {
  rewardPanelClosed->RemoveListener(this, &DiceBoardGameMediator::OnLevelRewardPanelClosed);
  diceBoardModel->isAckCall = false;
  diceBoardLevelCompletionSignal->Dispatch(false);
  CoroutineManager::StartCoroutine(ROUTINES, LoadingAfter());
}

Core::Routine DiceBoardGameMediator::LoadingAfter() {
  co_await Core::Seconds(0.5);
  SetLoading(true);
}

void DiceBoardGameMediator::OnEnableUIInteraction(bool enable) {
  if (enable) SetButtons(false);
}

// A reply that could not be applied leaves the player free to roll again or leave.
void DiceBoardGameMediator::OnReplyFailed() {
  diceBoardModel->isAckCall = false;
  diceBoardModel->ackCalls = 0;
  SetLoading(false);
  SetButtons(true);
}

// First-time popups

void DiceBoardFtuePopUpView::Describe(Core::TypeTable<DiceBoardFtuePopUpView>& type) {
  type.Base<VBSceneView>()
      .Field("okButton", &DiceBoardFtuePopUpView::okButton)
      .Field("ftueId", &DiceBoardFtuePopUpView::ftueId);
}

void DiceBoardFtuePopUpView::Cleanup() {
  try {
    okButton = nullptr;
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardFtuePopUpView]: Cleanup: Error : ", error);
  }
  VBSceneView::Cleanup();
}

void DiceBoardFtuePopUpMediator::Describe(Core::TypeTable<DiceBoardFtuePopUpMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&DiceBoardFtuePopUpMediator::Init);
}

void DiceBoardFtuePopUpMediator::Init(DiceBoardFtuePopUpView& view, ShowDiceBoardFtue& show,
                                      HideDiceBoardFtue& hide) {
  popup = &view;
  showDiceBoardFtue = &show;
  hideDiceBoardFtue = &hide;
}

void DiceBoardFtuePopUpMediator::OnInit() {
  VBSceneMediator::OnInit();
  popup->InitView();
  popup->GetNode().SetActive(false);
  showDiceBoardFtue->AddListener(this, &DiceBoardFtuePopUpMediator::OnShow);
  if (popup->okButton) popup->okButton->onClick.Add(this, &DiceBoardFtuePopUpMediator::OnOk);
}

void DiceBoardFtuePopUpMediator::Cleanup() {
  try {
    if (showDiceBoardFtue) showDiceBoardFtue->RemoveListener(this, &DiceBoardFtuePopUpMediator::OnShow);
    if (popup != nullptr && popup->okButton) popup->okButton->onClick.RemoveAll(this);
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardFtuePopUpMediator]: Cleanup: Error : ", error);
  }
  VBSceneMediator::Cleanup();
}

void DiceBoardFtuePopUpMediator::OnShow(std::int32_t id) {
  if (id == popup->ftueId) popup->GetNode().SetActive(true);
}

void DiceBoardFtuePopUpMediator::OnOk() {
  if (!popup->GetNode().ActiveInHierarchy()) return;
  popup->GetNode().SetActive(false);
  hideDiceBoardFtue->Dispatch();
}

// The reward dialog

void DiceBoardLevelRewardView::Cleanup() {
  try {
    if (TxtReward) TxtReward->GetNode().Destroy();
    TxtReward = nullptr;
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardLevelRewardView]: Cleanup: Error : ", error);
  }
  LevelRewardDialogView::Cleanup();
}

void DiceBoardLevelRewardMediator::Describe(Core::TypeTable<DiceBoardLevelRewardMediator>& type) {
  type.Base<LevelRewardDialogMediator>().Inject(&DiceBoardLevelRewardMediator::Init);
}

// The board

void DiceBoardLayoutView::Describe(Core::TypeTable<DiceBoardLayoutView>& type) {
  type.Base<VBSceneView>()
      .Field("NPCAnim", &DiceBoardLayoutView::NPCAnim)
      .Field("BoardLevelObjects", &DiceBoardLayoutView::BoardLevelObjects);
}

bool DiceBoardLayoutView::InitView() {
  VBSceneView::InitView();
  try {
    for (VBSceneView* view : GetNode().GetAllInChildren<VBSceneView>(Engine::Inactive::Include)) {
      if (view != this) view->Init();
    }
  } catch (const std::exception& error) {
    Core::LogError(std::string("[Exception][DiceBoardLayoutView]: ") + error.what());
  }
  HideLevelObjects();
  return true;
}

void DiceBoardLayoutView::HideLevelObjects() {
  for (const Core::Ref<Engine::Node>& level : BoardLevelObjects) Show(level, false);
}

DiceBoardTileView* DiceBoardLayoutView::operator[](std::int32_t position) const {
  if (position < 1 || position > static_cast<std::int32_t>(TileViews.size())) return nullptr;
  return TileViews[static_cast<std::size_t>(position - 1)].Get();
}

void DiceBoardLayoutView::Cleanup() {
  try {
    TileViews.clear();
    NPCAnim = nullptr;
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardLayoutView]: Cleanup: Error : ", error);
  }
  VBSceneView::Cleanup();
}

void DiceBoardLayoutMediator::Describe(Core::TypeTable<DiceBoardLayoutMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&DiceBoardLayoutMediator::Init);
}

void DiceBoardLayoutMediator::Init(DiceBoardLayoutView& view, MetaDiceBoardAssets& assets,
                                   MetaDiceBoardModel& model, OnLoadNewBoardSignal& load,
                                   ResetDiceBoardSignal& reset, StartNPCMovement& start,
                                   CommonGameObjectRefs* refs) {
  layout = &view;
  assetManager = &assets;
  diceBoardModel = &model;
  onLoadNewBoardSignal = &load;
  resetDiceBoardSignal = &reset;
  startNPCMovement = &start;
  commonGameObjectRefs = refs;
}

void DiceBoardLayoutMediator::OnInit() {
  VBSceneMediator::OnInit();
  layout->InitView();
  using Self = DiceBoardLayoutMediator;
  onLoadNewBoardSignal->AddListener(this, &Self::OnLoadNewBoard);
  resetDiceBoardSignal->AddListener(this, &Self::OnResetBoard);
  startNPCMovement->AddListener(this, &Self::InitializeNPCPosition);
}

void DiceBoardLayoutMediator::Cleanup() {
  try {
    using Self = DiceBoardLayoutMediator;
    if (onLoadNewBoardSignal) onLoadNewBoardSignal->RemoveListener(this, &Self::OnLoadNewBoard);
    if (resetDiceBoardSignal) resetDiceBoardSignal->RemoveListener(this, &Self::OnResetBoard);
    if (startNPCMovement) startNPCMovement->RemoveListener(this, &Self::InitializeNPCPosition);
    celebrationDone.Cancel();
    RemoveTween();
    StopSound(commonGameObjectRefs, "SFX_Walking");
    CoroutineManager::RemoveManager(ROUTINES);
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardLayoutMediator]: Cleanup: Error : ", error);
  }
  VBSceneMediator::Cleanup();
}

void DiceBoardLayoutMediator::OnLoadNewBoard() {
  layout->BoardId = diceBoardModel->GetBoardId(diceBoardModel->currentLevel);
  const auto index = static_cast<std::size_t>(layout->BoardId - 1);
  if (layout->BoardId < 1 || index >= layout->BoardLevelObjects.size() || !layout->BoardLevelObjects[index])
    throw std::out_of_range(fmt::format("The board has no level object {}.", layout->BoardId));
  Engine::Node& level = *layout->BoardLevelObjects[index];
  level.SetActive(true);
  std::vector<DiceBoardTileView*> found =
      level.GetAllInChildren<DiceBoardTileView>(Engine::Inactive::Include);
  layout->TileViews.clear();
  for (std::int32_t k = 1; k <= static_cast<std::int32_t>(found.size()); ++k) {
    const auto tile = std::ranges::find(found, k, &DiceBoardTileView::TileID);
    layout->TileViews.emplace_back(tile != found.end() ? *tile : nullptr);
  }
  for (const Core::Ref<DiceBoardTileView>& tile : layout->TileViews) {
    if (tile) tile->ResetItem();
  }
  for (const auto& [position, info] : diceBoardModel->currentTilesState) {
    if (DiceBoardTileView* tile = (*layout)[position]) tile->InitItem(info);
  }
  currentTile = diceBoardModel->currentLevelInfoState.startPosition;
  if (MetaDiceBoardAssetReferences* assets = assetManager->References.Get())
    metaGameDiceBoardTileData = assets->LoadTileDataByLayoutId(layout->BoardId);
  SetCharacterStartPosition();
}

const DiceBoardTileData& DiceBoardLayoutMediator::LayoutTile(std::int32_t index) const {
  static const DiceBoardTileData kPlain;
  if (index < 0 || index >= static_cast<std::int32_t>(metaGameDiceBoardTileData.size())) return kPlain;
  return metaGameDiceBoardTileData[static_cast<std::size_t>(index)];
}

void DiceBoardLayoutMediator::SetCharacterStartPosition() {
  DiceBoardTileView* tile = (*layout)[currentTile];
  if (!layout->NPCAnim || tile == nullptr) return;
  Engine::Node& npc = layout->NPCAnim->GetNode();
  const DiceBoardTileData& data = LayoutTile(currentTile - 1);
  const Engine::Vec3 scale = npc.LocalScale();
  npc.SetLocalScale(Engine::Vec3(static_cast<float>(data.xScale), scale.y, scale.z));
  npc.SetLocalPosition(InParentOf(npc, tile->GetNode().Position()));
  SetIdle(data.animType);
  tile->ShowItem(false);
}

void DiceBoardLayoutMediator::SetIdle(AnimType walk) {
  if (walk == AnimType::Back_Walk) PlayNpcCharacterAnimation(AnimType::Idle_Back);
  if (walk == AnimType::Front_Walk) PlayNpcCharacterAnimation(AnimType::Idle_Front);
}

void DiceBoardLayoutMediator::PlayNpcCharacterAnimation(AnimType type) {
  if (type == layout->curAnimtype) return;
  layout->curAnimtype = type;
  Engine::Skeleton* npc = layout->NPCAnim.Get();
  if (npc == nullptr) return;
  npc->ClearAnimation();
  switch (type) {
    case AnimType::Back_Walk:
      npc->SetAnimation("back_walk", true);
      break;
    case AnimType::Front_Walk:
      npc->SetAnimation("front_walk", true);
      break;
    case AnimType::Celebration:
      celebrationDone.Cancel();
      celebrationDone = npc->Completed.Add(this, [this](const std::string& name) {
        if (name != "celebration") return;
        celebrationDone.Cancel();
        OnMovementComplete();
      });
      npc->SetAnimation("celebration", false);
      break;
    case AnimType::Idle_Back:
      npc->SetAnimation("Idle_Back", false);
      break;
    case AnimType::Idle_Front:
      npc->SetAnimation("Idle_Front", false);
      break;
    case AnimType::None:
      break;
  }
}

void DiceBoardLayoutMediator::RemoveTween() {
  if (tween) tween->Cancel();
  tween = nullptr;
}

Core::Routine DiceBoardLayoutMediator::ShowItemAfter(std::int32_t position) {
  co_await Core::Seconds(Constants::WAIT_TIME_TO_SHOW_ITEM);
  if (DiceBoardTileView* tile = (*layout)[position]) tile->ShowItem(true);
}

void DiceBoardLayoutMediator::InitializeNPCPosition() {
  if (MetaDiceBoardAssetReferences* assets = assetManager->References.Get())
    metaGameDiceBoardTileData = assets->DiceBoardTileDataList();
  RemoveTween();
  CoroutineManager::StartCoroutine(ROUTINES, ShowItemAfter(currentTile));
  const std::optional<DiceResult>& roll = diceBoardModel->currentDiceResult;
  const auto n = static_cast<std::int32_t>(layout->TileViews.size());
  if (!roll || n == 0) {
    diceTileMovementCount = 0;
    OnCharacterMovement();
    return;
  }
  destinationTile = roll->toPosition % n;
  currentTile = roll->fromPosition % n;
  if (destinationTile < currentTile) destinationTile += n;
  diceTileMovementCount = destinationTile - currentTile;
  OnCharacterMovement();
  PlaySound(commonGameObjectRefs, "SFX_Walking", true);
}

void DiceBoardLayoutMediator::OnCharacterMovement() {
  tween = nullptr;
  --diceTileMovementCount;
  const auto n = static_cast<std::int32_t>(layout->TileViews.size());
  if (diceTileMovementCount >= 0) {
    if (currentTile >= n) currentTile = 0;
    StartCharacterMovement();
    return;
  }
  StopSound(commonGameObjectRefs, "SFX_Walking");
  RemoveTween();
  SetIdle(layout->curAnimtype);
  if (LayoutTile(currentTile - 1).IsHousePresent) {
    layout->prevAnimtype = layout->curAnimtype;
    PlayNpcCharacterAnimation(AnimType::Celebration);
  } else {
    OnMovementComplete();
  }
  DiceBoardTileView* tile = (*layout)[currentTile];
  if (tile == nullptr) throw std::out_of_range(fmt::format("The board has no tile {}.", currentTile));
  tile->ShowItem(false);
  tile->ShowAwardAnim();
}

void DiceBoardLayoutMediator::StartCharacterMovement() {
  const DiceBoardTileData& data = LayoutTile(currentTile);
  PlayNpcCharacterAnimation(currentTile == 0 ? AnimType::Front_Walk : data.animType);
  DiceBoardTileView* tile = (*layout)[currentTile + 1];
  ++currentTile;
  if (!layout->NPCAnim || tile == nullptr) {
    OnCharacterMovement();
    return;
  }
  Engine::Node& npc = layout->NPCAnim->GetNode();
  const Engine::Vec3 scale = npc.LocalScale();
  npc.SetLocalScale(Engine::Vec3(static_cast<float>(data.xScale), scale.y, scale.z));
  tween = &Engine::Tweens::MoveLocal(npc, InParentOf(npc, tile->GetNode().Position()),
                                     Constants::NPC_MOVEMENT_SPEED)
               .OnComplete({this, [this] { OnCharacterMovement(); }});
}

void DiceBoardLayoutMediator::OnMovementComplete() {
  RemoveTween();
  if (layout->curAnimtype == AnimType::Celebration) PlayNpcCharacterAnimation(layout->prevAnimtype);
}

void DiceBoardLayoutMediator::OnResetBoard() {
  layout->HideLevelObjects();
  layout->TileViews.clear();
}

void DiceBoardLayoutMediator::ShowCelebrationEffect() {
  MetaDiceBoardAssetReferences* assets = assetManager->References.Get();
  if (assets == nullptr || !layout->NPCAnim) return;
  assets->GetPrefabByName(Constants::PREFAB_CELEBRATE_PARTICLE).Instantiate(&layout->NPCAnim->GetNode());
}

// A tile

void DiceBoardTileView::Describe(Core::TypeTable<DiceBoardTileView>& type) {
  type.Base<VBSceneView>()
      .Field("TileID", &DiceBoardTileView::TileID)
      .Field("ItemImage", &DiceBoardTileView::ItemImage);
}

bool DiceBoardTileView::InitView() {
  VBSceneView::InitView();
  ResetItem();
  if (ItemImage) itemRect = ItemImage->GetNode().Size();
  return true;
}

void DiceBoardTileView::Cleanup() {
  try {
    ItemImage = nullptr;
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardTileView]: Cleanup: Error : ", error);
  }
  VBSceneView::Cleanup();
}

void DiceBoardTileView::InitItem(const BoardTileInfo& info) {
  ItemInfo = info;
  InitItemSignal->Dispatch();
}

void DiceBoardTileView::ShowItem(bool show) {
  if (ItemImage) ItemImage->GetNode().SetActive(show && ItemInfo.GetType() != E_META_BOARD_TILE_TYPE::NORMAL);
}

void DiceBoardTileView::ShowItemImage(bool show) {
  if (ItemImage) ItemImage->GetNode().SetActive(show);
}

void DiceBoardTileView::ResetItem() {
  if (ItemImage) ItemImage->GetNode().SetActive(false);
}

void DiceBoardTileView::ShowAwardAnim() {
  ShowTileAwardSignal->Dispatch();
}

void DiceBoardTileView::SetItemSprite(const Engine::Sprite& sprite) {
  if (!ItemImage) return;
  ItemImage->sprite = Core::Own<Engine::Sprite>(const_cast<Engine::Sprite*>(&sprite));
  ItemImage->GetNode().SetSize(sprite.Size() / 3.0f);
}

void DiceBoardTileMediator::Describe(Core::TypeTable<DiceBoardTileMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&DiceBoardTileMediator::Init);
}

void DiceBoardTileMediator::Init(DiceBoardTileView& view, MetaDiceBoardAssets& assets,
                                 ResetDiceBoardSignal& reset, UpdateDiceLevelInfoSignal& update,
                                 MetaDiceBoardModel& model, OnRollCompleteSignal& rollComplete,
                                 DiceBoardObjectRefs* boardRefs, CommonGameObjectRefs* refs) {
  tile = &view;
  assetManager = &assets;
  resetDiceBoardSignal = &reset;
  updateDiceLevelInfoSignal = &update;
  diceBoardModel = &model;
  onRollCompleteSignal = &rollComplete;
  objectRefs = boardRefs;
  commonGameObjectRefs = refs;
}

void DiceBoardTileMediator::OnInit() {
  VBSceneMediator::OnInit();
  tile->InitView();
  using Self = DiceBoardTileMediator;
  tile->InitItemSignal->AddListener(this, &Self::InitItem);
  resetDiceBoardSignal->AddListener(this, &Self::OnReset);
  tile->ShowTileAwardSignal->AddListener(this, &Self::ShowTileAward);
}

void DiceBoardTileMediator::Cleanup() {
  try {
    using Self = DiceBoardTileMediator;
    if (tile != nullptr) {
      tile->InitItemSignal->RemoveListener(this, &Self::InitItem);
      tile->ShowTileAwardSignal->RemoveListener(this, &Self::ShowTileAward);
    }
    if (resetDiceBoardSignal) resetDiceBoardSignal->RemoveListener(this, &Self::OnReset);
  } catch (const std::exception& error) {
    LogCleanup(" [DiceBoardTileMediator]: Cleanup: Error : ", error);
  }
  VBSceneMediator::Cleanup();
}

void DiceBoardTileMediator::InitItem() {
  const E_META_BOARD_TILE_TYPE type = tile->ItemInfo.GetType();
  tile->ShowItem(true);
  if (type == E_META_BOARD_TILE_TYPE::NORMAL) return;
  MetaDiceBoardAssetReferences* assets = assetManager->References.Get();
  if (assets == nullptr) return;
  tile->SetItemSprite(assets->GetItemSpriteByType(
      MetaDiceBoardModel::GetSpriteType(tile->ItemInfo.tileType, tile->ItemInfo.awardCount)));
}

void DiceBoardTileMediator::OnReset() {
  tile->ResetItem();
}

void DiceBoardTileMediator::RollComplete() {
  onRollCompleteSignal->Dispatch();
}

void DiceBoardTileMediator::ShowTileAward() {
  const std::optional<DiceResult>& roll = diceBoardModel->currentDiceResult;
  if (roll && roll->GetAwardType() != E_META_TILE_AWARD_TYPE::NONE) {
    StartCoroutine(ShowAwardOnTile());
    return;
  }
  RollComplete();
}

Core::Routine DiceBoardTileMediator::ShowAwardOnTile() {
  const MetaDiceBoardModel& model = *diceBoardModel;
  if (model.currentDiceResult->GetAwardType() == E_META_TILE_AWARD_TYPE::TOKEN) {
    ShowTokenAward(tile->ItemInfo.awardCount);
  } else if (!model.HasTokenAwardOfType(Award::EXTRA_ITEM)) {
    ShowItemAward();
  } else if (model.HasTokenAwardOfType(Award::BUCKET) || model.HasTokenAwardOfType(Award::LEVEL_COMPLETE)) {
    ShowItemAward();
    co_await Core::Seconds(0.5);
    ShowExtraItemReward(false);
  } else {
    ShowExtraItemReward(true);
  }
  co_await Core::NextFrame();
}

void DiceBoardTileMediator::ShowAwardText(const std::string& prefab, const std::string& text, bool endsRoll) {
  MetaDiceBoardAssetReferences* assets = assetManager->References.Get();
  if (assets == nullptr) {
    if (endsRoll) RollComplete();
    return;
  }
  CoinAnimCallback done;
  if (endsRoll) done = {this, [this] { RollComplete(); }};
  if (Engine::Node* award = CoinAnimator::ShowTextFloatEffect(
          assets->GetPrefabByName(prefab), tile->GetNode(), text, Constants::ANIM_DURATION, done))
    OnPanelLayer(*award);
}

void DiceBoardTileMediator::ShowTokenAward(std::int32_t count) {
  ShowAwardText(Constants::PREFAB_TOKEN_AWARD, "+" + std::to_string(count), true);
  PlaySound(commonGameObjectRefs, "SFX_Coins_Found");
}

void DiceBoardTileMediator::ShowItemAward() {
  const E_META_BOARD_TILE_TYPE type = tile->ItemInfo.GetType();
  const std::int32_t count = tile->ItemInfo.awardCount;
  MetaDiceBoardAssetReferences* assets = assetManager->References.Get();
  Engine::Node* bucket = objectRefs != nullptr ? objectRefs->GetBucketObjectForType(type) : nullptr;
  PlaySound(commonGameObjectRefs, count == 1 ? "SFX_Single_Candy_Found" : "SFX_Multiple_Candy_Found");
  if (assets == nullptr || bucket == nullptr || !tile->ItemImage || count < 1) {
    updateDiceLevelInfoSignal->Dispatch();
    return;
  }
  const Engine::Template& candy = assets->GetPrefabByName(Constants::PREFAB_ITEM_AWARD);
  const Engine::Sprite& sprite =
      assets->GetItemSpriteByType(MetaDiceBoardModel::GetSpriteType(Core::EnumName(type)));
  CoinAnimator::ObjectRunnerWithFlyAnim(&candy, &tile->ItemImage->GetNode(), bucket,
                                        Core::Own<Engine::Sprite>(const_cast<Engine::Sprite*>(&sprite)),
                                        {this, [this] { updateDiceLevelInfoSignal->Dispatch(); }},
                                        Constants::ANIM_DURATION, 0.1f, count);
}

void DiceBoardTileMediator::ShowExtraItemReward(bool endsRoll) {
  if (!diceBoardModel->HasTokenAwardOfType(Award::EXTRA_ITEM)) {
    if (endsRoll) RollComplete();
    return;
  }
  ShowAwardText(Constants::PREFAB_EXTRA_ITEM_AWARD,
                Fill(Constants::EXTRA_AWARD_TEXT,
                     parts::Amount(diceBoardModel->GetTokenAwardByType(Award::EXTRA_ITEM))),
                endsRoll);
  PlaySound(commonGameObjectRefs, "SFX_Extra_Item");
}

// The die

void DiceBoardRollDiceView::Describe(Core::TypeTable<DiceBoardRollDiceView>& type) {
  using Self = DiceBoardRollDiceView;
  type.Base<VBSceneView>()
      .Field("CollectibleForRollText", &Self::CollectibleForRollText)
      .Field("DiceAnim", &Self::DiceAnim)
      .Field("TapButton", &Self::TapButton)
      .Field("tapToRoll", &Self::tapToRoll)
      .Field("getMore", &Self::getMore);
}

void DiceBoardRollDiceView::Cleanup() {
  try {
    CollectibleForRollText = nullptr;
    DiceAnim = nullptr;
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardRollDiceView]: Cleanup: Error: ", error);
  }
  VBSceneView::Cleanup();
}

void DiceBoardRollDiceView::ShowDice(bool show) {
  GetNode().SetActive(show);
}

void DiceBoardRollDiceView::ToggleTapButton(bool on) {
  if (TapButton) TapButton->SetInteractable(on);
}

void DiceBoardRollDiceView::ShowTapToRoll(bool show) {
  Show(tapToRoll, show);
}

void DiceBoardRollDiceView::ShowGetMoreText(bool show) {
  Show(getMore, show);
}

void DiceBoardRollDiceView::SetCollectibleInfo(std::int32_t count, std::int32_t required) {
  parts::SetText(CollectibleForRollText, fmt::format("{}/{}", count, required));
}

void DiceBoardRollDiceMediator::Describe(Core::TypeTable<DiceBoardRollDiceMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&DiceBoardRollDiceMediator::Init);
}

void DiceBoardRollDiceMediator::Init(DiceBoardRollDiceView& view, MetaDiceBoardModel& model,
                                     CollectionsModel& collections, OnLoadNewBoardSignal& load,
                                     OnUpdateBoardSignal& update, OnTapDiceSignal& tap,
                                     StartNPCMovement& start, OnRollCompleteSignal& complete,
                                     OnTLCCompleteSignal& tlc, ProcessDiceBoardSpinResult& process,
                                     PlayerModel& player, MetaGameObjectRefs& refs,
                                     DiceBoardReplyFailedSignal& failed, CommonGameObjectRefs* commonRefs) {
  dice = &view;
  diceBoardModel = &model;
  collectionsModel = &collections;
  onLoadNewBoardSignal = &load;
  onUpdateBoardSignal = &update;
  onTapDiceSignal = &tap;
  startNPCMovement = &start;
  onRollCompleteSignal = &complete;
  onTLCCompleteSignal = &tlc;
  processResult = &process;
  playerModel = &player;
  metaGameObjectRefs = &refs;
  replyFailed = &failed;
  commonGameObjectRefs = commonRefs;
}

void DiceBoardRollDiceMediator::OnInit() {
  VBSceneMediator::OnInit();
  dice->InitView();
  if (dice->TapButton) dice->TapButton->onClick.Add(this, &DiceBoardRollDiceMediator::OnDiceTap);
  dice->ShowDice(false);
  using Self = DiceBoardRollDiceMediator;
  onLoadNewBoardSignal->AddListener(this, &Self::OnLoadNewBoard);
  onUpdateBoardSignal->AddListener(this, &Self::OnUpdateBoard);
  onRollCompleteSignal->AddListener(this, &Self::OnRollComplete);
  onTLCCompleteSignal->AddListener(this, &Self::OnTLCComplete);
  processResult->AddListener(this, &Self::OnProcessResult);
  replyFailed->AddListener(this, &Self::OnReplyFailed);
}

void DiceBoardRollDiceMediator::Cleanup() {
  try {
    using Self = DiceBoardRollDiceMediator;
    if (dice != nullptr && dice->TapButton) dice->TapButton->onClick.RemoveAll(this);
    if (onLoadNewBoardSignal) onLoadNewBoardSignal->RemoveListener(this, &Self::OnLoadNewBoard);
    if (onUpdateBoardSignal) onUpdateBoardSignal->RemoveListener(this, &Self::OnUpdateBoard);
    if (onRollCompleteSignal) onRollCompleteSignal->RemoveListener(this, &Self::OnRollComplete);
    if (onTLCCompleteSignal) onTLCCompleteSignal->RemoveListener(this, &Self::OnTLCComplete);
    if (processResult) processResult->RemoveListener(this, &Self::OnProcessResult);
    if (replyFailed) replyFailed->RemoveListener(this, &Self::OnReplyFailed);
    faceDone.Cancel();
    StopSound(commonGameObjectRefs, "SFX_Dice_Roll");
    StopSound(commonGameObjectRefs, "SFX_Dice_Bounce");
    CoroutineManager::RemoveManager(ROUTINES);
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardRollDiceMediator]: Cleanup: Error : ", error);
  }
  VBSceneMediator::Cleanup();
}

void DiceBoardRollDiceMediator::UpdateLevelInfo() {
  dice->SetCollectibleInfo(collectionsModel->GetCollectiblesCount(),
                           diceBoardModel->currentDiceState.collectiblesRequired);
}

void DiceBoardRollDiceMediator::UpdateDiceState() {
  const bool canRoll = diceBoardModel->currentDiceState.rollCount >= 1;
  dice->ShowGetMoreText(!canRoll);
  dice->ShowTapToRoll(canRoll);
  dice->ToggleTapButton(canRoll);
  if (dice->DiceAnim) {
    Engine::Node& die = dice->DiceAnim->GetNode();
    if (!canRoll) {
      die.SetActive(false);
    } else if (!die.ActiveSelf()) {
      die.SetActive(true);
    }
  }
}

void DiceBoardRollDiceMediator::ResetDiceState() {
  dice->ShowTapToRoll(false);
  dice->ShowGetMoreText(false);
  dice->ToggleTapButton(false);
}

void DiceBoardRollDiceMediator::OnLoadNewBoard() {
  const bool complete = diceBoardModel->isMetaGameComplete();
  if (!complete) dice->ShowDice(true);
  if (complete) return;
  UpdateLevelInfo();
  if (!playerModel->IsUserNewToMetagame()) UpdateDiceState();
}

void DiceBoardRollDiceMediator::OnProcessResult() {
  if (playerModel->IsUserNewToMetagame()) ResetDiceState();
}

void DiceBoardRollDiceMediator::OnDiceTap() {
  dice->ToggleTapButton(false);
  PlaySound(commonGameObjectRefs, "SFX_Dice_Roll", true);
  parts::SetSharedButtonsInteractable(metaGameObjectRefs, false);
  diceBoardModel->isAckCall = false;
  diceBoardModel->ackCalls = 0;
  rolling = true;
  onTapDiceSignal->Dispatch(true);
  dice->ShowTapToRoll(false);
  if (dice->DiceAnim) dice->DiceAnim->SetAnimation("Roll State", true);
}

void DiceBoardRollDiceMediator::OnUpdateBoard() {
  UpdateLevelInfo();
  if (playerModel->IsUserNewToMetagame()) UpdateDiceState();
  if (diceBoardModel->currentDiceResult) {
    PlayDiceRollAnim(diceBoardModel->currentDiceResult->diceNumber);
    return;
  }
  // A tap whose reply brought no roll ends here: the die stops and the roll is over.
  if (rolling) {
    StopRolling();
    onRollCompleteSignal->Dispatch();
  }
}

void DiceBoardRollDiceMediator::StopRolling() {
  rolling = false;
  faceDone.Cancel();
  StopSound(commonGameObjectRefs, "SFX_Dice_Roll");
  StopSound(commonGameObjectRefs, "SFX_Dice_Bounce");
  if (dice->DiceAnim) dice->DiceAnim->ClearAnimation();
}

void DiceBoardRollDiceMediator::PlayDiceRollAnim(std::int32_t face) {
  rolling = false;
  StopSound(commonGameObjectRefs, "SFX_Dice_Roll");
  PlaySound(commonGameObjectRefs, "SFX_Dice_Bounce", true);
  Engine::Skeleton* die = dice->DiceAnim.Get();
  const std::string name = "Dice" + std::to_string(face);
  if (die == nullptr || !die->HasAnimation(name)) {
    StopSound(commonGameObjectRefs, "SFX_Dice_Bounce");
    startNPCMovement->Dispatch();
    UpdateLevelInfo();
    return;
  }
  die->ClearAnimation();
  faceDone.Cancel();
  faceDone = die->Completed.Add(this, [this, name](const std::string& done) {
    if (done != name) return;
    faceDone.Cancel();
    startNPCMovement->Dispatch();
    UpdateLevelInfo();
  });
  die->SetAnimation(name, false);
  CoroutineManager::StartCoroutine(ROUTINES, StopBounceAfter(std::max(die->Length(name) - 0.5f, 0.0f)));
}

Core::Routine DiceBoardRollDiceMediator::StopBounceAfter(float seconds) {
  co_await Core::Seconds(seconds);
  StopSound(commonGameObjectRefs, "SFX_Dice_Bounce");
}

void DiceBoardRollDiceMediator::OnRollComplete() {
  if (diceBoardModel->isLevelComplete) {
    ResetDiceState();
    return;
  }
  UpdateDiceState();
}

void DiceBoardRollDiceMediator::OnTLCComplete() {
  dice->ShowDice(false);
}

void DiceBoardRollDiceMediator::OnReplyFailed() {
  if (rolling) StopRolling();
  UpdateLevelInfo();
  UpdateDiceState();
}

// The level panel

void DiceBoardLevelInfoView::Describe(Core::TypeTable<DiceBoardLevelInfoView>& type) {
  type.Base<VBSceneView>()
      .Field("LevelNameText", &DiceBoardLevelInfoView::LevelNameText)
      .Field("TokenAwardText", &DiceBoardLevelInfoView::TokenAwardText)
      .Field("bucketItemViews", &DiceBoardLevelInfoView::bucketItemViews);
}

DiceBoardBucketItemView* DiceBoardLevelInfoView::operator[](E_META_BOARD_TILE_TYPE type) const {
  const auto found = ItemViews.find(type);
  return found != ItemViews.end() ? found->second.Get() : nullptr;
}

void DiceBoardLevelInfoView::Cleanup() {
  try {
    ItemViews.clear();
    BucketState.clear();
    assetManager = nullptr;
    diceBoardModel = nullptr;
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardLevelInfoView]: Cleanup: Error : ", error);
  }
  VBSceneView::Cleanup();
}

void DiceBoardLevelInfoMediator::Describe(Core::TypeTable<DiceBoardLevelInfoMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&DiceBoardLevelInfoMediator::Init);
}

void DiceBoardLevelInfoMediator::Init(DiceBoardLevelInfoView& view, MetaDiceBoardModel& model,
                                      MetaDiceBoardAssets& assets, OnLoadNewBoardSignal& load,
                                      UpdateDiceLevelInfoSignal& update, ResetDiceBoardSignal& reset,
                                      OnRollCompleteSignal& complete, OnTLCCompleteSignal& tlc,
                                      DiceBoardObjectRefs* boardRefs, CommonGameObjectRefs* refs) {
  info = &view;
  diceBoardModel = &model;
  assetManager = &assets;
  onLoadNewBoardSignal = &load;
  updateDiceLevelInfoSignal = &update;
  resetDiceBoardSignal = &reset;
  onRollCompleteSignal = &complete;
  onTLCCompleteSignal = &tlc;
  objectRefs = boardRefs;
  commonGameObjectRefs = refs;
}

void DiceBoardLevelInfoMediator::OnInit() {
  VBSceneMediator::OnInit();
  info->InitView();
  info->assetManager = assetManager;
  info->diceBoardModel = diceBoardModel;
  info->GetNode().SetActive(false);
  using Self = DiceBoardLevelInfoMediator;
  onLoadNewBoardSignal->AddListener(this, &Self::OnLoadNewBoard);
  updateDiceLevelInfoSignal->AddListener(this, &Self::OnCandiesArrived);
  resetDiceBoardSignal->AddListener(this, &Self::OnReset);
  onTLCCompleteSignal->AddListener(this, &Self::OnTLCComplete);
}

void DiceBoardLevelInfoMediator::Cleanup() {
  try {
    using Self = DiceBoardLevelInfoMediator;
    if (onLoadNewBoardSignal) onLoadNewBoardSignal->RemoveListener(this, &Self::OnLoadNewBoard);
    if (updateDiceLevelInfoSignal) updateDiceLevelInfoSignal->RemoveListener(this, &Self::OnCandiesArrived);
    if (resetDiceBoardSignal) resetDiceBoardSignal->RemoveListener(this, &Self::OnReset);
    if (onTLCCompleteSignal) onTLCCompleteSignal->RemoveListener(this, &Self::OnTLCComplete);
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardLevelInfoMediator]: Cleanup: Error : ", error);
  }
  VBSceneMediator::Cleanup();
}

void DiceBoardLevelInfoMediator::OnLoadNewBoard() {
  info->BucketState = diceBoardModel->currentLevelInfoState.GetBucketState();
  const bool complete = diceBoardModel->isMetaGameComplete();
  if (!complete) info->GetNode().SetActive(true);
  if (complete) return;
  LoadLevelBuckets();
  parts::SetText(info->LevelNameText,
                 Fill(MetaDiceBoardConstants::LEVEL_NAME_TEXT, std::to_string(diceBoardModel->currentLevel)));
  parts::SetText(info->TokenAwardText,
                 parts::Amount(diceBoardModel->GetAwardForLevel(diceBoardModel->currentLevel)));
}

void DiceBoardLevelInfoMediator::LoadLevelBuckets() {
  info->ItemViews.clear();
  MetaDiceBoardAssetReferences* assets = assetManager->References.Get();
  for (std::size_t i = 0; i < info->BucketState.size() && i < info->bucketItemViews.size(); ++i) {
    DiceBoardBucketItemView* bucket = info->bucketItemViews[i].Get();
    if (bucket == nullptr) continue;
    const E_META_BOARD_TILE_TYPE type = info->BucketState[i].first;
    bucket->ShowBucket(true);
    bucket->InitItemData(type);
    if (assets != nullptr)
      bucket->SetItemSprite(
          assets->GetItemSpriteByType(MetaDiceBoardModel::GetSpriteType(Core::EnumName(type))));
    info->ItemViews[type] = bucket;
  }
  UpdateBucketState();
}

void DiceBoardLevelInfoMediator::UpdateBucketState() {
  for (std::size_t i = 0; i < info->BucketState.size() && i < info->bucketItemViews.size(); ++i) {
    if (DiceBoardBucketItemView* bucket = info->bucketItemViews[i].Get())
      bucket->SetItemCollectionInfo(info->BucketState[i].second.itemsColleced,
                                    info->BucketState[i].second.itemsRequired);
  }
}

void DiceBoardLevelInfoMediator::OnCandiesArrived() {
  info->BucketState = diceBoardModel->currentLevelInfoState.GetBucketState();
  UpdateBucketState();
  if (diceBoardModel->HasTokenAwardOfType(E_META_TOKEN_AWARD_TYPE::BUCKET)) {
    ShowBucketAward();
    return;
  }
  onRollCompleteSignal->Dispatch();
}

void DiceBoardLevelInfoMediator::ShowBucketAward() {
  MetaDiceBoardAssetReferences* assets = assetManager->References.Get();
  Engine::Node* marker = objectRefs != nullptr ? objectRefs->GetBucketCoinSpwanMarker() : nullptr;
  PlaySound(commonGameObjectRefs, "SFX_A_Bucket_Full");
  if (assets == nullptr || marker == nullptr) {
    onRollCompleteSignal->Dispatch();
    return;
  }
  const std::string text =
      Fill(MetaDiceBoardConstants::BUCKET_AWARD_TEXT,
           parts::Amount(diceBoardModel->GetTokenAwardByType(E_META_TOKEN_AWARD_TYPE::BUCKET)));
  if (Engine::Node* award = CoinAnimator::ShowTextFloatEffect(
          assets->GetPrefabByName(MetaDiceBoardConstants::PREFAB_BUCKET_AWARD), *marker, text,
          MetaDiceBoardConstants::ANIM_DURATION, {this, [this] { onRollCompleteSignal->Dispatch(); }}))
    OnPanelLayer(*award);
}

void DiceBoardLevelInfoMediator::OnReset() {
  for (std::size_t i = 0; i < info->BucketState.size() && i < info->bucketItemViews.size(); ++i) {
    if (DiceBoardBucketItemView* bucket = info->bucketItemViews[i].Get()) bucket->ShowBucket(false);
  }
}

void DiceBoardLevelInfoMediator::OnTLCComplete() {
  info->GetNode().SetActive(false);
}

// A bucket

void DiceBoardBucketItemView::Describe(Core::TypeTable<DiceBoardBucketItemView>& type) {
  using Self = DiceBoardBucketItemView;
  type.Base<VBSceneView>()
      .Field("ItemImage", &Self::ItemImage)
      .Field("ItemCollectedText", &Self::ItemCollectedText)
      .Field("CheckmarkImage", &Self::CheckmarkImage)
      .Field("TileType", &Self::TileType);
}

bool DiceBoardBucketItemView::InitView() {
  VBSceneView::InitView();
  ShowBucket(false);
  return true;
}

void DiceBoardBucketItemView::Cleanup() {
  try {
    ItemImage = nullptr;
    ItemCollectedText = nullptr;
    CheckmarkImage = nullptr;
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardBucketItemView]: Cleanup: Error : ", error);
  }
  VBSceneView::Cleanup();
}

void DiceBoardBucketItemView::ShowBucket(bool show) {
  GetNode().SetActive(show);
}

void DiceBoardBucketItemView::InitItemData(E_META_BOARD_TILE_TYPE type) {
  TileType = type;
  IsBucketFull = false;
  Show(CheckmarkImage, false);
}

void DiceBoardBucketItemView::SetItemSprite(const Engine::Sprite& sprite) {
  if (ItemImage) ItemImage->sprite = Core::Own<Engine::Sprite>(const_cast<Engine::Sprite*>(&sprite));
}

void DiceBoardBucketItemView::SetItemCollectionInfo(std::int32_t count, std::int32_t required) {
  if (!ItemCollectedText) return;
  if (count >= required) {
    count = required;
    IsBucketFull = true;
    Show(CheckmarkImage, true);
  }
  ItemCollectedText->text = fmt::format("{}/{}", count, required);
}

void DiceBoardBucketItemMediator::Describe(Core::TypeTable<DiceBoardBucketItemMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&DiceBoardBucketItemMediator::Init);
}

void DiceBoardBucketItemMediator::OnInit() {
  VBSceneMediator::OnInit();
  bucket->InitView();
}

void RegisterViews(Core::TypeRegistry& registry) {
  registry.Add<DiceBoardGameView, DiceBoardFtuePopUpView, DiceBoardLevelRewardView, DiceBoardLayoutView,
               DiceBoardTileView, DiceBoardRollDiceView, DiceBoardLevelInfoView, DiceBoardBucketItemView>();
}

}  // namespace com::qorgames::videobingo::meta::diceBoard
