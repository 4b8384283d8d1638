// Plot fill's screens: the conductor that loads each level and plays each reply, the first-time popups, the
// level reward dialog, the farm with its plots that sow, water, grow and harvest, the level panel with one
// basket per crop kind, and the tap panel that sows.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/animation/skeleton.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/meta/plot_fill/plot_fill.h"
#include "games/video_bingo/views/references.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo::meta::plotFill {

// Declared ahead because PlotFillGameView holds a Ref to the reward dialog, while the class itself
// comes further down, after the popups.
class PlotFillLevelRewardView;

// Carries the scene references that PlotFillGameMediator reaches through its `game` pointer: the
// loading object, the reward dialog and the asset list. It takes no signals or models itself;
// those go to the mediator.
class PlotFillGameView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<PlotFillGameView>& type);
  // The view, then every active scene view below it.
  bool InitView() override;
  // Lends the pointer held in `_assets`. The caller does not own the list and should not keep the
  // pointer beyond the life of this view.
  MetaPlotFillAssetReferences* AssetList() const { return _assets.Get(); }

  Core::Ref<Engine::Node> LevelLoadScreenObject;
  Core::Ref<PlotFillLevelRewardView> RewardDialog;
  Core::Ref<MetaPlotFillAssetReferences> _assets;
};

// Takes both models and the signals that the farm, the level panel and the tap panel also take, so
// those parts can work together without holding pointers to each other. A change to when one of
// these signals is sent therefore has to be checked against the other mediators whose Init takes
// the same signal.
class PlotFillGameMediator final : public VBSceneMediator {
 public:
  // The three mediators here that have Core::Routine members each define this constant with their
  // own full class name, which keeps their names apart. A class copied from one of them needs a
  // new string, or two classes would go by the same name.
  static constexpr char COROUTINES_MANAGER_NAME[] =
      "com.qorgames.videobingo.meta.plotFill.PlotFillGameMediator";
  static void Describe(Core::TypeTable<PlotFillGameMediator>& type);
  // Arguments taken by reference have to exist when the mediator is set up. Only
  // commonGameObjectRefs comes as a pointer, so it is the one that can be null and has to be
  // tested before use.
  void Init(PlotFillGameView& view, MetaPlotFillAssets& assetManager, MetaPlotFillModel& plotFillModel,
            PlayerModel& playerModel, EnableUIInteraction& enableUIInteraction,
            ProcessPlotFillSpinResult& processResult, OnLoadNewLevelSignal& onLoadNewLevelSignal,
            OnUpdateLevelSignal& onUpdateLevelSignal, OnTapCompleteSignal& onTapCompleteSignal,
            PlotFillLevelCompletionSignal& plotFillLevelCompletionSignal, ShowPlotFillFtue& showPlotFillFtue,
            PlotFillFtueClosed& plotFillFtueClosed, ShowDialogSignal& showDialogSignal,
            PlotFillRewardPanelClosed& rewardPanelClosed, ResetPlotFillLevelSignal& resetPlotFillLevelSignal,
            OnTLCCompleteSignal& onTLCCompleteSignal, SetTokenBalanceSignal& setTokenBalanceSignal,
            PlotFillMoveFailedSignal& moveFailed, MetaGameObjectRefs& metaGameObjectRefs,
            CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

  void ProcessSpinResult();
  void OnTapResultComplete();
  void OnEnableUIInteraction(bool enable);
  // Gives -1 as long as no level has been stored, so a caller must not use the result as an index
  // or a key without checking it.
  std::int32_t CurrentLevelID() const { return currentLevelID; }

 private:
  Core::Routine LoadPlotLevel(float delay);
  Core::Routine ProcessPlotFillMetagame();
  void ShowNextFtue();
  void OnFtueClosed();
  // Takes its delay as an argument, as LoadPlotLevel does, so the caller decides how long to wait
  // and the two delays can differ from call to call.
  void ProcessTapResult(float delay);
  void ContinueGamePlay();
  void HandleLevelRewardPanel();
  void OnLevelRewardPanelClosed();
  void OnMoveFailed();
  bool CompletionNotTaken();
  void SetButtons(bool interactable);
  void ShowLoading(bool shown);

  // These plain pointers are borrowed: the mediator neither creates nor frees what they point to.
  // They are null until they have been assigned, so Init has to come before OnInit or a handler
  // uses them.
  PlotFillGameView* game = nullptr;
  MetaPlotFillAssets* assetManager = nullptr;
  MetaPlotFillModel* plotFillModel = nullptr;
  PlayerModel* playerModel = nullptr;
  // The signals are kept as members because removing a listener in Cleanup needs the same signal
  // object that it was added to in OnInit. A new signal needs three matching edits: the Init
  // parameter, the member and the pair of add and remove.
  Core::Ref<EnableUIInteraction> enableUIInteraction;
  Core::Ref<ProcessPlotFillSpinResult> processResult;
  Core::Ref<OnLoadNewLevelSignal> onLoadNewLevelSignal;
  Core::Ref<OnUpdateLevelSignal> onUpdateLevelSignal;
  Core::Ref<OnTapCompleteSignal> onTapCompleteSignal;
  Core::Ref<PlotFillLevelCompletionSignal> plotFillLevelCompletionSignal;
  Core::Ref<ShowPlotFillFtue> showPlotFillFtue;
  Core::Ref<PlotFillFtueClosed> plotFillFtueClosed;
  Core::Ref<ShowDialogSignal> showDialogSignal;
  Core::Ref<PlotFillRewardPanelClosed> rewardPanelClosed;
  Core::Ref<ResetPlotFillLevelSignal> resetPlotFillLevelSignal;
  Core::Ref<OnTLCCompleteSignal> onTLCCompleteSignal;
  Core::Ref<SetTokenBalanceSignal> setTokenBalanceSignal;
  Core::Ref<PlotFillMoveFailedSignal> moveFailed;
  MetaGameObjectRefs* metaGameObjectRefs = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  // Starts at -1 and not 0, so that a level whose id is 0 still differs from having no level yet.
  std::int32_t currentLevelID = -1;
  bool loadNewLevel = false;
  // The level's completion has been posted and its reply has not come; the award that the reward dialog
  // shows.
  bool completionPosted = false;
  // Has the same 64-bit width as the parameter of PlotFillLevelRewardView::SetAwardText, so the
  // amount reaches the dialog without narrowing.
  std::int64_t levelAward = 0;
  // There is one handle for the whole mediator, so it can stand for one pending timer at a time.
  // Assigning a second timer gives up the hold on the first.
  Core::Handle timer;
};

// One first-time popup, which is shown and hidden by switching its own node. It does not derive
// from a dialog view, and its mediator takes no DialogManager, so closing it is a matter of the
// node and the closed signal alone.
class PlotFillFtuePopupView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<PlotFillFtuePopupView>& type);
  void ShowFtuePopUp() { GetNode().SetActive(true); }
  void HideFtuePopUp() { GetNode().SetActive(false); }

  Core::Ref<Engine::Button> okButton;
  // Stays 0 unless it is set, so two popups left at the default would share an id. The mediator's
  // OnShow receives an id of the same type.
  std::int32_t ftueId = 0;
};

