// The saga map's screens: the map of three screens that wipes or scrolls between them with its foreground,
// the character that walks onto a finished node or flies over a finished sub-node dropping gifts, the node
// tooltip and information panel; the node views with their state animations and completion, and the sub-node
// views with theirs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/animation/skeleton.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/meta/node_map.h"
#include "games/video_bingo/meta/path_finder/views.h"
#include "games/video_bingo/meta/saga/saga.h"

namespace com::qorgames::videobingo {
// Forward declarations are enough here, since this header uses both classes only by pointer and
// reference. A source file that calls their methods has to include the full definitions.
class CollectionsModel;
class GameModel;
}  // namespace com::qorgames::videobingo

namespace com::qorgames::videobingo::meta::hiddenobject {

CORE_ENUM(MAP_ALIGNMENT, None = 0, HORIZONTAL = 1, VERTICAL = 2);
// None is a third value beside No and Yes, and it is what MetaSagaMapView::canPan starts with.
// Testing for "not Yes" is therefore not the same as testing for No.
CORE_ENUM(CanPan, None = 0, No = 1, Yes = 2);

// One entry of MetaSagaNodeView::MainNodeAnimState, tying a progression status to an animation
// name. A default entry stands for LOCKED with an empty name and no loop, so a forgotten State
// reads as LOCKED and not as unset.
struct SagaAnimStateInfo {
  static void Describe(Core::TypeTable<SagaAnimStateInfo>& type);
  ENUM_NODE_PROGRESSION_STATUS State = ENUM_NODE_PROGRESSION_STATUS::LOCKED;
  std::string animName;
  bool isLoop = false;
  bool canShowParticleEffect = false;
};

// Needed ahead of its definition because the node view below holds references to its sub-node
// views.
class MetaSagaSubNodeView;

// The view of a main node, which also holds the views of its sub-nodes. Its model and reference
// pointers are borrowed and stay null until SagaNodeMediatorBase::Hand assigns them, so nothing
// may count on them before the mediator's OnInit.
class MetaSagaNodeView final : public NodeSceneView {
 public:
  // Differs from the sub-node view's name, so that a routine manager looked up or removed by one
  // name is not the other class's.
  static constexpr char ROUTINES[] = "com.qorgames.videobingo.meta.hiddenobject.MetaSagaNodeView";

  static void Describe(Core::TypeTable<MetaSagaNodeView>& type);
  bool InitView() override;
  void UpdateCurrentNodeStatus(ENUM_NODE_PROGRESSION_STATUS status);
  void UpdateCurrentSubNodeStatus();
  // Overrides the base's plain status update. UpdateCurrentNodeStatus and
  // UpdateCurrentSubNodeStatus are separate calls, not overloads of it, so pick the one meant when
  // reporting progress.
  void UpdateStatus(ENUM_NODE_PROGRESSION_STATUS status) override;
  void SetImageState(ENUM_NODE_PROGRESSION_STATUS status) override;
  void DisplayStateChange(ENUM_NODE_PROGRESSION_STATUS status);
  void ShowMainNodeAnim(ENUM_NODE_PROGRESSION_STATUS status, std::int32_t animID);
  // The sub-node view of an id; null for an id that the node has no view for.
  MetaSagaSubNodeView* SubNode(std::int32_t id) const;
  bool IsCurrentNode() const;
  void Cleanup() override;

