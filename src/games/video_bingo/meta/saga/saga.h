// The saga map: twelve nodes on three screens, each of three sub-nodes that the collectibles of the rounds
// complete one after the other, with a character that walks onto a finished node or flies over a finished
// sub-node dropping gifts. The backend reports every status; the map plays the completion that a reply makes
// due and reports it, and the reply pays it. A node's payout shows in the path finder's reward panel.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "games/video_bingo/meta/commands.h"
#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/meta/path_finder/path_finder.h"
#include "games/video_bingo/meta/records.h"
#include "games/video_bingo/services/analytics.h"

namespace com::qorgames::videobingo::meta::hiddenobject {

// The values are the payload of PlaySagaNPCAnimationSignal: standing, the stages of a walk and the
// flight that drops gifts.
CORE_ENUM(E_NPC_AnimState, Idle = 0, Walk_Inprogress = 1, Walk_To_Node = 2, Walk_To_Finish = 3,
          Move_To_Drop_Gift = 4);
// Chooses between the walk onto a finished node and the flight over a finished sub-node. The model
// keeps the choice in NPCAnimType.
CORE_ENUM(SAGA_NPC_ANIM_TYPE, WALK_TO_MAIN_NODE = 0, FLY_FOR_SUB_NODE_ONLY = 1);

// Fixed timings, distances, texts and asset names of the map, kept in one place for its views.
struct MetaSagaConstants {
  static constexpr float NPC_WALK_DURATION = 3.0f;
  static constexpr float NPC_FLY_DURATION = 4.0f;
  static constexpr float DROP_ITEM_DURATION = 2.0f;
  static constexpr float CANVAS_SCALE_FACTOR = 64.0f;
  static constexpr float NPC_POSITION_OFFSET = 160.0f;
  static constexpr float DROP_ITEMS_SPAWN_INTERVAL = 0.35f;
  static constexpr std::int32_t MIN_ITEM_COUNT_FOR_GIFT_STACK = 2;
  static constexpr char LOCKED_TOOLTIP_TEXT[] = "LOCKED";
  // The {0} stands for a number that is filled in later: with 5 the text reads "5 Left".
  static constexpr char UNLOCKED_TOOLTIP_TEXT[] = "{0} Left";
  static constexpr char COMPLETED_TOOLTIP_TEXT[] = "Reward Collected";
  static constexpr char TOKEN_TOOLTIP_TEXT[] = "{0} Tokens";
  static constexpr char LEVEL_NAME_TEXT[] = "Level {0}";
  static constexpr char NPC_ANIM_IDLE[] = "Idle1";
  static constexpr char NPC_ANIM_WALK_ACTION[] = "Main1";
  static constexpr float LEVEL_REWARD_POPUP_DELAY = 0.7f;
  // This and DROP_ITEM are template names. GetPrefabByName looks for an exact match with the last
  // part of an asset's path, so renaming an asset means changing the name here too.
  static constexpr char SUB_NODE_REWARD[] = "PfSubNodeReward";
  static constexpr char DROP_ITEM[] = "PfDropItem";
};

// Used for the sub-nodes of the config and for the current sub-node of a session. Id 0 stands for
// none, as HasCurrentSubLevel asks for an id above 0.
struct SagaSubNodeInfo {
  static void Describe(Core::TypeTable<SagaSubNodeInfo>& type);
  std::int32_t id = 0;
  // With 0 the analytics treat the sub-node as one without a reward and leave out its id.
  std::int32_t award = 0;
  std::int32_t collectiblesRequired = 0;
};

// Describes a node in the engine config and also the current level in the session's parameters.
struct MetagameSagaLevelInfo {
  static void Describe(Core::TypeTable<MetagameSagaLevelInfo>& type);
  const SagaSubNodeInfo* SubNode(std::int32_t id) const;