// Joins one popup to two signals: a request to show carries an id into OnShow, while OnOk takes no
// argument, so the closed signal is the only link back to the conductor.
class PlotFillFtuePopupMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<PlotFillFtuePopupMediator>& type);
  void Init(PlotFillFtuePopupView& view, ShowPlotFillFtue& showPlotFillFtue,
            PlotFillFtueClosed& plotFillFtueClosed);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnShow(std::int32_t id);
  void OnOk();

  PlotFillFtuePopupView* popup = nullptr;
  Core::Ref<ShowPlotFillFtue> showPlotFillFtue;
  Core::Ref<PlotFillFtueClosed> plotFillFtueClosed;
};

// Adds no state of its own: Describe passes on the base type and SetAwardText forwards to
// SetAward. The separate class gives PlotFillLevelRewardMediator a view type to ask for in Init,
// apart from other dialogs built on the same base.
class PlotFillLevelRewardView final : public LevelRewardDialogView {
 public:
  static void Describe(Core::TypeTable<PlotFillLevelRewardView>& type) { type.Base<LevelRewardDialogView>(); }
  void SetAwardText(std::int64_t award) { SetAward(award); }
};

class PlotFillLevelRewardMediator final : public LevelRewardDialogMediator {
 public:
  static void Describe(Core::TypeTable<PlotFillLevelRewardMediator>& type);
  void Init(PlotFillLevelRewardView& view, PlotFillRewardPanelClosed& rewardPanelClosed,
            DialogManager* dialogManager) {
    // The text names this class, so that an error logged during cleanup can be told from one in
    // another mediator built on the same base. It has to be changed along with the class name.
    Keep(view, rewardPanelClosed, dialogManager, "[PlotFillLevelRewardMediator]: Cleanup: Error : ");
  }
};