  bool UseStateAnimation = true;
  Core::Ref<Engine::Skeleton> MainNodeStateAnim;
  std::vector<SagaAnimStateInfo> MainNodeAnimState;
  bool PlayAnimAfterSubNodeProgress = false;
  std::vector<Core::Ref<Engine::Node>> particleEffects;
  std::vector<Core::Ref<Engine::Node>> particleMarkers;
  std::vector<float> spawnParticlesTime;
  Core::Ref<Engine::Node> NPCMarker;
  Core::Ref<Engine::Label> TxtTokenReward;
  Core::Ref<Engine::Label> levelTxt;
  Core::Ref<Engine::Node> InProgressMarker;
  // Held by reference and not owned as values. Look a view up by id with SubNode and test the
  // result, as the position in this list need not equal the id.
  std::vector<Core::Ref<MetaSagaSubNodeView>> subNodes;
  bool ShowOnlyActiveSubnodes = true;
  bool canPlayNodeCompleteAudio = false;
  bool canPlayNodeUnlockedAudio = false;
  Core::Ref<Engine::Node> rewardMarker;
  bool canShowTokenAward = false;
  std::string nodeCompleteSound;
  float markerAnimWaitTime = 0;
  float playCompletedStateAnimWaitTime = 0;
  float changeStateWaitTime = 0;
  bool canShowAccumulatedReward = false;

  // Borrowed pointers, assigned together in Hand. The view neither creates nor frees what they
  // point to.
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  INodeProgressionModel* progressionModel = nullptr;
  MetaSagaModel* sagaModel = nullptr;
  MetaSagaAssetReferences* assetReferences = nullptr;
  MetaGameObjectRefs* metaGameObjectRefs = nullptr;
  Core::Ref<Engine::Skeleton> markerAnim;
  bool isStateChanged = false;
  bool updateCurNodeProgress = false;
  // The view owns its signals and creates them with itself, so the mediator can attach listeners
  // before anything is dispatched. The mediator relays this one to the shared
  // PlaySagaNPCAnimationSignal.
  Core::Own<injection::Signal<E_NPC_AnimState>> playNPCAnimSignal =
      Core::Make<injection::Signal<E_NPC_AnimState>>();
  Core::Own<injection::Signal<>> levelCompleteSignal = Core::Make<injection::Signal<>>();
  // False switches interaction off, true switches it on; the mediator passes the value through
  // unchanged.
  Core::Own<injection::Signal<bool>> enableInteractionSignal = Core::Make<injection::Signal<bool>>();

 private:
  void UpdateLockedView();
  void UpdateUnlockedView();
  void UpdateCompletedView(ENUM_NODE_PROGRESSION_STATUS status);
  void UpdateSubNodeStatus();
  void StartNodeUnlock();
  void ShowMarkerAnim(bool show);
  void UpdateNodeReward();
  void SpawnParticle(std::size_t index);
  Core::Routine NodeCompletion();
  Core::Routine Particles();
};

// The view of a sub-node. The first block of public fields is configuration, listed in Describe;
// the second is run-time state, filled in by the mediator and by the view. The completion routine
// reads both, so the mediator has to hand over its pieces before an open status is reported.
class MetaSagaSubNodeView final : public NodeSceneView {
 public:
  // One name for the whole class: every sub-node view starts its routines under it, and Cleanup
  // removes the manager of that name, not the routines of a single view.
  static constexpr char ROUTINES[] = "com.qorgames.videobingo.meta.hiddenobject.MetaSagaSubNodeView";

  static void Describe(Core::TypeTable<MetaSagaSubNodeView>& type);
  bool InitView() override;
  // Changes visibility only. A hidden sub-node keeps its last status and can still be updated.
  void ShowSubNode(bool show) { GetNode().SetActive(show); }
  // Use this to report progress. It alone lets an open status start the completion, and with
  // COMPLETED it raises subLevelCompleteSignal even when no routine has run.
  void UpdateCurrentSubNodeStatus(ENUM_NODE_PROGRESSION_STATUS status);
  // Redraws for a status and remembers it. Called directly with an open status on the current
  // sub-node, it changes no image and starts nothing.
  void UpdateStatus(ENUM_NODE_PROGRESSION_STATUS status) override;
  void SetImageState(ENUM_NODE_PROGRESSION_STATUS status) override;
  // Sets visibility and status for a sub-node anywhere on the map. The status passed in is used
  // only when this sub-node's node is the current one; for other nodes it is worked out from the
  // progression model.
  void ChangeSubNodeState(bool showOnlyActive, ENUM_NODE_PROGRESSION_STATUS status);
  void Cleanup() override;

