/*
 * Shows a level's baskets with their fill counts and ends a tap once its crops are counted. On a
 * level load the panel takes the basket list from the model, gives each basket a slot and writes
 * the counts. A level update only replaces that list; the numbers on screen then rise one crop at
 * a time as the plots report in. Each number a slot shows goes back to the model through the
 * slot's signal and mediator. A level has to be loaded before crops are reported, because the
 * lookup by crop kind is filled there.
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

// The baskets

void PlotFillBucketItemView::Describe(Core::TypeTable<PlotFillBucketItemView>& type) {
  type.Base<VBSceneView>()
      .Field("ItemImage", &PlotFillBucketItemView::ItemImage)
      .Field("ItemCollectedText", &PlotFillBucketItemView::ItemCollectedText)
      .Field("CheckmarkImage", &PlotFillBucketItemView::CheckmarkImage);
}

bool PlotFillBucketItemView::InitView() {
  VBSceneView::InitView();
  ShowBucket(false);
  return true;
}

// SetItemCollectionInfo sets the full flag but does not clear it, so without this call a slot
// reused for the next level would still count as full. cropCollected keeps its old value here;
// LoadLevelBuckets overwrites it by writing the counts straight after.
void PlotFillBucketItemView::InitItemData(E_META_ITEM_TYPE kind) {
  TileType = kind;
  IsBucketFull = false;
  parts::Show(CheckmarkImage, false);
}

void PlotFillBucketItemView::SetItemSprite(const Engine::Sprite& sprite) {
  parts::SetSprite(ItemImage, sprite);
}

void PlotFillBucketItemView::SetItemCollectionInfo(std::int32_t count, std::int32_t required) {
  const std::optional<std::int32_t> shown =
      parts::ShowBasket(ItemCollectedText, CheckmarkImage, count, required);
  // With nothing shown, the stored count stays as it was and the model is not told.
  if (!shown) return;
  if (*shown == required) IsBucketFull = true;
  // Stores the count ShowBasket returned, not the one passed in, so the next crop adds to what is
  // on screen. It is set before the dispatch, so a listener that reads the slot finds the new
  // value.
  cropCollected = *shown;
  UpdateBucketItemSignal->Dispatch(BucketData(*shown, required));
}

void PlotFillBucketItemView::Cleanup() {
  Guarded("[PlotFillBucketItemView]: Cleanup: Error : ", [&] { ItemImage = nullptr; });
  VBSceneView::Cleanup();
}

void PlotFillBucketItemMediator::Describe(Core::TypeTable<PlotFillBucketItemMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&PlotFillBucketItemMediator::Init);
}

void PlotFillBucketItemMediator::Init(PlotFillBucketItemView& view, MetaPlotFillModel& model) {
  bucket = &view;
  metaPlotFillModel = &model;
}

void PlotFillBucketItemMediator::OnInit() {
  VBSceneMediator::OnInit();
  bucket->InitView();
  bucket->UpdateBucketItemSignal->AddListener(this, &PlotFillBucketItemMediator::OnUpdate);
}

void PlotFillBucketItemMediator::Cleanup() {
  Guarded(" [PlotFillBucketItemMediator]: Cleanup: Error : ", [&] {
    if (bucket != nullptr && bucket->UpdateBucketItemSignal)
      bucket->UpdateBucketItemSignal->RemoveAllListeners();
  });
  VBSceneMediator::Cleanup();
}

// The signal carries only the two counts and the kind is read from the slot, so InitItemData has
// to run before the first count is written.
void PlotFillBucketItemMediator::OnUpdate(BucketData data) {
  metaPlotFillModel->UpdateBucketDataForType(bucket->TileType, data.count, data.required);
}

void PlotFillLevelInfoView::Describe(Core::TypeTable<PlotFillLevelInfoView>& type) {
  type.Base<VBSceneView>()
      .Field("TokenAwardText", &PlotFillLevelInfoView::TokenAwardText)
      .Field("bucketItemViews", &PlotFillLevelInfoView::bucketItemViews);
}

void PlotFillLevelInfoView::SetLevelInfo(const std::string&, std::int64_t award) {
  parts::SetText(TokenAwardText, parts::Amount(award));
}

// Fills slots by position and hides the rest: with three slots and two baskets, slots 0 and 1 show
// and slot 2 is hidden. A fourth basket would throw at its slot lookup, before any count is
// written, and OnLoadNewLevel's guard reports it.
void PlotFillLevelInfoView::LoadLevelBuckets() {
  ItemViews.clear();
  if (!BucketState) return;
  const std::size_t count = BucketState->size();
  for (std::size_t i = 0; i < bucketItemViews.size(); ++i) {
    if (bucketItemViews[i]) bucketItemViews[i]->ShowBucket(i < count);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const E_META_ITEM_TYPE kind = (*BucketState)[i].first;
    PlotFillBucketItemView& slot = *bucketItemViews.at(i);
    slot.InitItemData(kind);
    slot.SetItemSprite(assetManager->References->GetItemSpriteByType(kind, false));
    // A kind listed twice keeps its last slot here, and later crops of that kind go to that slot.
    ItemViews[kind] = &slot;
  }
  UpdateAllBucketState();
}

// Pairs baskets and slots by position, not by kind, so a replaced BucketState must list the
// baskets in the order LoadLevelBuckets saw.
void PlotFillLevelInfoView::UpdateAllBucketState() {
  if (!BucketState) return;
  for (std::size_t i = 0; i < BucketState->size(); ++i) {
    const ItemBucketState& state = (*BucketState)[i].second;
    bucketItemViews.at(i)->SetItemCollectionInfo(state.itemsCollected, state.itemsRequired);
  }
}

// Adds one to the count on screen and takes only the requirement from the state: 3 of 5 becomes 4
// of 5, whatever total the state holds. An unknown kind throws before anything changes.
void PlotFillLevelInfoView::UpdateBucketStateForItem(E_META_ITEM_TYPE kind) {
  PlotFillBucketItemView* bucket = (*this)[kind];
  const ItemBucketState* state = BucketState ? FindBucket(*BucketState, kind) : nullptr;
  if (bucket == nullptr || state == nullptr) throw std::out_of_range("No basket for " + Core::EnumName(kind));
  bucket->SetItemCollectionInfo(bucket->cropCollected + 1, state->itemsRequired);
}

// True only for the crop that fills the basket: 4 of 5 gives 5 == 5, while a full 5 of 5 gives 6
// and no second award. Ask before UpdateBucketStateForItem, which moves the count on.
bool PlotFillLevelInfoView::CanShowBucketAward(E_META_ITEM_TYPE kind) const {
  PlotFillBucketItemView* bucket = (*this)[kind];
  const ItemBucketState* state = BucketState ? FindBucket(*BucketState, kind) : nullptr;
  if (bucket == nullptr || state == nullptr) throw std::out_of_range("No basket for " + Core::EnumName(kind));
  return bucket->cropCollected + 1 == state->itemsRequired;
}

void PlotFillLevelInfoView::ShowAwardText(const Engine::Template& prefab, const std::string& text,
                                          Engine::Node& parent, CoinAnimCallback callback) {
  RaiseToPanels(CoinAnimator::ShowTextFloatEffect(prefab, parent, text, Constants::REWARD_ANIM_DURATION,
                                                  std::move(callback)),
                5);
}

void PlotFillLevelInfoView::ResetData() {
  if (!BucketState) return;
  // Bounded by both lists, so unlike UpdateAllBucketState it does not throw when they differ in
  // length.
  for (std::size_t i = 0; i < BucketState->size() && i < bucketItemViews.size(); ++i) {
    if (bucketItemViews[i]) bucketItemViews[i]->ShowBucket(false);
  }
}

PlotFillBucketItemView* PlotFillLevelInfoView::operator[](E_META_ITEM_TYPE kind) const {
  const auto found = ItemViews.find(kind);
  return found != ItemViews.end() ? found->second.Get() : nullptr;
}

void PlotFillLevelInfoView::Cleanup() {
  Guarded("[PlotFillLevelInfoView]: Cleanup: Error : ", [&] {
    bucketItemViews.clear();
    ItemViews.clear();
  });
  VBSceneView::Cleanup();
}

void PlotFillLevelInfoMediator::Describe(Core::TypeTable<PlotFillLevelInfoMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&PlotFillLevelInfoMediator::Init);
}

void PlotFillLevelInfoMediator::Init(PlotFillLevelInfoView& view, MetaPlotFillModel& model,
                                     PlayerModel& player, MetaPlotFillAssets& assets,
                                     ProcessPlotFillSpinResult& process, OnLoadNewLevelSignal& load,
                                     OnUpdateLevelSignal& update, UpdatePlotBucketInfoSignal& bucketInfo,
                                     OnTapCompleteSignal& tapComplete, ResetPlotFillLevelSignal& reset,
                                     OnTLCCompleteSignal& tlc, CommonGameObjectRefs* refs) {
  info = &view;
  plotFillModel = &model;
  playerModel = &player;
  assetManager = &assets;
  processResult = &process;
  onLoadNewLevelSignal = &load;
  onUpdateLevelSignal = &update;
  updatePlotBucketInfoSignal = &bucketInfo;
  onTapCompleteSignal = &tapComplete;
  resetPlotFillLevelSignal = &reset;
  onTLCCompleteSignal = &tlc;
  commonGameObjectRefs = refs;
}

void PlotFillLevelInfoMediator::OnInit() {
  VBSceneMediator::OnInit();
  info->InitView();
  // LoadLevelBuckets uses this pointer unchecked, so it is set before the listeners that lead
  // there are added.
  info->assetManager = assetManager;
  info->plotFillModel = plotFillModel;
  info->ShowLevelInfo(false);
  using Self = PlotFillLevelInfoMediator;
  processResult->AddListener(this, &Self::OnProcessResult);
  onLoadNewLevelSignal->AddListener(this, &Self::OnLoadNewLevel);
  onUpdateLevelSignal->AddListener(this, &Self::OnUpdateLevel);
  updatePlotBucketInfoSignal->AddListener(this, &Self::OnUpdatePlotBucketInfo);
  resetPlotFillLevelSignal->AddListener(this, &Self::OnReset);
  onTLCCompleteSignal->AddListener(this, &Self::OnTLCComplete);
}

void PlotFillLevelInfoMediator::Cleanup() {
  Guarded("[PlotFillLevelInfoMediator]: Cleanup: Error : ", [&] {
    using Self = PlotFillLevelInfoMediator;
    if (processResult) processResult->RemoveListener(this, &Self::OnProcessResult);
    if (onLoadNewLevelSignal) onLoadNewLevelSignal->RemoveListener(this, &Self::OnLoadNewLevel);
    if (onUpdateLevelSignal) onUpdateLevelSignal->RemoveListener(this, &Self::OnUpdateLevel);
    if (updatePlotBucketInfoSignal)
      updatePlotBucketInfoSignal->RemoveListener(this, &Self::OnUpdatePlotBucketInfo);
    if (resetPlotFillLevelSignal) resetPlotFillLevelSignal->RemoveListener(this, &Self::OnReset);
    if (onTLCCompleteSignal) onTLCCompleteSignal->RemoveListener(this, &Self::OnTLCComplete);
  });
  VBSceneMediator::Cleanup();
}

void PlotFillLevelInfoMediator::OnProcessResult() {
  // OnInit hid the panel; a player new to the metagame sees it with the spin result instead of
  // waiting for a level load.
  if (playerModel->IsUserNewToMetagame()) info->ShowLevelInfo(true);
}

void PlotFillLevelInfoMediator::OnLoadNewLevel() {
  Guarded("[PlotFillLevelInfoMediator]: OnLoadNewLevel: Error : ", [&] {
    info->BucketState = plotFillModel->currentLevelInfoState.GetBucketState();
    const bool complete = plotFillModel->isMetaGameComplete();
    info->ShowLevelInfo(!complete);
    // After the last level the panel stays hidden and the slots and award are left alone.
    if (complete) return;
    info->LoadLevelBuckets();
    info->SetLevelInfo("", plotFillModel->GetAwardForLevel(plotFillModel->CurrentLevel()));
  });
}

// Nothing is redrawn here: the new totals must not appear before the crops that make them up have
// reached the baskets.
void PlotFillLevelInfoMediator::OnUpdateLevel() {
  Guarded("[PlotFillLevelInfoMediator]: OnUpdateLevel: Error : ",
          [&] { info->BucketState = plotFillModel->currentLevelInfoState.GetBucketState(); });
}

void PlotFillLevelInfoMediator::OnUpdatePlotBucketInfo(E_META_ITEM_TYPE kind) {
  Guarded("[PlotFillLevelInfoMediator]: UpdatePlotBucketInfo: Error : ", [&] {
    // Both answers are taken before UpdateBucketStateForItem, which raises the slot's count and
    // sends it to the model.
    const bool fills = info->CanShowBucketAward(kind);
    const bool last = plotFillModel->IsLastBucketToFill();
    if (plotFillModel->HasTokenAwardOfType(Award::BUCKET) && fills && !last) {
      MetaPlotFillObjectRefs* refs = MetaPlotFillObjectRefs::Instance();
      Engine::Node* marker = refs != nullptr ? refs->GetBucketCoinSpwanMarker() : nullptr;
      if (marker == nullptr) throw std::out_of_range("No basket coin marker");
      // This crop is counted only in the award text's callback, so the tap cannot complete before
      // that callback has run. The basket itself is updated at once.
      info->ShowAwardText(
          assetManager->References->GetPrefabByName(Constants::PREFAB_BUCKET_AWARD),
          parts::Fill(Constants::BUCKET_AWARD_TEXT, parts::Amount(plotFillModel->currentBucketFullReward)),
          *marker, {this, [this] { CountCrop(); }});
      parts::PlaySound(commonGameObjectRefs, "SFX_Basket_Full");
      info->UpdateBucketStateForItem(kind);
      return;
    }
    if (fills && last) parts::PlaySound(commonGameObjectRefs, "SFX_Basket_Full");
    // The count may schedule the end of the tap, but that waits half a second, so the basket below
    // is still updated first.
    CountCrop();
    info->UpdateBucketStateForItem(kind);
  });
}

// Each reported crop counts once, whether it flew to a basket or paid an extra reward. With
// currentPlotCount at 3, the first two calls return and the third resets the counter for the next
// tap and schedules the completion signal.
void PlotFillLevelInfoMediator::CountCrop() {
  if (++plotCollectedCount != plotFillModel->currentPlotCount) return;
  plotCollectedCount = 0;
  Core::After(0.5, {this, [this] { onTapCompleteSignal->Dispatch(); }});
}

}  // namespace com::qorgames::videobingo::meta::plotFill
