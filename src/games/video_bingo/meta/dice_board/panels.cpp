/*
 * Runs the first-time popups, the teardown of the level reward dialog, and the level panel with
 * its candy buckets. Signals drive the panel: a reset hides the old buckets, a board load then
 * fills them from the model, and arriving candies refresh the counts. The candy path ends in the
 * roll-complete signal, sent at once or after the floating text of a bucket award. Views hold the
 * widgets and mediators hold the injected services, so a mediator's Init has to run before its
 * OnInit.
 */
#include "games/video_bingo/meta/dice_board/views.h"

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
  // The base cleanup stands outside the try block, so it still runs after an exception was caught
  // and logged.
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
  // The popup listens while it is hidden, since OnShow is what brings it up.
  showDiceBoardFtue->AddListener(this, &DiceBoardFtuePopUpMediator::OnShow);
  if (popup->okButton) popup->okButton->onClick.Add(this, &DiceBoardFtuePopUpMediator::OnOk);
}

void DiceBoardFtuePopUpMediator::Cleanup() {
  try {
    if (showDiceBoardFtue) showDiceBoardFtue->RemoveListener(this, &DiceBoardFtuePopUpMediator::OnShow);
    // The raw pointer stays null until Init has run, so it is tested before the button is reached.
    if (popup != nullptr && popup->okButton) popup->okButton->onClick.RemoveAll(this);
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardFtuePopUpMediator]: Cleanup: Error : ", error);
  }
  VBSceneMediator::Cleanup();
}

void DiceBoardFtuePopUpMediator::OnShow(std::int32_t id) {
  // Every popup hears every id and answers only to its own: with ftueId 2, a dispatch of 3 changes
  // nothing here.
  if (id == popup->ftueId) popup->GetNode().SetActive(true);
}

void DiceBoardFtuePopUpMediator::OnOk() {
  // A click that arrives while the popup is not visible must not be passed on, or the conductor
  // would take it for the closing of the popup now shown and step past it.
  if (!popup->GetNode().ActiveInHierarchy()) return;
  // Hiding comes before the dispatch, because the conductor answers a close by showing the next
  // popup or by going on with the game.
  popup->GetNode().SetActive(false);
  hideDiceBoardFtue->Dispatch();
}

// The reward dialog