  // Numbered from 1 as far as the flight delay goes, which is 4 + 0.5 * (id - 1) seconds. It is
  // also what IsCurrentSubNode compares with the current sub-level's id.
  std::int32_t SubNodeID = 0;
  // Shows "held/required" and is rewritten only when an open image is set, so it keeps its last
  // text after completion.
  Core::Ref<Engine::Label> TxtCollectibles;
  Core::Ref<Engine::Skeleton> subNodeStateAnim;
  // Played once on subNodeStateAnim when canShowAnimation is set; a name the skeleton does not
  // have is ignored.
  std::string animName;
  bool canShowAnimation = false;
  std::vector<Core::Ref<Engine::Node>> particleEffects;
  std::vector<Core::Ref<Engine::Node>> particleMarkers;
  // Seconds to wait before each spawn, counted from the one before. Entry i uses
  // particleMarkers[i], and every effect in particleEffects is copied there, so two effects and
  // three usable markers give six copies.
  std::vector<float> spawnParticlesTime;
  // Takes effect only together with canShowAnimation, because the spawns are nested in that step.
  // Their waits then hold back the award and everything after it.
  bool canShowParticleEffect = false;
  // InitView looks for a skeleton under this node and keeps it in markerAnim; assigning another
  // marker later does not renew that.
  Core::Ref<Engine::Node> InProgressMarker;
  // The place the award text rises from. Without it the reward sound still plays but no text
  // appears.
  Core::Ref<Engine::Node> rewardMarker;
  bool canShowTokenAward = false;
  // Plays the flash and photo frame and adds 1.65 seconds to the completion. It also suppresses
  // the marker's pop-out, though the one-second wait for it remains when there is a skeleton.
  bool canShowCameraAnimation = false;
  Core::Ref<Engine::Image> cameraFlash;
  // Optional, like cameraFlash: each is animated on its own, and the completion waits the same
  // time if either is absent.
  Core::Ref<Engine::Image> photoFrame;
  // Has an effect only when completeState is set as well.
  bool canShowTranstion = false;
  Core::Ref<Engine::Image> completeState;
  Core::Ref<Engine::Node> inprogessObject;
  // Hides inprogessObject after the marker step and before the completed picture fades in.
  bool hideInProgressObject = false;
  bool canPlaySubNodeCompleteAudio = false;
  bool canPlaySubNodeLockedAudio = false;
  // Seconds between telling the main node to animate and reporting this sub-node as completed. A
  // longer wait gives the node's animation more time before the completion listeners run.
  float changeStateWaitTime = 0;
  // Seconds the marker stays up before it pops out. Not used when the character flies to the
  // sub-node, where the wait is a fixed six seconds.
  float markerAnimWaitTime = 0;

  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  INodeProgressionModel* progressionModel = nullptr;
  MetaSagaModel* sagaModel = nullptr;
  CollectionsModel* collectionsModel = nullptr;
  MetaSagaAssetReferences* assetReferences = nullptr;
  MetaGameObjectRefs* metaGameObjectRefs = nullptr;
  Core::Ref<Engine::Skeleton> markerAnim;
  // A one-time pass from the end of SubNodeCompletion to UpdateCompletedView, which clears it. It
  // separates a completion that has just happened from a redraw of an old one.
  bool isStateChanged = false;
  // True only while UpdateCurrentSubNodeStatus is inside UpdateStatus, and cleared earlier if the
  // completion starts.
  bool updateCurSubNodeProgress = false;
  Core::Own<injection::Signal<bool>> enableInteractionSignal = Core::Make<injection::Signal<bool>>();
  // Raised after the status has been stored, so a listener that reads the view finds it completed.
  Core::Own<injection::Signal<>> subLevelCompleteSignal = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<E_NPC_AnimState>> playNPCAnimSignal =
      Core::Make<injection::Signal<E_NPC_AnimState>>();
  // Carries the current node's status as the progression model gives it near the end of the
  // sequence, or LOCKED without a model. It goes out before the sub-node's own completion signal.
  Core::Own<injection::Signal<ENUM_NODE_PROGRESSION_STATUS>> showMainNodeAnimSignal =
      Core::Make<injection::Signal<ENUM_NODE_PROGRESSION_STATUS>>();