  std::int32_t id = 0;
  std::int32_t award = 0;
  std::string name;
  std::int32_t collectiblesRequired = 0;
  bool isStretchGoal = false;
  std::vector<SagaSubNodeInfo> subNodes;
};

// What the client tells the backend about a completion, and gets back with the reply to it.
struct MetaSagaSaveData {
  static void Describe(Core::TypeTable<MetaSagaSaveData>& type);
  MetaSagaSaveData() = default;
  MetaSagaSaveData(std::int32_t node, std::int32_t subNode, bool nodeComplete)
      : completedNodeId(node), completedSubNodeId(subNode), isNodeComplete(nodeComplete) {}

  // Both ids start at -1, which tells "nothing completed" from a real id.
  std::int32_t completedNodeId = -1;
  std::int32_t completedSubNodeId = -1;
  bool isNodeComplete = false;
};

// The map's static config. The model holds it by shared pointer and looks up nodes in it by id.
struct MetaSagaGameEngine : VBMetaGameEngine {
  static void Describe(Core::TypeTable<MetaSagaGameEngine>& type);
  std::string ToString() const;
  std::vector<MetagameSagaLevelInfo> nodes;
};

struct MetaSagaMiniGameSpinParams : VBMiniGameSpinParams {
  static void Describe(Core::TypeTable<MetaSagaMiniGameSpinParams>& type);
  // Lets the frame mark a node as complete through the base type, without knowing the saga's
  // fields.
  void SetCurrentNodeComplete() override { currentNodeComplete = true; }
  // 0 when the session names no current level.
  std::int32_t GetCurrentMetagameLevel() const override { return currentLevel ? currentLevel->id : 0; }

  bool currentNodeComplete = false;
  bool isSubLevelComplete = false;
  // Empty until a session names a level, unlike currentSubLevel, which starts with an empty
  // sub-node in it.
  std::optional<MetagameSagaLevelInfo> currentLevel;
  // Starts out present but with id 0. ApplyResult tests only for presence, so a sub-node with id 0
  // still brings its statuses and save data into the model.
  std::optional<SagaSubNodeInfo> currentSubLevel = SagaSubNodeInfo{};
  // None on a save that sends no client data.
  std::optional<MetaSagaSaveData> saveData = MetaSagaSaveData{};
  // Awards by node id, as MetaSagaModel::GetLevelAwards looks them up. Stays empty when the reply
  // has none.
  std::optional<std::map<std::int32_t, std::int64_t>> levelAward;
};

// Wraps the saga's spin parameters in the session state that requests send and replies return.
struct MetaSagaSessionState : TypedLumoSessionState<MetaSagaMiniGameSpinParams> {
  static void Describe(Core::TypeTable<MetaSagaSessionState>& type) {
    type.Attribute(Weft::SDK::Utils::Json::JsonSerializationAttribute())
        .Base<TypedLumoSessionState<MetaSagaMiniGameSpinParams>>();
  }
  Core::Value ToValue() const override {
    return Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize(*this);
  }
};

using MetaSagaSpinResult = MetaNodeSpinResult<MetaSagaSaveData>;

// The typed reply to each of the saga's requests: the wins, the payout and the new session state.
struct MetaSagaSpinResultVO
    : MetaMoveReplyVO<MetaSagaSpinResultVO, MetaSagaSpinResult, MetaSagaSessionState> {
  static void Describe(Core::TypeTable<MetaSagaSpinResultVO>& type);
  // The reference points into this reply, so it mustn't outlive it.
  const MetaSagaMiniGameSpinParams& Params() const { return newSessionState.miniGameSpinParams; }
  // Whether the reply answers a node's report: its payout shows in the reward panel.
  bool IsNodeReport() const { return metaGameWins.saveData && metaGameWins.saveData->isNodeComplete; }
};

// The body of a saga request: the session state plus the engine settings sent with it.
class MetaSagaMiniGameRoot final : public IMiniGameRoot {
 public:
  // Starts with a state in place because the two accessors below dereference rootObject unchecked.
  // Only ToValue copes with a null one.
  MetaSagaMiniGameRoot() : rootObject(std::make_shared<MetaSagaSessionState>()) {}
  IMiniGameSpinParams* GetMiniGameSpinParams() override { return &rootObject->miniGameSpinParams; }
  // The reference belongs to the present rootObject; one taken before rootObject is replaced no
  // longer reaches the request.
  MetaSagaMiniGameSpinParams& Params() { return rootObject->miniGameSpinParams; }
  Core::Value ToValue() const override;