// The farm

CORE_ENUM(FarmAnimSequence, None = 0, Harvest = 1, Watering = 2, CropGrow = 3, BasketFull = 4);

// A plot is driven through its view: StartFarmAnim and ShowPlotAward only send on signals that the
// view owns, and PlotFillFarmMediator has handlers with matching parameters. The layout can thus
// start a step or an award while knowing just the view, and nothing moves unless a listener has
// been added first.
class PlotFillFarmView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<PlotFillFarmView>& type);
  void InitItem(E_META_ITEM_TYPE kind);
  void SetCropImage();
  void StartFarmAnim(FarmAnimSequence step) { FarmAnimSignal->Dispatch(step); }
  void ShowPlotAward() { PlotAwardSignal->Dispatch(); }
  void ShowSeed(bool show) { parts::Show(seedsImage, show); }
  void ShowBasketImage(bool show);
  void ShowGlowImage(bool show) { parts::Show(glowImage, show); }
  // The callback is the way to learn that the text has finished, because the method returns
  // nothing. What the callback captures has to live until then. ShowObjectFlyAnimation works on
  // the same terms and takes a target node as well.
  void ShowAwardText(const Engine::Template& prefab, const std::string& text, CoinAnimCallback callback);
  void ShowObjectFlyAnimation(const Engine::Template& prefab, Engine::Node& target,
                              CoinAnimCallback callback);
  void ResetItem() {}
  void Cleanup() override;

  std::int32_t PlotID = 0;
  Core::Ref<Engine::Skeleton> harvestAnim;
  Core::Ref<Engine::Skeleton> wateringAnim;
  Core::Ref<Engine::Skeleton> cropGrowAnim;
  Core::Ref<Engine::Node> seedsImage;
  Core::Ref<Engine::Node> glowImage;
  Core::Ref<Engine::Image> basketCrop;

  // A plot counts as ITEM1 until another kind is set, so this value alone cannot tell an untouched
  // plot from one that really grows ITEM1.
  E_META_ITEM_TYPE ItemType = E_META_ITEM_TYPE::ITEM1;
  // Null at first. The view has no Init that would inject it, so it has to be assigned before code
  // that needs the assets runs.
  MetaPlotFillAssets* assetManager = nullptr;
  FarmAnimSequence farmAnimSequence = FarmAnimSequence::None;
  Core::Ref<Engine::Skeleton> skeletonAnimation;
  // Made together with the view, so a mediator can add its listener without waiting for InitView.
  // Each plot has its own signal, which means that a step sent to one plot does not reach the
  // others.
  Core::Own<injection::Signal<FarmAnimSequence>> FarmAnimSignal =
      Core::Make<injection::Signal<FarmAnimSequence>>();
  Core::Own<injection::Signal<>> PlotAwardSignal = Core::Make<injection::Signal<>>();
};

// Plays the steps for a single plot. It takes FarmAnimCompleteSignal, which the layout mediator
// takes too, so the plots report their end over one shared signal and the layout has to count the
// reports.
class PlotFillFarmMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<PlotFillFarmMediator>& type);
  void Init(PlotFillFarmView& view, MetaPlotFillAssets& assetManager,
            UpdatePlotBucketInfoSignal& updatePlotBucketInfoSignal,
            FarmAnimCompleteSignal& farmAnimCompleteSignal, MetaPlotFillModel& metaPlotFillModel,
            CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;
  // The crop animation of the growing step.
  static std::string CropAnimationOf(E_META_ITEM_TYPE kind);

 private:
  void StartFarmAnimSequence(FarmAnimSequence step);
  // Looping and the completion call are separate flags. A step that the sequence has to wait for
  // must ask for the callback, or OnAnimDoneCallback has nothing to tell it that the step is over.
  void PlayAnim(Engine::Skeleton* animation, const std::string& name, bool loop, bool withCallback);
  void OnAnimDoneCallback();
  void ShowPlotAward();

  PlotFillFarmView* plot = nullptr;
  MetaPlotFillAssets* assetManager = nullptr;
  Core::Ref<UpdatePlotBucketInfoSignal> updatePlotBucketInfoSignal;
  Core::Ref<FarmAnimCompleteSignal> farmAnimCompleteSignal;
  MetaPlotFillModel* metaPlotFillModel = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  Core::Handle animDone;
};