 private:
  bool IsOnCurrentNode() const;
  bool IsCurrentSubNode() const;
  void UpdateLockedView();
  void UpdateUnlockedView();
  void UpdateCompletedView(ENUM_NODE_PROGRESSION_STATUS status);
  void UpdateSubNodeInfo();
  void ShowMarkerAnim(bool show);
  void ShowCameraEffect();
  void PlaySubNodeAnim(const std::string& name, bool loop);
  void ShowSubNodeReward();
  void SpawnParticle(std::size_t index);
  // A member coroutine works through this view's own pointer across its waits, so the view has to
  // stay alive until the routine ends or is removed.
  Core::Routine SubNodeCompletion();
};

// What the mediators of a node and of a sub-node share: the pieces they hand their view, and the view's
// character and interaction signals, which they pass on to the map's.
template <class View>
class SagaNodeMediatorBase : public NodeSceneViewMediator {
 protected:
  // First of two steps: it only stores the pieces, and the view gets most of them later in Hand.
  // What comes by reference has to be present, while the two reference holders come as pointers
  // and may be null. Nothing is owned as a value, so the models have to outlive the mediator.
  void Keep(View& view, MetaSagaModel& newSagaModel, INodeProgressionModel& newProgression,
            PlaySagaNPCAnimationSignal& newPlayNPC, ShowSagaMainNodeAnimSignal& newShowMainNodeAnim,
            SagaLevelCompletionSignal& newLevelCompletion, EnableUIInteraction& newEnableUI,
            MetaSagaAssetReferences& newAssets, MetaGameObjectRefs* newMetaRefs,
            CommonGameObjectRefs* newCommonRefs) {
    NodeSceneViewMediator::Init(view, newCommonRefs);
    node = &view;
    sagaModel = &newSagaModel;
    progression = &newProgression;
    playNPC = &newPlayNPC;
    showMainNodeAnim = &newShowMainNodeAnim;
    levelCompletion = &newLevelCompletion;
    enableUI = &newEnableUI;
    assets = &newAssets;
    metaGameObjectRefs = newMetaRefs;
    commonGameObjectRefs = newCommonRefs;
  }

  // Hands the view its pieces and listens to its character and interaction signals.
  void Hand() {
    NodeSceneViewMediator::OnInit();
    node->commonGameObjectRefs = commonGameObjectRefs;
    node->progressionModel = progression;
    node->sagaModel = sagaModel;
    node->assetReferences = assets;
    node->metaGameObjectRefs = metaGameObjectRefs;
    // Attached after the pieces are in place, so that a signal raised from here on finds the view
    // fully equipped.
    node->playNPCAnimSignal->AddListener(this, &SagaNodeMediatorBase::OnPlayNPC);
    node->enableInteractionSignal->AddListener(this, &SagaNodeMediatorBase::OnEnableInteraction);
  }

  void StopListening() {
    // The node is null if Init never ran, and then there is nothing to detach. Each removal has to
    // name the same object and method as in Hand, so a listener added there needs its counterpart
    // here.
    if (node == nullptr) return;
    node->playNPCAnimSignal->RemoveListener(this, &SagaNodeMediatorBase::OnPlayNPC);
    node->enableInteractionSignal->RemoveListener(this, &SagaNodeMediatorBase::OnEnableInteraction);
  }

