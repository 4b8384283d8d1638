// The path finder's screens: the map of four screens of three nodes, with its collectible counter, its
// character, the status message of a tapped node and the celebration of a finished map; each node's gauge,
// status text, cross-out marker and completion; and the reward panel, which the saga map shows too.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/meta/node_map.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/meta/path_finder/path_finder.h"

namespace com::qorgames::videobingo {
class CollectionsModel;
}  // namespace com::qorgames::videobingo

namespace com::qorgames::videobingo::meta::hiddenobject {

class StatusMessage;
class MetaSagaModel;
class MetaSagaAssetReferences;

class MetaPathFinderAssetReferences final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MetaPathFinderAssetReferences>& type);
  void Init();
  // Reported and thrown for a name that is not there.
  const Engine::Template& GetPrefabByName(const std::string& name) const;

  std::vector<Core::Own<Engine::Template>> Prefabs;
  Core::Ref<StatusMessage> statusMessage;

 private:
  std::map<std::string, const Engine::Template*> _prefabMap;
};

class MetaPathFinderMapView final : public ReachedScreensMapView {
 public:
  static void Describe(Core::TypeTable<MetaPathFinderMapView>& type);
  bool InitView() override;
  // The screen at the origin and the others of `screensToShow` parked to its right, even when it is the
  // active one already.
  void MoveToScreen(std::int32_t screenIndex) override;
  void UpdateCollectibleCount(std::int32_t shown, std::int32_t required);
  void Cleanup() override;

  bool _ShowCollectibleCounter = false;
  Core::Ref<Engine::Node> _CollectibleCounterObject;
  Core::Ref<Engine::Label> _TxtCollectibleCount;
  Core::Ref<Engine::Slider> _SliderCollectibleCount;
  Core::Ref<Engine::Skeleton> npcAnimation;
  Core::Ref<MetaPathFinderAssetReferences> assetManager;
  Core::Ref<class MetaPathFinderRewardView> _RewardDialog;
  bool _ShowTLCCompletionEffect = false;
  Core::Ref<Engine::Node> TLC_Completion_Text;
  Core::Ref<Engine::Node> celebrationParticlePos;
};

class MetaPathFinderNodeView final : public NodeSceneView {
 public:
  static constexpr char COROUTINES_MANAGER_NAME[] =
      "com.qorgames.videobingo.meta.hiddenobject.MetaPathFinderNodeView";

  static void Describe(Core::TypeTable<MetaPathFinderNodeView>& type);
  bool InitView() override;
  // Every call shows the status again. UNLOCKED or INPROGRESS start the node's completion on the current
  // node, once: not while one runs, and not on another node, whose completion the map could not post.
  void UpdateStatus(ENUM_NODE_PROGRESSION_STATUS status) override;
  void UpdateCurrentNodeStatus(ENUM_NODE_PROGRESSION_STATUS status);
  std::string StatusText(ENUM_NODE_PROGRESSION_STATUS status) const;
  // The gauge's fill for the current node; full when nothing is required.
  float Fill() const;
  bool IsCompletionRunning() const { return completionRunning; }
  void Cleanup() override;

  bool ShowNodeStatus = false;
  bool ShowLevelStatus = false;
  bool ShowStretchLevelStatus = false;
  bool NodeProgressionEnabled = true;
  bool FillUpwards = true;
  Core::Ref<Engine::Label> statusText;
  Core::Ref<Engine::Node> particlePos;
  Core::Ref<Engine::Animator> crossOutAnim;

  INodeProgressionModel* progressionModel = nullptr;
  MetaPathFinderAssets* assetManager = nullptr;
  MetaPathFinderModel* pathFinderModel = nullptr;
  CollectionsModel* collectionsModel = nullptr;
  MetaGameObjectRefs* metaGameObjectRefs = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  Core::Own<injection::Signal<>> levelCompleteSignal = Core::Make<injection::Signal<>>();
  Core::Own<injection::Signal<>> playNPCAnimation = Core::Make<injection::Signal<>>();
  Core::Ref<Engine::Image> fillImage;
  bool isStateChanged = false;

 private:
  bool IsCurrentNode() const;
  void UpdateLockedView();
  void UpdateUnlockedView();
  void UpdateCompletedView(ENUM_NODE_PROGRESSION_STATUS status);
  void UpdateCrossOut(ENUM_NODE_PROGRESSION_STATUS status);
  Core::Routine CompletionSequence();
  Core::Routine ChangeState();

  bool completionRunning = false;
};