  std::shared_ptr<MetaSagaSessionState> rootObject;
  std::string engineConfig = "useSUMM";
  std::int32_t tokensBet = 100;
};

// The templates and pictures of the map: the floating award and the dropped gift, the gifts (a single one
// and a stack) and one picture per node for the reward panel's photo.
class MetaSagaAssetReferences final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MetaSagaAssetReferences>& type);
  // Has to run before GetPrefabByName and GetNodeCompleteSpriteById, which read the maps it
  // builds. GetGiftSpriteByIndex reads its list directly and doesn't need it.
  void Init();
  // Reported and thrown for a name that is not there.
  const Engine::Template& GetPrefabByName(const std::string& name) const;
  Engine::Sprite* GetGiftSpriteByIndex(std::int32_t index) const;
  Engine::Sprite* GetNodeCompleteSpriteById(std::int32_t id) const;

  std::vector<Core::Own<Engine::Template>> Prefabs;
  std::vector<Core::Own<Engine::Sprite>> giftsSprite;
  // The order matters: the first sprite belongs to node 1, the second to node 2 and so on. A node
  // without a picture needs an empty slot, or the later ones move down by one.
  std::vector<Core::Own<Engine::Sprite>> nodeCompleteSprites;

 protected:
  void OnDestroy() override;

 private:
  // Both maps only borrow from the lists above. After a change to a list, Init has to run again,
  // or they may point to released assets.
  std::map<std::string, const Engine::Template*> prefabMap;
  std::map<std::int32_t, Engine::Sprite*> spriteMap;
};

// What the map's commands share: the config, the last reply and the sub-node data taken from it.
// Before either has arrived, the getters answer with 0, an empty name, nullptr or LOCKED.
class MetaSagaModel final : public MetagameModel {
 public:
  // The reply's sub-node data, when it carries a current sub-node.
  void ApplyResult(std::shared_ptr<MetaSagaSpinResultVO> result);
  // Missing save data counts as a node's completion here, whereas
  // MetaSagaSpinResultVO::IsNodeReport takes it as none.
  bool IsNodeCompletion() const { return !saveData || saveData->isNodeComplete; }
  const MetagameSagaLevelInfo* GetLevelInfo(std::int32_t level) const;
  std::string GetNodeName(std::int32_t level) const;
  std::int32_t GetCollectiblesRequiredForLevel(std::int32_t level) const override;
  std::int32_t GetAwardForLevel(std::int32_t level) const;
  std::int64_t GetLevelAwards(std::int32_t level) const;
  ENUM_NODE_PROGRESSION_STATUS GetNodeStatus(std::int32_t nodeID) const;
  ENUM_NODE_PROGRESSION_STATUS GetSubNodeStatusForLevel(std::int32_t level, std::int32_t subLevel) const;
  // The highest sub-node that is COMPLETED; -1 when none is.
  std::int32_t GetCompletedSubNodeID() const;
  std::int32_t GetTotalLevelCount() const;
  // Being present isn't enough, since the session's default sub-node has id 0.
  bool HasCurrentSubLevel() const { return currentSubLevel.has_value() && currentSubLevel->id > 0; }

  // Null until InitMetaSagaCommand has read the config.
  std::shared_ptr<MetaSagaGameEngine> engineConfig;
  std::shared_ptr<MetaSagaSpinResultVO> resultVO;
  std::optional<SagaSubNodeInfo> currentSubLevel;
  // Status texts by sub-node id, parsed each time they are read. Replaced as a whole, never
  // merged, when a reply names a sub-node.
  std::map<std::int32_t, std::string> subLevelStatus;
  std::optional<MetaSagaSaveData> saveData;
  std::int32_t subNodeCompleteID = 0;
  SAGA_NPC_ANIM_TYPE NPCAnimType = SAGA_NPC_ANIM_TYPE::WALK_TO_MAIN_NODE;
  std::int32_t SubNodeCompleteForNodeAnim = 0;
};