  // Null until Keep runs, which is why a cleanup has to test it before using the view's signals.
  View* node = nullptr;
  MetaSagaModel* sagaModel = nullptr;
  INodeProgressionModel* progression = nullptr;
  // The shared signals are held through Core::Ref and tested before each dispatch, unlike the
  // view's own signals, which exist as long as the view does.
  Core::Ref<PlaySagaNPCAnimationSignal> playNPC;
  Core::Ref<ShowSagaMainNodeAnimSignal> showMainNodeAnim;
  Core::Ref<SagaLevelCompletionSignal> levelCompletion;
  Core::Ref<EnableUIInteraction> enableUI;
  MetaSagaAssetReferences* assets = nullptr;
  MetaGameObjectRefs* metaGameObjectRefs = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;

 private:
  void OnPlayNPC(E_NPC_AnimState state) {
    if (playNPC) playNPC->Dispatch(state);
  }
  void OnEnableInteraction(bool enable) {
    if (enableUI) enableUI->Dispatch(enable);
  }
};

// The mediator of a main node. Beyond what the base keeps, it takes a MetaSagaTLCCompleteSignal,
// where the sub-node mediator takes the collections model.
class MetaSagaNodeMediator final : public SagaNodeMediatorBase<MetaSagaNodeView> {
 public:
  static void Describe(Core::TypeTable<MetaSagaNodeMediator>& type);
  void Init(MetaSagaNodeView& view, MetaSagaModel& sagaModel, INodeProgressionModel& progressionModel,
            PlaySagaNPCAnimationSignal& playNPCAnimationSignal,
            ShowSagaMainNodeAnimSignal& showSagaMainNodeAnimSignal,
            SagaLevelCompletionSignal& metaNodeCompleteSignal, EnableUIInteraction& enableUIInteraction,
            MetaSagaTLCCompleteSignal& metaSagaTLCCompleteSignal, MetaSagaAssetReferences& assetReferences,
            MetaGameObjectRefs* metaGameObjectRefs, CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

 private:
  void NotifyLevelComplete();
  void ShowMainNodeAnim(ENUM_NODE_PROGRESSION_STATUS status);
  Core::Routine ReportAfter(double seconds);

  Core::Ref<MetaSagaTLCCompleteSignal> tlcComplete;
};

// The mediator of a sub-node. It adds the collections model, which the view needs for its counter,
// and listens to two more of the view's signals than the base does. Those two have to be detached
// in Cleanup as well, since StopListening knows only the base's pair.
class MetaSagaSubNodeMediator final : public SagaNodeMediatorBase<MetaSagaSubNodeView> {
 public:
  static void Describe(Core::TypeTable<MetaSagaSubNodeMediator>& type);
  void Init(MetaSagaSubNodeView& view, MetaSagaModel& sagaModel, INodeProgressionModel& progressionModel,
            PlaySagaNPCAnimationSignal& playNPCAnimationSignal,
            ShowSagaMainNodeAnimSignal& showSagaMainNodeAnimSignal,
            SagaLevelCompletionSignal& metaNodeCompleteSignal, EnableUIInteraction& enableUIInteraction,
            CollectionsModel& collectionModel, MetaSagaAssetReferences& assetReferences,
            MetaGameObjectRefs* metaGameObjectRefs, CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnShowMainNodeAnim(ENUM_NODE_PROGRESSION_STATUS status);
  // Passes false to the shared completion signal, whose value the view's own signal does not
  // carry.
  void OnSubLevelComplete();

  // Stored by Init and given to the view in OnInit, after Hand. Until then the view counts zero
  // collectibles.
  CollectionsModel* collections = nullptr;
};

class MetaSagaMapView final : public ReachedScreensMapView {
 public:
  static void Describe(Core::TypeTable<MetaSagaMapView>& type);
  bool InitView() override;
  // Wipes or scrolls to the screen; ignored while a change runs.
  void MoveToScreen(std::int32_t screenIndex) override;
  // The first screen whose highest node reaches the node; 0 when none does.
  std::int32_t GetScreenNumber(std::int32_t node) const;
  MetaSagaNodeView* NodeView(std::int32_t id) const;
  void Cleanup() override;

