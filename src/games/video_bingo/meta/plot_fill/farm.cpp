/*
 * Runs the plots from sowing to the delivery of their crops. A level update gives the plots their
 * crops; the start signal then launches them one after another, and each plays four steps, moved
 * on by the end of each animation. Once PLOT_COUNT plots have reported, the layout visits them
 * again, and each flies its crop to a basket or floats an extra reward. Both ways end in the
 * signal that makes the level panel count the crop. The crops must be set before the start signal,
 * since the growing step and the award read the kind from the plot.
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

// The farm

void PlotFillFarmView::Describe(Core::TypeTable<PlotFillFarmView>& type) {
  using Self = PlotFillFarmView;
  type.Base<VBSceneView>()
      .Field("PlotID", &Self::PlotID)
      .Field("harvestAnim", &Self::harvestAnim)
      .Field("wateringAnim", &Self::wateringAnim)
      .Field("cropGrowAnim", &Self::cropGrowAnim)
      .Field("seedsImage", &Self::seedsImage)
      .Field("glowImage", &Self::glowImage)
      .Field("basketCrop", &Self::basketCrop);
}

// The kind is stored even when the picture cannot be set, so the growing animation and the award
// still use the right crop.
void PlotFillFarmView::InitItem(E_META_ITEM_TYPE kind) {
  ItemType = kind;
  SetCropImage();
}

void PlotFillFarmView::SetCropImage() {
  if (!basketCrop || assetManager == nullptr || !assetManager->References) return;
  const Engine::Sprite& sprite = assetManager->References->GetItemSpriteByType(ItemType, true);
  parts::SetSprite(basketCrop, sprite);
  // Going back to the native size first keeps repeated calls from shrinking the picture further.
  // Were the divisor 2, a 100 by 80 sprite would become 50 by 40 on every call.
  basketCrop->SetNativeSize();
  Engine::Node& node = basketCrop->GetNode();
  node.SetSize(node.Size() / Constants::BASKET_NATIVE_SIZE_DIVISIBLE_NUMBER);
}

void PlotFillFarmView::ShowBasketImage(bool show) {
  if (basketCrop) basketCrop->GetNode().SetActive(show);
}

void PlotFillFarmView::ShowAwardText(const Engine::Template& prefab, const std::string& text,
                                     CoinAnimCallback callback) {
  RaiseToPanels(CoinAnimator::ShowTextFloatEffect(prefab, GetNode(), text, Constants::REWARD_ANIM_DURATION,
                                                  std::move(callback)),
                5);
}

// Starts at the basket crop, or at the plot itself when there is none, in which case the flight
// carries an empty sprite.
void PlotFillFarmView::ShowObjectFlyAnimation(const Engine::Template& prefab, Engine::Node& target,
                                              CoinAnimCallback callback) {
  Engine::Node* from = basketCrop ? &basketCrop->GetNode() : &GetNode();
  // A copy of the handle, so the move below leaves the basket crop its own sprite.
  Core::Own<Engine::Sprite> sprite = basketCrop ? basketCrop->sprite : Core::Own<Engine::Sprite>();
  CoinAnimator::ObjectRunnerWithFlyAnim(&prefab, from, &target, std::move(sprite), std::move(callback),
                                        Constants::ANIM_DURATION, 0.05f, 1);
}

void PlotFillFarmView::Cleanup() {
  Guarded("[PlotFillFarmView]: Cleanup: Error : ", [&] { basketCrop = nullptr; });
  VBSceneView::Cleanup();
}

void PlotFillFarmMediator::Describe(Core::TypeTable<PlotFillFarmMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&PlotFillFarmMediator::Init);
}

void PlotFillFarmMediator::Init(PlotFillFarmView& view, MetaPlotFillAssets& assets,
                                UpdatePlotBucketInfoSignal& update, FarmAnimCompleteSignal& complete,
                                MetaPlotFillModel& model, CommonGameObjectRefs* refs) {
  plot = &view;
  assetManager = &assets;
  updatePlotBucketInfoSignal = &update;
  farmAnimCompleteSignal = &complete;
  metaPlotFillModel = &model;
  commonGameObjectRefs = refs;
}

void PlotFillFarmMediator::OnInit() {
  VBSceneMediator::OnInit();
  plot->InitView();
  plot->assetManager = assetManager;
  plot->FarmAnimSignal->AddListener(this, &PlotFillFarmMediator::StartFarmAnimSequence);
  plot->PlotAwardSignal->AddListener(this, &PlotFillFarmMediator::ShowPlotAward);
}

void PlotFillFarmMediator::Cleanup() {
  Guarded("[PlotFillFarmMediator]: Cleanup: Error : ", [&] {
    // The completion listener captures this mediator, so it is cancelled before an animation can
    // end and call into it after cleanup.
    animDone.Cancel();
    if (plot != nullptr && plot->FarmAnimSignal) plot->FarmAnimSignal->RemoveAllListeners();
    if (plot != nullptr && plot->PlotAwardSignal) plot->PlotAwardSignal->RemoveAllListeners();
  });
  VBSceneMediator::Cleanup();
}

// The names must exist in the growing skeleton: when SetAnimation refuses one, PlayAnim treats the
// step as finished. Kinds outside the first four get the carrot.
std::string PlotFillFarmMediator::CropAnimationOf(E_META_ITEM_TYPE kind) {
  switch (kind) {
    case E_META_ITEM_TYPE::ITEM1:
      return "Corn";
    case E_META_ITEM_TYPE::ITEM2:
      return "Pumpkin";
    case E_META_ITEM_TYPE::ITEM3:
      return "Eggplant";
    case E_META_ITEM_TYPE::ITEM4:
      return "Tomato";
    default:
      return "Carrot";
  }
}

// Plays one animation and, with withCallback, makes sure OnAnimDoneCallback follows. A missing
// skeleton or a refused animation calls it at once, so a plot lacking a part still gets through
// its steps and reports to the layout.
void PlotFillFarmMediator::PlayAnim(Engine::Skeleton* animation, const std::string& name, bool loop,
                                    bool withCallback) {
  // One listener serves all three skeletons, so the previous one goes first; otherwise an earlier
  // animation's end could advance the new step.
  animDone.Cancel();
  plot->skeletonAnimation = animation;
  if (animation == nullptr) {
    if (withCallback) OnAnimDoneCallback();
    return;
  }
  animation->ClearAnimation();
  // Added after the clear, so nothing the clear might raise is taken for the end of this
  // animation, and before the start, so its end is not missed.
  if (withCallback)
    animDone = animation->Completed.Add(this, [this](const std::string&) { OnAnimDoneCallback(); });
  if (!animation->SetAnimation(name, loop) && withCallback) OnAnimDoneCallback();
}

// Only Harvest starts anything; the later steps are reached through OnAnimDoneCallback, and
// another value is merely recorded.
void PlotFillFarmMediator::StartFarmAnimSequence(FarmAnimSequence step) {
  plot->farmAnimSequence = step;
  if (step != FarmAnimSequence::Harvest) return;
  // The last round left this skeleton at the basket position set after CropGrow, so it is put back
  // for the sowing.
  if (plot->harvestAnim) plot->harvestAnim->GetNode().SetLocalPosition(Engine::Vec3(2, 5, 0));
  PlayAnim(plot->harvestAnim.Get(), "Main1", false, true);
  parts::PlaySound(commonGameObjectRefs, "SFX_Seed_Sown");
}

// Each case ends the step named in farmAnimSequence and starts the next: sowing, watering,
// growing, then filling the basket.
void PlotFillFarmMediator::OnAnimDoneCallback() {
  animDone.Cancel();
  switch (plot->farmAnimSequence) {
    case FarmAnimSequence::Harvest:
      PlayAnim(plot->harvestAnim.Get(), "Idle1", false, false);
      plot->ShowSeed(true);
      // The step is set before PlayAnim because that call can come back here at once. With no
      // watering skeleton and the step still at Harvest, this case would call itself without end.
      plot->farmAnimSequence = FarmAnimSequence::Watering;
      PlayAnim(plot->wateringAnim.Get(), "Main1", false, true);
      parts::PlaySound(commonGameObjectRefs, "SFX_AddWater_Animation");
      return;
    case FarmAnimSequence::Watering:
      PlayAnim(plot->wateringAnim.Get(), "Idle1", false, false);
      plot->ShowSeed(false);
      plot->farmAnimSequence = FarmAnimSequence::CropGrow;
      PlayAnim(plot->cropGrowAnim.Get(), CropAnimationOf(plot->ItemType), false, true);
      parts::PlaySound(commonGameObjectRefs, "SFX_CropGrow_Animation");
      return;
    case FarmAnimSequence::CropGrow:
      // The sowing skeleton and its clip serve again for filling the basket, only from another
      // position.
      if (plot->harvestAnim) plot->harvestAnim->GetNode().SetLocalPosition(Engine::Vec3(2, 18, -46));
      plot->farmAnimSequence = FarmAnimSequence::BasketFull;
      PlayAnim(plot->harvestAnim.Get(), "Main1", false, true);
      parts::PlaySound(commonGameObjectRefs, "SFX_CropAddBasket");
      return;
    case FarmAnimSequence::BasketFull:
      // Both idle calls pass no callback, so the sequence stops here and reports to the layout
      // once per round.
      PlayAnim(plot->cropGrowAnim.Get(), "Idle1", false, false);
      PlayAnim(plot->harvestAnim.Get(), "Idle1", false, false);
      plot->ShowBasketImage(true);
      plot->ShowGlowImage(true);
      farmAnimCompleteSignal->Dispatch();
      return;
    case FarmAnimSequence::None:
      return;
  }
}

// Chooses by the model's count for this crop: at 5 of 5 the crop pays an extra reward, at 4 of 5
// it flies to the basket. A kind without bucket data takes the flight too and throws if no basket
// object is found for it.
void PlotFillFarmMediator::ShowPlotAward() {
  Guarded("[PlotFillFarmMediator]: ShowPlotAward: Error : ", [&] {
    // Copied because the callbacks run later, when the plot may already hold another crop.
    const E_META_ITEM_TYPE kind = plot->ItemType;
    const BucketData* bucket = metaPlotFillModel->GetBucketDataForItem(kind);
    MetaPlotFillAssetReferences& assets = *assetManager->References;
    if (bucket != nullptr && bucket->count >= bucket->required) {
      plot->ShowBasketImage(false);
      plot->ShowGlowImage(false);
      // The extra crop is still reported when the text ends, because the level panel waits for
      // every crop of the tap before completing it.
      plot->ShowAwardText(
          assets.GetPrefabByName(Constants::PREFAB_EXTRA_ITEM_AWARD),
          parts::Fill(Constants::EXTRA_AWARD_TEXT, parts::Amount(metaPlotFillModel->currentExtraItemReward)),
          {this, [this, kind] { updatePlotBucketInfoSignal->Dispatch(kind); }});
      parts::PlaySound(commonGameObjectRefs, "SFX_Basket_Coin_Reward");
      return;
    }
    MetaPlotFillObjectRefs* refs = MetaPlotFillObjectRefs::Instance();
    Engine::Node* target = refs != nullptr ? refs->GetBucketObjectForType(kind) : nullptr;
    if (target == nullptr) throw std::out_of_range("No basket for " + Core::EnumName(kind));
    // The target and the prefab are looked up before the plot changes, so a failed lookup leaves
    // its crop and glow visible.
    const Engine::Template& prefab = assets.GetPrefabByName(Constants::PREFAB_ITEM_AWARD);
    plot->ShowGlowImage(false);
    // Only the image is switched off; its node stays active as the starting point of the flight.
    if (plot->basketCrop) plot->basketCrop->SetEnabled(false);
    plot->ShowObjectFlyAnimation(prefab, *target, {this, [this, kind] {
                                                     parts::PlaySound(commonGameObjectRefs,
                                                                      "SFX_CropBasket_Add");
                                                     plot->ShowBasketImage(false);
                                                     // The node is hidden by now, so switching the image
                                                     // back on shows nothing yet, but without it the next
                                                     // round's crop would stay invisible.
                                                     if (plot->basketCrop) plot->basketCrop->SetEnabled(true);
                                                     updatePlotBucketInfoSignal->Dispatch(kind);
                                                   }});
  });
}

void PlotFillLayoutView::Describe(Core::TypeTable<PlotFillLayoutView>& type) {
  type.Base<VBSceneView>().Field("PlotViews", &PlotFillLayoutView::PlotViews);
}

bool PlotFillLayoutView::InitView() {
  VBSceneView::InitView();
  plotAnimationCompleteCount = 0;
  return true;
}

void PlotFillLayoutView::InitItemViews() {
  for (const Core::Ref<PlotFillFarmView>& plot : PlotViews) {
    if (plot) plot->ResetItem();
  }
}

// A negative index turns into a huge unsigned one, so -1 throws just like an index past the end;
// an empty entry throws as well.
PlotFillFarmView& PlotFillLayoutView::operator[](std::int32_t index) const {
  const Core::Ref<PlotFillFarmView>& plot = PlotViews.at(static_cast<std::size_t>(index));
  if (!plot) throw std::out_of_range("No plot " + std::to_string(index));
  return *plot;
}

void PlotFillLayoutView::Cleanup() {
  Guarded("[PlotFillLayoutView]: Cleanup: Error : ", [&] { PlotViews.clear(); });
  VBSceneView::Cleanup();
}

void PlotFillLayoutMediator::Describe(Core::TypeTable<PlotFillLayoutMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&PlotFillLayoutMediator::Init);
}

void PlotFillLayoutMediator::Init(PlotFillLayoutView& view, MetaPlotFillAssets& assets,
                                  MetaPlotFillModel& model, OnLoadNewLevelSignal& load,
                                  OnUpdateLevelSignal& update, StartFarmAnimSignal& start,
                                  FarmAnimCompleteSignal& complete) {
  layout = &view;
  assetManager = &assets;
  plotFillModel = &model;
  onLoadNewLevelSignal = &load;
  onUpdateLevelSignal = &update;
  startFarmAnimSignal = &start;
  farmAnimCompleteSignal = &complete;
}

void PlotFillLayoutMediator::OnInit() {
  VBSceneMediator::OnInit();
  layout->InitView();
  using Self = PlotFillLayoutMediator;
  onLoadNewLevelSignal->AddListener(this, &Self::OnLoadLevel);
  onUpdateLevelSignal->AddListener(this, &Self::OnUpdateTapResult);
  startFarmAnimSignal->AddListener(this, &Self::FarmAnimationForPlots);
  farmAnimCompleteSignal->AddListener(this, &Self::OnFarmAnimationComplete);
}

void PlotFillLayoutMediator::Cleanup() {
  Guarded("[PlotFillLayoutMediator]: Cleanup: Error : ", [&] {
    using Self = PlotFillLayoutMediator;
    if (onLoadNewLevelSignal) onLoadNewLevelSignal->RemoveListener(this, &Self::OnLoadLevel);
    if (onUpdateLevelSignal) onUpdateLevelSignal->RemoveListener(this, &Self::OnUpdateTapResult);
    if (startFarmAnimSignal) startFarmAnimSignal->RemoveListener(this, &Self::FarmAnimationForPlots);
    if (farmAnimCompleteSignal) farmAnimCompleteSignal->RemoveListener(this, &Self::OnFarmAnimationComplete);
    CoroutineManager::RemoveManager(COROUTINES_MANAGER_NAME);
  });
  VBSceneMediator::Cleanup();
}

void PlotFillLayoutMediator::OnUpdateTapResult() {
  Core::LogWarning("LAYOUT    ::::   OnUpdateTapResult()");
  // A plot past the farm is reported; the plots before it keep their new crops and the panels still play
  // the sowing.
  Guarded("[PlotFillLayoutMediator]: SetLayoutTypes: Error : ", [&] { SetLayoutTypes(); });
}

void PlotFillLayoutMediator::SetLayoutTypes() {
  // Without a tap result the plots keep the crops they had.
  if (!plotFillModel->currentPlotResult) return;
  for (const auto& [index, kind] : plotFillModel->currentPlotTypes) (*layout)[index].InitItem(kind);
}

void PlotFillLayoutMediator::FarmAnimationForPlots() {
  // Marks the round as one that ends in awards; OnFarmAnimationComplete checks it.
  layout->farmAnimSequence = FarmAnimSequence::Harvest;
  CoroutineManager::StartCoroutine(COROUTINES_MANAGER_NAME, FarmAnimations());
}

Core::Routine PlotFillLayoutMediator::FarmAnimations() {
  // The routine pauses between plots, and Cleanup may clear PlotViews meanwhile, so it walks a
  // copy. An empty entry still takes its interval, which keeps the rhythm of the others.
  const std::vector<Core::Ref<PlotFillFarmView>> plots = layout->PlotViews;
  for (const Core::Ref<PlotFillFarmView>& plot : plots) {
    if (plot) plot->StartFarmAnim(FarmAnimSequence::Harvest);
    co_await Core::Seconds(Constants::PLOT_FARM_ANIM_START_INTERVAL);
  }
}

// Every plot reports through the same signal, and only the report that reaches PLOT_COUNT goes on.
// The target is that constant, not the size of PlotViews, so the farm needs that many plots that
// report.
void PlotFillLayoutMediator::OnFarmAnimationComplete() {
  if (++layout->plotAnimationCompleteCount < PLOT_COUNT) return;
  if (layout->farmAnimSequence == FarmAnimSequence::Harvest) {
    // Cleared so that further reports cannot start the awards again until a new sowing sets it.
    layout->farmAnimSequence = FarmAnimSequence::None;
    CoroutineManager::StartCoroutine(COROUTINES_MANAGER_NAME, PlotAwards());
  }
  // Reset even when no awards were due, so the next round counts from zero.
  layout->plotAnimationCompleteCount = 0;
}

// Spaces the awards out in plot order. It does not wait for a flight to land, so several crops can
// be on their way at once when a flight outlasts the interval.
Core::Routine PlotFillLayoutMediator::PlotAwards() {
  const std::vector<Core::Ref<PlotFillFarmView>> plots = layout->PlotViews;
  for (const Core::Ref<PlotFillFarmView>& plot : plots) {
    if (plot) plot->ShowPlotAward();
    co_await Core::Seconds(Constants::PLOT_OBJECT_ANIM_FLY_INTERVAL);
  }
}

}  // namespace com::qorgames::videobingo::meta::plotFill