void DiceBoardLevelRewardView::Cleanup() {
  try {
    // The label's node is destroyed, not merely released, and this comes before the base cleanup
    // while TxtReward still refers to it.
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

// The level panel

void DiceBoardLevelInfoView::Describe(Core::TypeTable<DiceBoardLevelInfoView>& type) {
  type.Base<VBSceneView>()
      .Field("LevelNameText", &DiceBoardLevelInfoView::LevelNameText)
      .Field("TokenAwardText", &DiceBoardLevelInfoView::TokenAwardText)
      .Field("bucketItemViews", &DiceBoardLevelInfoView::bucketItemViews);
}

// Reads the map that LoadLevelBuckets builds. The map is empty before the first load and after
// Cleanup, so callers must be ready for null at those times too.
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
  // The view borrows these two pointers; its own Cleanup sets them to null and destroys nothing.
  info->assetManager = assetManager;
  info->diceBoardModel = diceBoardModel;
  // The panel stays hidden until a board is loaded whose meta game is not yet complete.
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
  // This replaces the list that OnReset walks, so the reset signal has to come before the load
  // signal. In the other order the reset would hide the buckets just shown for the new level.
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
  // The old entries go first, or operator[] could still return a bucket for a candy the new level
  // does not have.
  info->ItemViews.clear();
  MetaDiceBoardAssetReferences* assets = assetManager->References.Get();
  // State i belongs to view i, and the shorter list sets the limit: three states and four views
  // fill views 0 to 2 and leave view 3 alone.
  for (std::size_t i = 0; i < info->BucketState.size() && i < info->bucketItemViews.size(); ++i) {
    DiceBoardBucketItemView* bucket = info->bucketItemViews[i].Get();
    if (bucket == nullptr) continue;
    const E_META_BOARD_TILE_TYPE type = info->BucketState[i].first;
    bucket->ShowBucket(true);
    // This clears the full flag and checkmark of the previous level. It must precede
    // UpdateBucketState, which sets them again from the new counts.
    bucket->InitItemData(type);
    // Without an asset list the bucket still appears with its counts, only no sprite is set.
    if (assets != nullptr)
      bucket->SetItemSprite(
          assets->GetItemSpriteByType(MetaDiceBoardModel::GetSpriteType(Core::EnumName(type))));
    // If a type occurred twice, the later bucket would take the map entry, while both would still
    // get their counts by index.
    info->ItemViews[type] = bucket;
  }
  UpdateBucketState();
}

void DiceBoardLevelInfoMediator::UpdateBucketState() {
  // The pairing by index is the same as in LoadLevelBuckets, so a refreshed state list must keep
  // the order of types it had when the level was loaded.
  for (std::size_t i = 0; i < info->BucketState.size() && i < info->bucketItemViews.size(); ++i) {
    if (DiceBoardBucketItemView* bucket = info->bucketItemViews[i].Get())
      bucket->SetItemCollectionInfo(info->BucketState[i].second.itemsColleced,
                                    info->BucketState[i].second.itemsRequired);
  }
}

void DiceBoardLevelInfoMediator::OnCandiesArrived() {
  // BucketState is a copy held by the view and does not follow the model, so it is fetched again
  // before the labels are written.
  info->BucketState = diceBoardModel->currentLevelInfoState.GetBucketState();
  UpdateBucketState();
  // A bucket award leaves the roll-complete signal to ShowBucketAward, because its text has to
  // play first. Sending the signal here as well would complete the same roll twice.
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
  // With no asset list or no marker there is nothing to animate, so the roll is completed at once.
  // Without this dispatch the conductor would go on waiting and not release the buttons.
  if (assets == nullptr || marker == nullptr) {
    onRollCompleteSignal->Dispatch();
    return;
  }
  const std::string text =
      Fill(MetaDiceBoardConstants::BUCKET_AWARD_TEXT,
           parts::Amount(diceBoardModel->GetTokenAwardByType(E_META_TOKEN_AWARD_TYPE::BUCKET)));
  // The roll-complete signal is sent from the callback handed to the effect, so the conductor's
  // next step waits for the floating text.
  if (Engine::Node* award = CoinAnimator::ShowTextFloatEffect(
          assets->GetPrefabByName(MetaDiceBoardConstants::PREFAB_BUCKET_AWARD), *marker, text,
          MetaDiceBoardConstants::ANIM_DURATION, {this, [this] { onRollCompleteSignal->Dispatch(); }}))
    OnPanelLayer(*award);
}

void DiceBoardLevelInfoMediator::OnReset() {
  // The list is still that of the board being left, which limits the hiding to the buckets that
  // board used.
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
  // Each bucket starts hidden, so a level with fewer candies than bucket views leaves the spare
  // ones out of sight.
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
  parts::SetSprite(ItemImage, sprite);
}

void DiceBoardBucketItemView::SetItemCollectionInfo(std::int32_t count, std::int32_t required) {
  // The bucket counts as full when the value returned by ShowBasket equals the required number, as
  // with 5 for a required 5. A lower count later does not clear the flag; InitItemData does that.
  if (parts::ShowBasket(ItemCollectedText, CheckmarkImage, count, required) == required) IsBucketFull = true;
}

void DiceBoardBucketItemMediator::Describe(Core::TypeTable<DiceBoardBucketItemMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&DiceBoardBucketItemMediator::Init);
}

void DiceBoardBucketItemMediator::OnInit() {
  VBSceneMediator::OnInit();
  bucket->InitView();
}

}  // namespace com::qorgames::videobingo::meta::diceBoard