  Core::Ref<Engine::ScrollView> MapScrollRect;
  MAP_ALIGNMENT MapScrollAlignment = MAP_ALIGNMENT::None;
  // The map's default duration is 1.5 and the foreground's is 1.3, so the two are set separately
  // and do not match unless configured to.
  float MapScrollDuration = 1.5f;
  std::vector<float> MapScrollPos;
  Engine::Ease MapScreenEaseType = Engine::Ease::Linear;
  Core::Ref<Engine::ScrollView> ForeGroundScrollRect;
  std::vector<Core::Ref<Engine::Node>> ForeGroundScreens;
  float ForegroundScrollDuration = 1.3f;
  std::vector<float> ForeGroundScrollPos;
  Engine::Ease ForeGroundScreenEaseType = Engine::Ease::Linear;
  Core::Ref<Engine::Skeleton> NPCAnim;
  // Kept apart from the model's value of the same name: the sub-node completion reads
  // MetaSagaModel::NPCAnimType, so a change here reaches it only once the model has it.
  SAGA_NPC_ANIM_TYPE NPCAnimType = SAGA_NPC_ANIM_TYPE::WALK_TO_MAIN_NODE;
  Core::Ref<Engine::Node> NPCStartMarker;
  Core::Ref<Engine::Node> NpcOnFinishLine;
  Core::Ref<Engine::Node> transitionImage;
  bool ShowTLCCompletionEffect = true;
  Core::Ref<MetaPathFinderRewardView> RewardDialog;
  std::vector<std::int32_t> levelsPerScreen;
  bool canPlayPanSound = false;
  std::vector<Core::Ref<Engine::Node>> sagaMapObjects;

  // Borrowed like the pointers of the node views, and null until assigned.
  INodeProgressionModel* progressionModel = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  bool isPanning = false;
  CanPan canPan = CanPan::None;
  float screenWidth = 0;

 private:
  void ScrollTo(Core::Ref<Engine::ScrollView>& rect, float from, float to, float seconds, Engine::Ease ease,
                bool endsPan);
  Core::Routine ShowMapTransition(std::int32_t screenIndex, std::int32_t activeIndex, float seconds);
};

class MetaSagaMapMediator final : public ReachedScreensMapMediator {
 public:
  static constexpr char ROUTINES[] = "com.qorgames.videobingo.meta.hiddenobject.MetaSagaMapMediator";