// Raised at the end of ProcessMetagame, when the model and the progression are up to date.
class ProcessMetaSagaSpinResult final : public injection::Signal<> {};
class UpdateSagaNodeInfo final : public injection::Signal<> {};
class PlaySagaNPCAnimationSignal final : public injection::Signal<E_NPC_AnimState> {};
class ShowSagaMainNodeAnimSignal final : public injection::Signal<ENUM_NODE_PROGRESSION_STATUS> {};
// True for a node, false for a sub-node.
class SagaLevelCompletionSignal final : public injection::Signal<bool> {};
class MetaSagaTLCCompleteSignal final : public injection::Signal<> {};

// Sets the saga up in the frame: binds its commands, model, signals and views, and removes its own
// signals in UnbindInjections.
class MetagameSaga final : public MetaGameBinder {
 public:
  static void Describe(Core::TypeTable<MetagameSaga>& type);
  void Inject(IVBNetworkService& networkService) { this->networkService = &networkService; }
  void InstallBindings(Core::Container& container) override;
  void InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) override;
  void InitSpinService() override;
  std::int32_t GetFTUEInfoCount() const override { return 1; }
  // Four times three makes the map's twelve nodes, so the pair must change if the map grows.
  NodeProgressionScreenInfo GetProgressionScreenInfo() const override { return {4, 3}; }
  void UnbindInjections() override;

  Core::Ref<MetaSagaAssetReferences> metaSagaAssetReferences;
  Core::Ref<MetaGameObjectRefs> metaGameObjectRefs;

 private:
  // Set by InstallBindings and tested before unbinding.
  Core::Ref<Core::Container> container;
  // Borrowed, and null until Inject has been called, which InitSpinService allows for.
  IVBNetworkService* networkService = nullptr;
};

// Adds a single step to the frame's init command: storing the saga's config in the model.
class InitMetaSagaCommand final : public InitMetaGameCommand {
 public:
  static void Describe(Core::TypeTable<InitMetaSagaCommand>& type);
  void Init(MetaSagaModel& model) { this->model = &model; }

 protected:
  void ExtractConfigData() override;

 private:
  MetaSagaModel* model = nullptr;
};

// What the saga's analytics events share.
struct SagaAnalytics {
  // Without a game model the names are empty and the session counts as none; without a signal
  // nothing is sent. Only the commands read containerManager, for the balances, and they don't
  // test it.
  GameModel* gameModel = nullptr;
  IContainerManager* containerManager = nullptr;
  VBAnalyticsSignal* signal = nullptr;

  // Takes the entries by value so that a caller can move its finished list in.
  void Send(const std::string& verb, std::vector<std::pair<std::string, Core::Value>> data) const;
  std::vector<std::pair<std::string, Core::Value>> Head() const;
  void AddSession(std::vector<std::pair<std::string, Core::Value>>& data) const;
};

// Opens the map's session and sends the BEGIN event once a usable reply is there.
class ShowMetaSagaCommand final : public MetaGameShowCommand {
 public:
  static void Describe(Core::TypeTable<ShowMetaSagaCommand>& type);
  void Init(InitMetaGameSignal& initMetaGame, MetaSagaModel& model, VBAnalyticsSignal& analytics);
  void Execute() override;

 private:
  InitMetaGameSignal* initMetaGame = nullptr;
  MetaSagaModel* metaModel = nullptr;
  VBAnalyticsSignal* analytics = nullptr;
};

// Handles one reply over several waits for time, popups and the reward panel. Its state lives in
// members because each step starts from a callback or a routine, not from Execute.
class MetaSagaSpinResultCommand final : public MetaGameSpinResultCommand {
 public:
  static void Describe(Core::TypeTable<MetaSagaSpinResultCommand>& type);
  void Init(NodeStatus& nodeStatus, MetaSagaModel& model, ProcessMetaSagaSpinResult& processResult,
            INodeProgressionModel& progressionModel, ShowMetaPathFinderRewardPanel& showRewardPanel,
            MetaPathFinderRewardPanelClosed& rewardPanelClosed, OnMetaFTUEPopupClosed& onFTUEPopupClosed,
            EnableUIInteraction& enableUIInteraction,
            CheckMilestoneCompleteSignal& checkMileStoneCompleteSignal, GameModel& gameModel,
            IContainerManager& containerManager, MetaGameObjectRefs* metaGameObjectRefs);
  void Execute() override;