// Keeps the plots in a vector and the progress of the shared animation step beside them. The
// mediator reads and drives this state, so both classes have to agree on when the count starts
// again.
class PlotFillLayoutView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<PlotFillLayoutView>& type);
  bool InitView() override;
  void InitItemViews();
  // Throws std::out_of_range beyond the plots.
  PlotFillFarmView& operator[](std::int32_t index) const;
  void Cleanup() override;

  // The place in this vector is the index that operator[] takes. With five plots the valid indexes
  // are 0 to 4, and both -1 and 5 throw.
  std::vector<Core::Ref<PlotFillFarmView>> PlotViews;
  FarmAnimSequence farmAnimSequence = FarmAnimSequence::None;
  // Counts the farm animations that have ended, to be held against PLOT_COUNT: after four of five
  // the awards still wait, and the fifth lets them start. It has to be back at 0 before the next
  // round, or that round would reach the limit too early.
  std::int32_t plotAnimationCompleteCount = 0;
};

// Turns a level load or a tap reply into work on all plots, with the farm animations and the
// awards as two separate routines. The awards depend on the completion reports of the plots, so a
// plot that never reports would hold them back.
class PlotFillLayoutMediator final : public VBSceneMediator {
 public:
  static constexpr char COROUTINES_MANAGER_NAME[] =
      "com.qorgames.videobingo.meta.plotFill.PlotFillLayoutMediator";
  // The farm's plots; the awards follow once this many farm animations have ended.
  static constexpr std::int32_t PLOT_COUNT = 5;
  static void Describe(Core::TypeTable<PlotFillLayoutMediator>& type);
  void Init(PlotFillLayoutView& view, MetaPlotFillAssets& assetManager, MetaPlotFillModel& plotFillModel,
            OnLoadNewLevelSignal& onLoadNewLevelSignal, OnUpdateLevelSignal& onUpdateLevelSignal,
            StartFarmAnimSignal& startFarmAnimSignal, FarmAnimCompleteSignal& farmAnimCompleteSignal);
  void OnInit() override;
  void Cleanup() override;

 private:
  // A new level only sets up the plot views again. This handler starts no farm routine itself,
  // unlike a tap reply, which has its own handler.
  void OnLoadLevel() { layout->InitItemViews(); }
  void OnUpdateTapResult();
  void SetLayoutTypes();
  void FarmAnimationForPlots();
  void OnFarmAnimationComplete();
  Core::Routine FarmAnimations();
  Core::Routine PlotAwards();

  PlotFillLayoutView* layout = nullptr;
  MetaPlotFillAssets* assetManager = nullptr;
  MetaPlotFillModel* plotFillModel = nullptr;
  Core::Ref<OnLoadNewLevelSignal> onLoadNewLevelSignal;
  Core::Ref<OnUpdateLevelSignal> onUpdateLevelSignal;
  Core::Ref<StartFarmAnimSignal> startFarmAnimSignal;
  Core::Ref<FarmAnimCompleteSignal> farmAnimCompleteSignal;
};

// The baskets and the tap panel

class PlotFillBucketItemView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<PlotFillBucketItemView>& type);
  bool InitView() override;
  void ShowBucket(bool show) { GetNode().SetActive(show); }
  void InitItemData(E_META_ITEM_TYPE kind);
  void SetItemSprite(const Engine::Sprite& sprite);
  // Takes the collected and the required number together, since the text and the full state both
  // depend on how the two compare.
  void SetItemCollectionInfo(std::int32_t count, std::int32_t required);
  void Cleanup() override;

  Core::Ref<Engine::Image> ItemImage;
  Core::Ref<Engine::Label> ItemCollectedText;
  Core::Ref<Engine::Node> CheckmarkImage;
  E_META_ITEM_TYPE TileType = E_META_ITEM_TYPE::ITEM1;
  // Kept beside the count because the count alone does not say whether the basket is full: 3
  // collected is full when 3 are required, but not when 5 are.
  bool IsBucketFull = false;
  std::int32_t cropCollected = 0;
  Core::Own<injection::Signal<BucketData>> UpdateBucketItemSignal =
      Core::Make<injection::Signal<BucketData>>();
};

class PlotFillBucketItemMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<PlotFillBucketItemMediator>& type);
  void Init(PlotFillBucketItemView& view, MetaPlotFillModel& metaPlotFillModel);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnUpdate(BucketData data);

  PlotFillBucketItemView* bucket = nullptr;
  MetaPlotFillModel* metaPlotFillModel = nullptr;
};

// Finds baskets in two ways: bucketItemViews holds them by place, ItemViews by crop kind. Code
// that has a kind in hand should use operator[] and test the result, because a level need not have
// a basket for each kind.
class PlotFillLevelInfoView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<PlotFillLevelInfoView>& type);
  void ShowLevelInfo(bool show) { GetNode().SetActive(show); }
  void SetLevelInfo(const std::string& levelName, std::int64_t award);
  void LoadLevelBuckets();
  void UpdateAllBucketState();
  void UpdateBucketStateForItem(E_META_ITEM_TYPE kind);
  bool CanShowBucketAward(E_META_ITEM_TYPE kind) const;
  void ShowAwardText(const Engine::Template& prefab, const std::string& text, Engine::Node& parent,
                     CoinAnimCallback callback);
  void ResetData();
  // None for a kind without a basket in the level.
  PlotFillBucketItemView* operator[](E_META_ITEM_TYPE kind) const;
  void Cleanup() override;

  Core::Ref<Engine::Label> TokenAwardText;
  std::vector<Core::Ref<PlotFillBucketItemView>> bucketItemViews;
  // Optional, so that having no state yet differs from a state map that is present but empty. It
  // has to be tested before it is read.
  std::optional<BucketStateMap> BucketState;
  // A map has one entry per key, so two baskets of the same kind cannot both be found here.
  std::map<E_META_ITEM_TYPE, Core::Ref<PlotFillBucketItemView>> ItemViews;
  MetaPlotFillAssets* assetManager = nullptr;
  MetaPlotFillModel* plotFillModel = nullptr;
};

class PlotFillLevelInfoMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<PlotFillLevelInfoMediator>& type);
  void Init(PlotFillLevelInfoView& view, MetaPlotFillModel& plotFillModel, PlayerModel& playerModel,
            MetaPlotFillAssets& assetManager, ProcessPlotFillSpinResult& processResult,
            OnLoadNewLevelSignal& onLoadNewLevelSignal, OnUpdateLevelSignal& onUpdateLevelSignal,
            UpdatePlotBucketInfoSignal& updatePlotBucketInfoSignal, OnTapCompleteSignal& onTapCompleteSignal,
            ResetPlotFillLevelSignal& resetPlotFillLevelSignal, OnTLCCompleteSignal& onTLCCompleteSignal,
            CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;
  std::int32_t PlotCollectedCount() const { return plotCollectedCount; }

 private:
  void OnProcessResult();
  void OnLoadNewLevel();
  void OnUpdateLevel();
  void OnReset() { info->ResetData(); }
  // Hides the level panel. PlotFillTapPanelMediator has a handler of the same name that hides the
  // tap panel, so a change to one probably belongs in the other too.
  void OnTLCComplete() { info->ShowLevelInfo(false); }
  void OnUpdatePlotBucketInfo(E_META_ITEM_TYPE kind);
  void CountCrop();

  PlotFillLevelInfoView* info = nullptr;
  MetaPlotFillModel* plotFillModel = nullptr;
  PlayerModel* playerModel = nullptr;
  MetaPlotFillAssets* assetManager = nullptr;
  Core::Ref<ProcessPlotFillSpinResult> processResult;
  Core::Ref<OnLoadNewLevelSignal> onLoadNewLevelSignal;
  Core::Ref<OnUpdateLevelSignal> onUpdateLevelSignal;
  Core::Ref<UpdatePlotBucketInfoSignal> updatePlotBucketInfoSignal;
  Core::Ref<OnTapCompleteSignal> onTapCompleteSignal;
  Core::Ref<ResetPlotFillLevelSignal> resetPlotFillLevelSignal;
  Core::Ref<OnTLCCompleteSignal> onTLCCompleteSignal;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  // A single number across all kinds, as CountCrop takes no kind. The collected count of one crop
  // is kept in its basket view.
  std::int32_t plotCollectedCount = 0;
};