  static void Describe(Core::TypeTable<MetaSagaMapMediator>& type);
  void Init(MetaSagaMapView& view, INodeProgressionModel& progression, OnUpdateProgressionData& update,
            OpenProgressionMiniGame& openMiniGame, EnableUIInteraction& enable, MetaGameBinder& binder,
            MetaSagaAssetReferences& assetReferences, MetaSagaModel& sagaModel,
            CollectionsModel& collectionsModel, ProcessMetaSagaSpinResult& processResult,
            ShowMetaPathFinderRewardPanel& showRewardPanel, ShowDialogSignal& showDialogSignal,
            PlaySagaNPCAnimationSignal& playNPCAnimationSignal, OnTLCCompleteSignal& onTLCCompleteSignal,
            ShowNodeTooltip& showNodeTooltip, OnLoadingScreenActive& onLoadingScreenActive,
            OnLoadingScreenInactive& onLoadingScreenInactive, UpdateSagaNodeInfo& updateSagaNodeInfo,
            GameModel& gameModel, IContainerManager& containerManager,
            CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;
  void OnClickNode(NodeSceneView& node) override;
  void OnEnableUIInteraction(bool enable) override;
  void OnUpdateProgression() override;
  std::int32_t GetScreenNumber() const override;

 private:
  void ProcessSpinResult();
  void UpdateCurrrentNodeStatus();
  void SetNodeTooltip(NodeSceneView& node);
  void ShowMetagameCompletionEffect();
  // Takes the record as a shared pointer by value, so the call holds its own share and the record
  // cannot vanish if the sender lets go of it.
  void ShowRewardDialog(std::shared_ptr<MetaPathFinderRewardVO> record);
  void PlayNPCAnimation(E_NPC_AnimState state);
  void HideMapObjects();
  void ShowMapObjects();
  Core::Routine Flight();
  void DropGifts(Engine::Node& nodeView);

  MetaSagaMapView* mapView = nullptr;
  MetaSagaAssetReferences* assets = nullptr;
  MetaSagaModel* sagaModel = nullptr;
  CollectionsModel* collections = nullptr;
  Core::Ref<ProcessMetaSagaSpinResult> processResult;
  Core::Ref<ShowMetaPathFinderRewardPanel> showReward;
  ShowDialogSignal* showDialog = nullptr;
  // The same signal type that the node and sub-node mediators dispatch to when their view wants
  // the character to move. PlayNPCAnimation takes the same state value.
  Core::Ref<PlaySagaNPCAnimationSignal> playNPC;
  Core::Ref<OnTLCCompleteSignal> tlcComplete;
  Core::Ref<ShowNodeTooltip> showTooltip;
  Core::Ref<OnLoadingScreenActive> loadingActive;
  Core::Ref<OnLoadingScreenInactive> loadingInactive;
  Core::Ref<UpdateSagaNodeInfo> updateNodeInfo;
  GameModel* gameModel = nullptr;
  IContainerManager* containerManager = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  float distance = 1;
};

// Receives finished text and holds no model, so counting and formatting have to be done before
// SetNodeInfo is called.
class MetaSagaNodeInfoView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<MetaSagaNodeInfoView>& type);
  void SetNodeInfo(const std::string& name, const std::string& collectibles, const std::string& tokens);

  Core::Ref<Engine::Label> TxtNodeName;
  Core::Ref<Engine::Label> TxtCollectibles;
  Core::Ref<Engine::Label> TxtTokens;
  bool canShowAccumulatedReward = false;
};

// The current node's collectibles: those held, with every completed sub-node up to the current one counted
// whole.
std::int32_t CountedSagaCollectibles(const MetaSagaModel& sagaModel, const INodeProgressionModel& progression,
                                     const CollectionsModel& collections);
// What a node still needs, counted as the information panel counts the current node's, so that the tooltip's
// "Left" and the panel's counter agree.
std::int32_t SagaCollectiblesLeft(const MetaSagaModel& sagaModel, const INodeProgressionModel& progression,
                                  const CollectionsModel& collections, std::int32_t nodeId);

// Derives straight from VBSceneMediator and not from SagaNodeMediatorBase, as its view has no node
// signals to relay and takes no models. The counting stays on this side.
class MetaSagaNodeInfoMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<MetaSagaNodeInfoMediator>& type);
  void Init(MetaSagaNodeInfoView& view, MetaSagaModel& sagaModel, CollectionsModel& collectionsModel,
            INodeProgressionModel& progressionModel, UpdateSagaNodeInfo& updateSagaNodeInfo,
            ProcessMetaSagaSpinResult& processResult);
  void OnInit() override;
  void Cleanup() override;
  // The node's collectibles: those held, with every open sub-node up to the current one counted whole.
  std::int32_t CountedCollectibles() const;

 private:
  void UpdateNodeInfo();
  void ProcessSagaSpinResult();

  // These pointers are null until assigned, so CountedCollectibles is not to be called on a
  // mediator that has not been initialised.
  MetaSagaNodeInfoView* info = nullptr;
  MetaSagaModel* sagaModel = nullptr;
  CollectionsModel* collections = nullptr;
  INodeProgressionModel* progression = nullptr;
  Core::Ref<UpdateSagaNodeInfo> updateNodeInfo;
  Core::Ref<ProcessMetaSagaSpinResult> processResult;
};

}  // namespace com::qorgames::videobingo::meta::hiddenobject