class MetaPathFinderNodeMediator final : public NodeSceneViewMediator {
 public:
  static void Describe(Core::TypeTable<MetaPathFinderNodeMediator>& type);
  void Init(MetaPathFinderNodeView& view, INodeProgressionModel& progression,
            MetaPathFinderLevelCompleteSignal& levelComplete, MetaPathFinderAssets& assets,
            MetaPathFinderModel& model, CollectionsModel& collections,
            PlayNPCAnimationSignal& npcSkeletonAnimation, MetaGameObjectRefs* metaGameObjectRefs,
            CommonGameObjectRefs* commonGameObjectRefs);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnLevelComplete();
  void OnPlayNPCAnimation();

  MetaPathFinderNodeView* node = nullptr;
  INodeProgressionModel* progression = nullptr;
  Core::Ref<MetaPathFinderLevelCompleteSignal> levelComplete;
  MetaPathFinderAssets* assets = nullptr;
  MetaPathFinderModel* model = nullptr;
  CollectionsModel* collections = nullptr;
  Core::Ref<PlayNPCAnimationSignal> npcSkeletonAnimation;
  MetaGameObjectRefs* metaGameObjectRefs = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
};

class MetaPathFinderMapMediator final : public ReachedScreensMapMediator {
 public:
  static void Describe(Core::TypeTable<MetaPathFinderMapMediator>& type);
  void Init(MetaPathFinderMapView& view, INodeProgressionModel& progression, OnUpdateProgressionData& update,
            OpenProgressionMiniGame& openMiniGame, EnableUIInteraction& enable, MetaGameBinder& binder,
            CollectionsModel& collections, ProcessMetaPathFinderSpinResult& process,
            MetaPathFinderModel& model, MetaPathFinderAssets& assets,
            ShowMetaPathFinderRewardPanel& showReward, ShowDialogSignal& showDialog,
            MetaPathFinderLevelCompleteSignal& levelComplete, MetaNodeCompletionSignal& nodeCompletion,
            PlayNPCAnimationSignal& playNPC, OnTLCCompleteSignal& tlcComplete, OnBackToBingo& backToBingo);
  void OnInit() override;
  void Cleanup() override;
  void OnClickNode(NodeSceneView& node) override;
  void OnUpdateProgression() override;
  std::int32_t GetScreenNumber() const override;

 private:
  void OnSpinResult();
  void ShowRewardDialog(std::shared_ptr<MetaPathFinderRewardVO> record);
  void OnLevelComplete(std::int32_t nodeId);
  void PlayNPCAnimation();
  void ShowCelebration();
  void RemoveCelebration();
  Core::Routine NodeCompletionAfter(double seconds);
  Core::Routine CharacterAnimation();

  MetaPathFinderMapView* mapView = nullptr;
  CollectionsModel* collections = nullptr;
  Core::Ref<ProcessMetaPathFinderSpinResult> process;
  MetaPathFinderModel* model = nullptr;
  MetaPathFinderAssets* assets = nullptr;
  Core::Ref<ShowMetaPathFinderRewardPanel> showReward;
  ShowDialogSignal* showDialog = nullptr;
  Core::Ref<MetaPathFinderLevelCompleteSignal> levelComplete;
  MetaNodeCompletionSignal* nodeCompletion = nullptr;
  Core::Ref<PlayNPCAnimationSignal> playNPC;
  Core::Ref<OnTLCCompleteSignal> tlcComplete;
  Core::Ref<OnBackToBingo> backToBingo;
  Core::Ref<Engine::Node> completeParticle;
  Core::Handle character;
};

class MetaPathFinderRewardView final : public LevelRewardDialogView {
 public:
  static void Describe(Core::TypeTable<MetaPathFinderRewardView>& type);

  Core::Ref<Engine::Image> photoFrame;
  bool canShowPhotoFrame = false;
  bool canPlayLevelCompleteAudio = false;
};

// The saga map's model and pictures are read when the scene has them: without them the panel shows no photo.
class MetaPathFinderRewardMediator final : public LevelRewardDialogMediator {
 public:
  static void Describe(Core::TypeTable<MetaPathFinderRewardMediator>& type);
  void Init(MetaPathFinderRewardView& view, MetaPathFinderRewardPanelClosed& closed,
            DialogManager* dialogManager, CommonGameObjectRefs* commonGameObjectRefs,
            MetaSagaModel* sagaModel, MetaSagaAssetReferences* sagaAssets);
  void OnShow() override;

 private:
  MetaPathFinderRewardView* reward = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  MetaSagaModel* sagaModel = nullptr;
  MetaSagaAssetReferences* sagaAssets = nullptr;
};

}  // namespace com::qorgames::videobingo::meta::hiddenobject