class PlotFillTapPanelView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<PlotFillTapPanelView>& type);
  void ShowTapPanel(bool show) { GetNode().SetActive(show); }
  void ToggleTapButton(bool on);
  // The two hints are switched independently and neither call hides the other, so a caller that
  // changes from one to the other has to make both calls.
  void ShowTapToSow(bool show) { parts::Show(Info_TapToSow, show); }
  void ShowGetMoreText(bool show) { parts::Show(Info_GetMore, show); }
  void SetCollectibleInfo(std::int32_t count, std::int32_t required);

  Core::Ref<Engine::Label> CollectibleForTapText;
  Core::Ref<Engine::Button> TapButton;
  Core::Ref<Engine::Node> Info_TapToSow;
  Core::Ref<Engine::Node> Info_GetMore;
  Core::Ref<Engine::Node> LoadingObj;
};

// Sends the tap and follows its outcome. Besides the reply it takes PlotFillMoveFailedSignal,
// because a move that fails brings no result that could bring the panel out of its waiting state.
class PlotFillTapPanelMediator final : public VBSceneMediator {
 public:
  static constexpr char COROUTINES_MANAGER_NAME[] =
      "com.qorgames.videobingo.meta.plotFill.PlotFillTapPanelMediator";
  static void Describe(Core::TypeTable<PlotFillTapPanelMediator>& type);
  void Init(PlotFillTapPanelView& view, MetaPlotFillModel& plotFillModel, PlayerModel& playerModel,
            CollectionsModel& collectionsModel, ProcessPlotFillSpinResult& processResult,
            OnLoadNewLevelSignal& onLoadNewLevelSignal, OnUpdateLevelSignal& onUpdateLevelSignal,
            OnTapPanelClickedSignal& onTapPanelClickedSignal, OnTapCompleteSignal& onTapCompleteSignal,
            OnTLCCompleteSignal& onTLCCompleteSignal, StartFarmAnimSignal& startFarmAnimSignal,
            PlotFillMoveFailedSignal& moveFailed, MetaGameObjectRefs& metaGameObjectRefs,
            CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;
  // Public, unlike the other handlers of this class, so a tap can also be started from outside the
  // mediator.
  void OnTapPanelClicked();
  bool CheckForLoading() const { return checkForLoading; }

 private:
  void UpdateLevelInfo();
  void UpdateTapPanelState();
  void ResetTapPanelState();
  void OnProcessResult();
  void OnLoadNewLevel();
  void OnUpdateLevel();
  void OnTapComplete();
  void OnTLCComplete() { panel->ShowTapPanel(false); }
  void OnMoveFailed();
  Core::Routine Loading();

  PlotFillTapPanelView* panel = nullptr;
  MetaPlotFillModel* plotFillModel = nullptr;
  PlayerModel* playerModel = nullptr;
  CollectionsModel* collectionsModel = nullptr;
  Core::Ref<ProcessPlotFillSpinResult> processResult;
  Core::Ref<OnLoadNewLevelSignal> onLoadNewLevelSignal;
  Core::Ref<OnUpdateLevelSignal> onUpdateLevelSignal;
  Core::Ref<OnTapPanelClickedSignal> onTapPanelClickedSignal;
  Core::Ref<OnTapCompleteSignal> onTapCompleteSignal;
  Core::Ref<OnTLCCompleteSignal> onTLCCompleteSignal;
  Core::Ref<StartFarmAnimSignal> startFarmAnimSignal;
  Core::Ref<PlotFillMoveFailedSignal> moveFailed;
  MetaGameObjectRefs* metaGameObjectRefs = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  // Two flags and not one: checkForLoading can be read from outside through CheckForLoading, while
  // stopLoading stays private to the mediator and its Loading routine.
  bool checkForLoading = false;
  bool stopLoading = false;
};

void RegisterViews(Core::TypeRegistry& registry);

}  // namespace com::qorgames::videobingo::meta::plotFill
