#include "games/video_bingo/meta/plot_fill/views.h"

#include <algorithm>

#include "engine/render/graphic.h"
#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo::meta::plotFill {
namespace {

using Constants = MetaPlotFillConstants;
using Award = E_META_TOKEN_AWARD_TYPE;

// Drawn over the farm and the panels, on the layer of the screens' panels.
void RaiseToPanels(Engine::Node* node, int order) {
  if (node == nullptr) return;
  for (Engine::Graphic* graphic : node->GetAllInChildren<Engine::Graphic>(Engine::Inactive::Include)) {
    graphic->sortingLayer = Engine::SortLayer::UI;
    graphic->sortingOrder = order;
  }
}

template <class F>
void Guarded(const char* text, F&& body) {
  try {
    body();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException(text, error));
  }
}

}  // namespace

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
  commonGameObjectRefs = commonRefs;
}

void PlotFillGameMediator::OnInit() {
  VBSceneMediator::OnInit();
  assetManager->References = game->AssetList();
  if (assetManager->References) assetManager->References->Init();
  game->InitView();
  using Self = PlotFillGameMediator;
  processResult->AddListener(this, &Self::ProcessSpinResult);
  onTapCompleteSignal->AddListener(this, &Self::OnTapResultComplete);
  enableUIInteraction->AddListener(this, &Self::OnEnableUIInteraction);
  moveFailed->AddListener(this, &Self::OnMoveFailed);
  if (playerModel->IsUserNewToMetagame()) SetButtons(false);
}