 private:
  void OnIntroClosed();
  void ProcessSagaResult();
  void HandleRewardPanel();
  void OnRewardClosed();
  void CheckIntroMilestone();
  void OnMilestoneClosed();
  Core::Routine WaitForMilestone();
  // The step is taken as a member pointer, so it must be a method without arguments that returns
  // nothing.
  Core::Routine After(double seconds, void (MetaSagaSpinResultCommand::*next)());
  void ProcessMetagame();

  NodeStatus* nodeStatus = nullptr;
  MetaSagaModel* metaModel = nullptr;
  ProcessMetaSagaSpinResult* processResult = nullptr;
  INodeProgressionModel* progressionModel = nullptr;
  ShowMetaPathFinderRewardPanel* showRewardPanel = nullptr;
  MetaPathFinderRewardPanelClosed* rewardPanelClosed = nullptr;
  OnMetaFTUEPopupClosed* onFTUEPopupClosed = nullptr;
  EnableUIInteraction* enableUIInteraction = nullptr;
  CheckMilestoneCompleteSignal* checkMileStoneCompleteSignal = nullptr;
  GameModel* gameModel = nullptr;
  IContainerManager* containerManager = nullptr;
  MetaGameObjectRefs* metaGameObjectRefs = nullptr;
  DialogManager* dialogManager = nullptr;
  // The inherited resultVO in the saga's own type. Execute sets it before any step runs, and the
  // steps use it without a check.
  std::shared_ptr<MetaSagaSpinResultVO> result;
  // Set by the first of the two ways out of the milestone wait, so that the second has no effect.
  bool milestoneDone = false;
};

// Reports a completion that the map has played. One command serves nodes and sub-nodes, and
// isNodeComplete decides on the event, the save data and the milestone check.
class OnMetaSagaNodeCompletionCommand final : public OnMetaProgressNodeComplete {
 public:
  static void Describe(Core::TypeTable<OnMetaSagaNodeCompletionCommand>& type);
  void Init(bool isNodeComplete, INodeProgressionModel& progressionModel, MetaSagaModel& sagaModel,
            GameModel& gameModel, VBAnalyticsSignal& analytics, IContainerManager& containerManager,
            CollectionsModel& collections);
  // Does not run the frame's step: the report makes its own.
  void Execute() override;

 protected:
  // Updates the number of collectibles needed before the frame's own handling of the reply runs.
  Core::Routine DispatchResult(std::shared_ptr<IMetaSpinResultVO> result, bool hasException,
                               bool checkForIntroMilestone) override;

 private:
  bool isNodeComplete = false;
  INodeProgressionModel* progressionModel = nullptr;
  MetaSagaModel* sagaModel = nullptr;
  GameModel* gameModel = nullptr;
  VBAnalyticsSignal* analytics = nullptr;
  IContainerManager* containerManager = nullptr;
  CollectionsModel* collections = nullptr;
};

// Saves the session as it stands and sends the END event, the counterpart to BEGIN.
class SaveMetaSagaDataCommand final : public MetaGameSaveProgressCommand {
 public:
  static void Describe(Core::TypeTable<SaveMetaSagaDataCommand>& type);
  void Init(MetaSagaModel& model, GameModel& gameModel, VBAnalyticsSignal& analytics);
  void Execute() override;

 private:
  MetaSagaModel* metaModel = nullptr;
  GameModel* gameModel = nullptr;
  VBAnalyticsSignal* analytics = nullptr;
};

// Fetches the session state again in the saga's own type and hands it to the frame.
class UpdateMetaSagaSessionStateCommand final : public UpdateMetaGameSessionStateCommand {
 public:
  static void Describe(Core::TypeTable<UpdateMetaSagaSessionStateCommand>& type) {
    type.Base<UpdateMetaGameSessionStateCommand>();
  }
  void Execute() override;
};

void RegisterSaga(Core::TypeRegistry& registry);

}  // namespace com::qorgames::videobingo::meta::hiddenobject