void PlotFillGameMediator::Cleanup() {
  Guarded("[PlotFillGameMediator]: Cleanup: Error : ", [&] {
    using Self = PlotFillGameMediator;
    timer.Cancel();
    if (processResult) processResult->RemoveListener(this, &Self::ProcessSpinResult);
    if (onTapCompleteSignal) onTapCompleteSignal->RemoveListener(this, &Self::OnTapResultComplete);
    if (enableUIInteraction) enableUIInteraction->RemoveListener(this, &Self::OnEnableUIInteraction);
    if (moveFailed) moveFailed->RemoveListener(this, &Self::OnMoveFailed);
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
  if (currentLevelID != 0 && currentLevelID != plotFillModel->CurrentLevel()) {
    currentLevelID = plotFillModel->CurrentLevel();
    loadNewLevel = true;
    CoroutineManager::StartCoroutine(COROUTINES_MANAGER_NAME, LoadPlotLevel(0));
    return;
  }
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
  timer = Core::After(delay, {this, [this] { ContinueGamePlay(); }});
}

void PlotFillGameMediator::ContinueGamePlay() {
  if (loadNewLevel) SetButtons(true);
  plotFillModel->isLevelComplete = plotFillModel->HasTokenAwardOfType(Award::LEVEL_COMPLETE);
  onUpdateLevelSignal->Dispatch();
  // A reply that sows nothing on the level being played (a sowing that the backend did not carry out, or a
  // completion it did not take) has nothing to play: the player gets the farm back as it stands.
  if (!loadNewLevel && !plotFillModel->currentPlotResult) moveFailed->Dispatch();
}

void PlotFillGameMediator::OnTapResultComplete() {
  if (plotFillModel->isLevelComplete) {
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
  completionPosted = true;
  plotFillLevelCompletionSignal->Dispatch(false);
  timer = Core::After(0.5, {this, [this] { ShowLoading(true); }});
}

void PlotFillGameMediator::OnEnableUIInteraction(bool enable) {
  if (enable) SetButtons(false);
}

// A failed or unplayable move must not hold the player: no loading screen, and the way out.
void PlotFillGameMediator::OnMoveFailed() {
  timer.Cancel();
  ShowLoading(false);
  if (CompletionNotTaken()) return;
  SetButtons(true);
}

// A level's completion that failed, or whose reply leaves the level current (a reconnect answers with the
// state as it stood), has not been taken: the reward dialog shows again, and its closing posts the completion
// again.
bool PlotFillGameMediator::CompletionNotTaken() {
  if (!completionPosted) return false;
  completionPosted = false;
  if (plotFillModel->isMetaGameComplete() || plotFillModel->CurrentLevel() != currentLevelID) return false;
  ShowLoading(false);
  plotFillModel->isLevelComplete = true;
  HandleLevelRewardPanel();
  return true;
}

// First-time popups

void PlotFillFtuePopupView::Describe(Core::TypeTable<PlotFillFtuePopupView>& type) {
  type.Base<VBSceneView>()
      .Field("okButton", &PlotFillFtuePopupView::okButton)
      .Field("ftueId", &PlotFillFtuePopupView::ftueId);
}

void PlotFillFtuePopupMediator::Describe(Core::TypeTable<PlotFillFtuePopupMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&PlotFillFtuePopupMediator::Init);
}

void PlotFillFtuePopupMediator::Init(PlotFillFtuePopupView& view, ShowPlotFillFtue& show,
                                     PlotFillFtueClosed& closed) {
  popup = &view;
  showPlotFillFtue = &show;
  plotFillFtueClosed = &closed;
}

void PlotFillFtuePopupMediator::OnInit() {
  VBSceneMediator::OnInit();
  popup->InitView();
  popup->HideFtuePopUp();
  if (popup->okButton) popup->okButton->onClick.Add(this, &PlotFillFtuePopupMediator::OnOk);
  showPlotFillFtue->AddListener(this, &PlotFillFtuePopupMediator::OnShow);
}

void PlotFillFtuePopupMediator::Cleanup() {
  Guarded("[PlotFillFtuePopupMediator]: Cleanup: Error : ", [&] {
    if (popup != nullptr && popup->okButton) popup->okButton->onClick.RemoveAll(this);
    if (showPlotFillFtue) showPlotFillFtue->RemoveListener(this, &PlotFillFtuePopupMediator::OnShow);
  });
  VBSceneMediator::Cleanup();
}

void PlotFillFtuePopupMediator::OnShow(std::int32_t id) {
  if (id == popup->ftueId) popup->ShowFtuePopUp();
}

void PlotFillFtuePopupMediator::OnOk() {
  if (!popup->GetNode().ActiveInHierarchy()) return;
  plotFillFtueClosed->Dispatch();
  popup->HideFtuePopUp();
}

void PlotFillLevelRewardMediator::Describe(Core::TypeTable<PlotFillLevelRewardMediator>& type) {
  type.Base<LevelRewardDialogMediator>().Inject(&PlotFillLevelRewardMediator::Init);
}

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

void PlotFillFarmView::InitItem(E_META_ITEM_TYPE kind) {
  ItemType = kind;
  SetCropImage();
}

void PlotFillFarmView::SetCropImage() {
  if (!basketCrop || assetManager == nullptr || !assetManager->References) return;
  const Engine::Sprite& sprite = assetManager->References->GetItemSpriteByType(ItemType, true);
  basketCrop->sprite = Core::Own<Engine::Sprite>(const_cast<Engine::Sprite*>(&sprite));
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

void PlotFillFarmView::ShowObjectFlyAnimation(const Engine::Template& prefab, Engine::Node& target,
                                              CoinAnimCallback callback) {
  Engine::Node* from = basketCrop ? &basketCrop->GetNode() : &GetNode();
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
    animDone.Cancel();
    if (plot != nullptr && plot->FarmAnimSignal) plot->FarmAnimSignal->RemoveAllListeners();
    if (plot != nullptr && plot->PlotAwardSignal) plot->PlotAwardSignal->RemoveAllListeners();
  });
  VBSceneMediator::Cleanup();
}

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

void PlotFillFarmMediator::PlayAnim(Engine::Skeleton* animation, const std::string& name, bool loop,
                                    bool withCallback) {
  animDone.Cancel();
  plot->skeletonAnimation = animation;
  if (animation == nullptr) {
    if (withCallback) OnAnimDoneCallback();
    return;
  }
  animation->ClearAnimation();
  if (withCallback)
    animDone = animation->Completed.Add(this, [this](const std::string&) { OnAnimDoneCallback(); });
  if (!animation->SetAnimation(name, loop) && withCallback) OnAnimDoneCallback();
}

void PlotFillFarmMediator::StartFarmAnimSequence(FarmAnimSequence step) {
  plot->farmAnimSequence = step;
  if (step != FarmAnimSequence::Harvest) return;
  if (plot->harvestAnim) plot->harvestAnim->GetNode().SetLocalPosition(Engine::Vec3(2, 5, 0));
  PlayAnim(plot->harvestAnim.Get(), "Main1", false, true);
  parts::PlaySound(commonGameObjectRefs, "SFX_Seed_Sown");
}

void PlotFillFarmMediator::OnAnimDoneCallback() {
  animDone.Cancel();
  switch (plot->farmAnimSequence) {
    case FarmAnimSequence::Harvest:
      PlayAnim(plot->harvestAnim.Get(), "Idle1", false, false);
      plot->ShowSeed(true);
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
      if (plot->harvestAnim) plot->harvestAnim->GetNode().SetLocalPosition(Engine::Vec3(2, 18, -46));
      plot->farmAnimSequence = FarmAnimSequence::BasketFull;
      PlayAnim(plot->harvestAnim.Get(), "Main1", false, true);
      parts::PlaySound(commonGameObjectRefs, "SFX_CropAddBasket");
      return;
    case FarmAnimSequence::BasketFull:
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

void PlotFillFarmMediator::ShowPlotAward() {
  Guarded("[PlotFillFarmMediator]: ShowPlotAward: Error : ", [&] {
    const E_META_ITEM_TYPE kind = plot->ItemType;
    const BucketData* bucket = metaPlotFillModel->GetBucketDataForItem(kind);
    MetaPlotFillAssetReferences& assets = *assetManager->References;
    if (bucket != nullptr && bucket->count >= bucket->required) {
      plot->ShowBasketImage(false);
      plot->ShowGlowImage(false);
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
    const Engine::Template& prefab = assets.GetPrefabByName(Constants::PREFAB_ITEM_AWARD);
    plot->ShowGlowImage(false);
    if (plot->basketCrop) plot->basketCrop->SetEnabled(false);
    plot->ShowObjectFlyAnimation(prefab, *target, {this, [this, kind] {
                                                     parts::PlaySound(commonGameObjectRefs,
                                                                      "SFX_CropBasket_Add");
                                                     plot->ShowBasketImage(false);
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
  SetLayoutTypes();
}

void PlotFillLayoutMediator::SetLayoutTypes() {
  if (!plotFillModel->currentPlotResult) return;
  for (const auto& [index, kind] : plotFillModel->currentPlotTypes) (*layout)[index].InitItem(kind);
}

void PlotFillLayoutMediator::FarmAnimationForPlots() {
  layout->farmAnimSequence = FarmAnimSequence::Harvest;
  CoroutineManager::StartCoroutine(COROUTINES_MANAGER_NAME, FarmAnimations());
}

Core::Routine PlotFillLayoutMediator::FarmAnimations() {
  const std::vector<Core::Ref<PlotFillFarmView>> plots = layout->PlotViews;
  for (const Core::Ref<PlotFillFarmView>& plot : plots) {
    if (plot) plot->StartFarmAnim(FarmAnimSequence::Harvest);
    co_await Core::Seconds(Constants::PLOT_FARM_ANIM_START_INTERVAL);
  }
}

void PlotFillLayoutMediator::OnFarmAnimationComplete() {
  if (++layout->plotAnimationCompleteCount < PLOT_COUNT) return;
  if (layout->farmAnimSequence == FarmAnimSequence::Harvest) {
    layout->farmAnimSequence = FarmAnimSequence::None;
    CoroutineManager::StartCoroutine(COROUTINES_MANAGER_NAME, PlotAwards());
  }
  layout->plotAnimationCompleteCount = 0;
}

Core::Routine PlotFillLayoutMediator::PlotAwards() {
  const std::vector<Core::Ref<PlotFillFarmView>> plots = layout->PlotViews;
  for (const Core::Ref<PlotFillFarmView>& plot : plots) {
    if (plot) plot->ShowPlotAward();
    co_await Core::Seconds(Constants::PLOT_OBJECT_ANIM_FLY_INTERVAL);
  }
}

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

void PlotFillBucketItemView::InitItemData(E_META_ITEM_TYPE kind) {
  TileType = kind;
  IsBucketFull = false;
  parts::Show(CheckmarkImage, false);
}

void PlotFillBucketItemView::SetItemSprite(const Engine::Sprite& sprite) {
  if (ItemImage) ItemImage->sprite = Core::Own<Engine::Sprite>(const_cast<Engine::Sprite*>(&sprite));
}

void PlotFillBucketItemView::SetItemCollectionInfo(std::int32_t count, std::int32_t required) {
  if (!ItemCollectedText) return;
  if (count >= required) {
    count = required;
    IsBucketFull = true;
    parts::Show(CheckmarkImage, true);
  }
  cropCollected = count;
  UpdateBucketItemSignal->Dispatch(BucketData(count, required));
  ItemCollectedText->text = std::to_string(count) + "/" + std::to_string(required);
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
    ItemViews[kind] = &slot;
  }
  UpdateAllBucketState();
}

void PlotFillLevelInfoView::UpdateAllBucketState() {
  if (!BucketState) return;
  for (std::size_t i = 0; i < BucketState->size(); ++i) {
    const ItemBucketState& state = (*BucketState)[i].second;
    bucketItemViews.at(i)->SetItemCollectionInfo(state.itemsCollected, state.itemsRequired);
  }
}

void PlotFillLevelInfoView::UpdateBucketStateForItem(E_META_ITEM_TYPE kind) {
  PlotFillBucketItemView* bucket = (*this)[kind];
  const ItemBucketState* state = BucketState ? FindBucket(*BucketState, kind) : nullptr;
  if (bucket == nullptr || state == nullptr) throw std::out_of_range("No basket for " + Core::EnumName(kind));
  bucket->SetItemCollectionInfo(bucket->cropCollected + 1, state->itemsRequired);
}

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
  if (playerModel->IsUserNewToMetagame()) info->ShowLevelInfo(true);
}

void PlotFillLevelInfoMediator::OnLoadNewLevel() {
  Guarded("[PlotFillLevelInfoMediator]: OnLoadNewLevel: Error : ", [&] {
    info->BucketState = plotFillModel->currentLevelInfoState.GetBucketState();
    const bool complete = plotFillModel->isMetaGameComplete();
    info->ShowLevelInfo(!complete);
    if (complete) return;
    info->LoadLevelBuckets();
    info->SetLevelInfo("", plotFillModel->GetAwardForLevel(plotFillModel->CurrentLevel()));
  });
}

void PlotFillLevelInfoMediator::OnUpdateLevel() {
  Guarded("[PlotFillLevelInfoMediator]: OnUpdateLevel: Error : ",
          [&] { info->BucketState = plotFillModel->currentLevelInfoState.GetBucketState(); });
}

void PlotFillLevelInfoMediator::OnUpdatePlotBucketInfo(E_META_ITEM_TYPE kind) {
  Guarded("[PlotFillLevelInfoMediator]: UpdatePlotBucketInfo: Error : ", [&] {
    const bool fills = info->CanShowBucketAward(kind);
    const bool last = plotFillModel->IsLastBucketToFill();
    if (plotFillModel->HasTokenAwardOfType(Award::BUCKET) && fills && !last) {
      MetaPlotFillObjectRefs* refs = MetaPlotFillObjectRefs::Instance();
      Engine::Node* marker = refs != nullptr ? refs->GetBucketCoinSpwanMarker() : nullptr;
      if (marker == nullptr) throw std::out_of_range("No basket coin marker");
      info->ShowAwardText(
          assetManager->References->GetPrefabByName(Constants::PREFAB_BUCKET_AWARD),
          parts::Fill(Constants::BUCKET_AWARD_TEXT, parts::Amount(plotFillModel->currentBucketFullReward)),
          *marker, {this, [this] { CountCrop(); }});
      parts::PlaySound(commonGameObjectRefs, "SFX_Basket_Full");
      info->UpdateBucketStateForItem(kind);
      return;
    }
    if (fills && last) parts::PlaySound(commonGameObjectRefs, "SFX_Basket_Full");
    CountCrop();
    info->UpdateBucketStateForItem(kind);
  });
}

void PlotFillLevelInfoMediator::CountCrop() {
  if (++plotCollectedCount != plotFillModel->currentPlotCount) return;
  plotCollectedCount = 0;
  Core::After(0.5, {this, [this] { onTapCompleteSignal->Dispatch(); }});
}

// The tap panel

void PlotFillTapPanelView::Describe(Core::TypeTable<PlotFillTapPanelView>& type) {
  using Self = PlotFillTapPanelView;
  type.Base<VBSceneView>()
      .Field("CollectibleForTapText", &Self::CollectibleForTapText)
      .Field("TapButton", &Self::TapButton)
      .Field("Info_TapToSow", &Self::Info_TapToSow)
      .Field("Info_GetMore", &Self::Info_GetMore)
      .Field("LoadingObj", &Self::LoadingObj);
}

void PlotFillTapPanelView::ToggleTapButton(bool on) {
  if (TapButton) TapButton->SetInteractable(on);
}

void PlotFillTapPanelView::SetCollectibleInfo(std::int32_t count, std::int32_t required) {
  parts::SetText(CollectibleForTapText, std::to_string(count) + "/" + std::to_string(required));
}

void PlotFillTapPanelMediator::Describe(Core::TypeTable<PlotFillTapPanelMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&PlotFillTapPanelMediator::Init);
}

void PlotFillTapPanelMediator::Init(PlotFillTapPanelView& view, MetaPlotFillModel& model, PlayerModel& player,
                                    CollectionsModel& collections, ProcessPlotFillSpinResult& process,
                                    OnLoadNewLevelSignal& load, OnUpdateLevelSignal& update,
                                    OnTapPanelClickedSignal& clicked, OnTapCompleteSignal& tapComplete,
                                    OnTLCCompleteSignal& tlc, StartFarmAnimSignal& start,
                                    PlotFillMoveFailedSignal& failed, MetaGameObjectRefs& metaRefs,
                                    CommonGameObjectRefs* refs) {
  panel = &view;
  plotFillModel = &model;
  playerModel = &player;
  collectionsModel = &collections;
  processResult = &process;
  onLoadNewLevelSignal = &load;
  onUpdateLevelSignal = &update;
  onTapPanelClickedSignal = &clicked;
  onTapCompleteSignal = &tapComplete;
  onTLCCompleteSignal = &tlc;
  startFarmAnimSignal = &start;
  moveFailed = &failed;
  metaGameObjectRefs = &metaRefs;
  commonGameObjectRefs = refs;
}

void PlotFillTapPanelMediator::OnInit() {
  VBSceneMediator::OnInit();
  panel->InitView();
  if (panel->TapButton) panel->TapButton->onClick.Add(this, &PlotFillTapPanelMediator::OnTapPanelClicked);
  panel->ShowTapPanel(false);
  parts::Show(panel->LoadingObj, false);
  using Self = PlotFillTapPanelMediator;
  onLoadNewLevelSignal->AddListener(this, &Self::OnLoadNewLevel);
  onUpdateLevelSignal->AddListener(this, &Self::OnUpdateLevel);
  onTapCompleteSignal->AddListener(this, &Self::OnTapComplete);
  processResult->AddListener(this, &Self::OnProcessResult);
  onTLCCompleteSignal->AddListener(this, &Self::OnTLCComplete);
  moveFailed->AddListener(this, &Self::OnMoveFailed);
}

void PlotFillTapPanelMediator::Cleanup() {
  Guarded(" [PlotFillTapPanelMediator]: Cleanup: Error : ", [&] {
    using Self = PlotFillTapPanelMediator;
    if (panel != nullptr && panel->TapButton) panel->TapButton->onClick.RemoveAll(this);
    if (onLoadNewLevelSignal) onLoadNewLevelSignal->RemoveListener(this, &Self::OnLoadNewLevel);
    if (onUpdateLevelSignal) onUpdateLevelSignal->RemoveListener(this, &Self::OnUpdateLevel);
    if (onTapCompleteSignal) onTapCompleteSignal->RemoveListener(this, &Self::OnTapComplete);
    if (processResult) processResult->RemoveListener(this, &Self::OnProcessResult);
    if (onTLCCompleteSignal) onTLCCompleteSignal->RemoveListener(this, &Self::OnTLCComplete);
    if (moveFailed) moveFailed->RemoveListener(this, &Self::OnMoveFailed);
    CoroutineManager::RemoveManager(COROUTINES_MANAGER_NAME);
  });
  VBSceneMediator::Cleanup();
}

void PlotFillTapPanelMediator::UpdateLevelInfo() {
  panel->SetCollectibleInfo(collectionsModel->GetCollectiblesCount(),
                            plotFillModel->GetCollectiblesRequiredForLevel(plotFillModel->CurrentLevel()));
}

void PlotFillTapPanelMediator::UpdateTapPanelState() {
  const bool enough = collectionsModel->GetCollectiblesCount() >=
                      plotFillModel->GetCollectiblesRequiredForLevel(plotFillModel->CurrentLevel());
  panel->ShowGetMoreText(!enough);
  panel->ShowTapToSow(enough);
  panel->ToggleTapButton(enough);
  parts::Show(panel->LoadingObj, false);
}

void PlotFillTapPanelMediator::ResetTapPanelState() {
  panel->ShowTapToSow(false);
  panel->ToggleTapButton(false);
  panel->ShowGetMoreText(false);
}

void PlotFillTapPanelMediator::OnProcessResult() {
  if (!playerModel->IsUserNewToMetagame()) return;
  ResetTapPanelState();
  panel->ShowTapPanel(true);
}

void PlotFillTapPanelMediator::OnLoadNewLevel() {
  const bool complete = plotFillModel->isMetaGameComplete();
  panel->ShowTapPanel(!complete);
  if (complete) return;
  UpdateLevelInfo();
  if (!playerModel->IsUserNewToMetagame()) UpdateTapPanelState();
}

void PlotFillTapPanelMediator::OnTapPanelClicked() {
  panel->ToggleTapButton(false);
  parts::PlaySound(commonGameObjectRefs, "Click");
  parts::SetSharedButtonsInteractable(metaGameObjectRefs, false);
  onTapPanelClickedSignal->Dispatch(true);
  panel->ShowTapToSow(false);
  parts::Show(panel->LoadingObj, true);
  checkForLoading = true;
  stopLoading = false;
  CoroutineManager::StartCoroutine(COROUTINES_MANAGER_NAME, Loading());
}

void PlotFillTapPanelMediator::OnUpdateLevel() {
  Core::LogWarning("TAP PANEL   ::::   OnUpdateTapResult()");
  UpdateLevelInfo();
  if (playerModel->IsUserNewToMetagame()) UpdateTapPanelState();
  stopLoading = true;
}

// The indicator turns until the sowing's reply has been taken; the farm then plays it.
Core::Routine PlotFillTapPanelMediator::Loading() {
  while (checkForLoading) {
    if (stopLoading) {
      checkForLoading = false;
      parts::Show(panel->LoadingObj, false);
      if (plotFillModel->currentPlotResult) startFarmAnimSignal->Dispatch();
      UpdateLevelInfo();
      co_return;
    }
    if (panel->LoadingObj) {
      Engine::Node& indicator = *panel->LoadingObj;
      indicator.SetLocalAngle(indicator.LocalEuler().z + Core::Time().delta * -200.0f);
    }
    co_await Core::NextFrame();
  }
}

void PlotFillTapPanelMediator::OnTapComplete() {
  if (plotFillModel->isLevelComplete) {
    ResetTapPanelState();
    return;
  }
  UpdateTapPanelState();
}

// A failed or unplayable sowing ends the wait, and the panel offers what the player holds again.
void PlotFillTapPanelMediator::OnMoveFailed() {
  checkForLoading = false;
  stopLoading = false;
  CoroutineManager::StopAllCoroutines(COROUTINES_MANAGER_NAME);
  parts::Show(panel->LoadingObj, false);
  if (plotFillModel->isMetaGameComplete()) return;
  UpdateLevelInfo();
  if (plotFillModel->isLevelComplete) {
    ResetTapPanelState();
    return;
  }
  UpdateTapPanelState();
}

void RegisterViews(Core::TypeRegistry& registry) {
  registry.Add<PlotFillGameView, PlotFillFtuePopupView, PlotFillLevelRewardView, PlotFillFarmView,
               PlotFillLayoutView, PlotFillBucketItemView, PlotFillLevelInfoView, PlotFillTapPanelView>();
}

}  // namespace com::qorgames::videobingo::meta::plotFill
