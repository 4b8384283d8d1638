// The path finder: a map of twelve nodes on four screens, fed by the rows that the daubs join across the
// bingo cards (collectible 1). The backend reports a node UNLOCKED once its collectibles are held; the map
// then plays the node's completion and posts it, and the reply's payout shows in the reward panel before the
// map moves on.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/video_bingo/meta/commands.h"
#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/meta/records.h"

namespace com::qorgames::videobingo::meta::hiddenobject {

// A forward declaration is enough here, since MetaPathFinderAssets only holds a Core::Ref to the
// type.
class MetaPathFinderAssetReferences;

// The two particle names are looked up with GetPrefabByName, so each must equal the last path part
// of its template's asset name, letter for letter.
struct MetaPathFinderConstants {
  static constexpr char LOCKED_STATUS_TEXT[] = "LOCKED";
  // parts::Fill puts the missing count in place of {0}: with 7 held of 10 required, the current
  // node reads "3 Left".
  static constexpr char UNLOCKED_STATUS_TEXT[] = "{0} Left";
  static constexpr char COMPLETED_STATUS_TEXT[] = "DONE";
  static constexpr char NPC_ANIM_IDLE[] = "Idle";
  static constexpr char NPC_ANIM_ACTION[] = "Main";
  static constexpr char LEVEL_COMPLETE_PARTICLE[] = "LevelCompleteParticle";
  static constexpr char TLC_COMPLETE_PARTICLE[] = "TLC_Celebration_Effect";
};

struct MetagameLevelInfo {
  static void Describe(Core::TypeTable<MetagameLevelInfo>& type);
  // Zero doubles as "no level": GetCurrentMetagameLevel returns it when there is none, and the map
  // mediator reads a current node of 0 the same way.
  std::int32_t id = 0;
  std::int32_t award = 0;
  std::string name;
  // Zero or less makes the node's fill full, because Ratio in views.cpp does not divide by it.
  std::int32_t collectiblesRequired = 0;
  // While the current level is not a stretch goal, the cross-out marker of a stretch node is
  // hidden, unless its view has ShowStretchLevelStatus set.
  bool isStretchGoal = false;
};

struct MetaPathFinderGameEngine : VBMetaGameEngine {
  static void Describe(Core::TypeTable<MetaPathFinderGameEngine>& type);
  std::string ToString() const;
  std::vector<MetagameLevelInfo> nodes;
};

struct MetaPathFinderMiniGameSpinParams : VBMiniGameSpinParams {
  static void Describe(Core::TypeTable<MetaPathFinderMiniGameSpinParams>& type);
  void SetCurrentNodeComplete() override { currentNodeComplete = true; }
  std::int32_t GetCurrentMetagameLevel() const override { return currentLevel ? currentLevel->id : 0; }

  bool currentNodeComplete = false;
  // Empty until a level is set, which is why GetCurrentMetagameLevel tests it before reading the
  // id.
  std::optional<MetagameLevelInfo> currentLevel;
};

struct MetaPathFinderSessionState : TypedLumoSessionState<MetaPathFinderMiniGameSpinParams> {
  static void Describe(Core::TypeTable<MetaPathFinderSessionState>& type) {
    type.Attribute(Weft::SDK::Utils::Json::JsonSerializationAttribute())
        .Base<TypedLumoSessionState<MetaPathFinderMiniGameSpinParams>>();
  }
  // Overridden so that JsonPreSerialize receives *this as MetaPathFinderSessionState and not as
  // the base type.
  Core::Value ToValue() const override {
    return Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize(*this);
  }
};

struct MetaPathFinderSpinResult {
  static void Describe(Core::TypeTable<MetaPathFinderSpinResult>& type);
  // Converts the raw levelStatus on every call and returns the map by value, so code that reads
  // several entries should keep the result.
  std::map<std::int32_t, std::string> LevelStatus() const { return StatusMapOf(levelStatus); }

  std::int32_t tokensEarned = 0;
  // Starts as an empty map rather than a null value, so StatusMapOf is given a map even if nothing
  // fills the field.
  Core::Value levelStatus = Core::Value::Map();
  bool metaGameCompletionTriggered = false;
};

// The struct passes itself as the first template argument, which lets the base work with the
// concrete reply type beside its result and session state.
struct MetaPathFinderSpinResultVO
    : MetaMoveReplyVO<MetaPathFinderSpinResultVO, MetaPathFinderSpinResult, MetaPathFinderSessionState> {
  static void Describe(Core::TypeTable<MetaPathFinderSpinResultVO>& type);
};

// Every command builds its own root; none is used twice.
class MetaPathFinderMiniGameRoot final : public IMiniGameRoot {
 public:
  // The state is made here, so both accessors below can dereference rootObject without a check; it
  // must not be reset while the root is in use.
  MetaPathFinderMiniGameRoot() : rootObject(std::make_shared<MetaPathFinderSessionState>()) {}
  // Points into rootObject and hands over no ownership, so the pointer is good only while that
  // state lives. Params gives the same object by its concrete type.
  IMiniGameSpinParams* GetMiniGameSpinParams() override { return &rootObject->miniGameSpinParams; }
  MetaPathFinderMiniGameSpinParams& Params() { return rootObject->miniGameSpinParams; }
  Core::Value ToValue() const override;

  std::shared_ptr<MetaPathFinderSessionState> rootObject;
  std::string engineConfig = "useSUMM";
  std::int32_t tokensBet = 100;
};

// The payout for the reward panel, which the saga map shows too: its level is the base's LevelId, its coins
// the base's LevelAward.
struct MetaPathFinderRewardVO : MetaLevelRewardVO {
  MetaPathFinderRewardVO(std::int32_t id, std::int64_t coins) : MetaLevelRewardVO(id, coins) {}
  std::int32_t id() const { return LevelId; }
  std::int64_t coins() const { return LevelAward; }
};

class MetaPathFinderModel final : public MetagameModel {
 public:
  // The result can be null: the cross-out code in the node view tests it before reading
  // isStretchGoal.
  const MetagameLevelInfo* GetLevelInfo(std::int32_t level) const;
  std::string GetNodeName(std::int32_t level) const;
  std::int32_t GetCollectiblesRequiredForLevel(std::int32_t level) const override;
  std::int32_t GetAwardForLevel(std::int32_t level) const;

  // Starts null, as resultVO does, so a reader has to allow for a model with no configuration or
  // no reply yet.
  std::shared_ptr<MetaPathFinderGameEngine> engineConfig;
  std::shared_ptr<MetaPathFinderSpinResultVO> resultVO;
  bool isFTUEAvailable = false;
};

// Carries the template table from the map to the nodes. The map mediator fills References in its
// OnInit, while a node reads it only when its completion plays, so a node may be set up before the
// map.
class MetaPathFinderAssets final : public Core::Object {
 public:
  Core::Ref<MetaPathFinderAssetReferences> References;
};

// Carries no data: the map's listener reads the status and counts from the models, so these must
// be up to date before the dispatch.
class ProcessMetaPathFinderSpinResult final : public injection::Signal<> {};
class ShowMetaPathFinderRewardPanel final
    : public injection::Signal<std::shared_ptr<MetaPathFinderRewardVO>> {};
class MetaPathFinderRewardPanelClosed final : public injection::Signal<> {};
// The argument is the id of the completed node, sent by the node mediator a second after its view
// reports the completion.
class MetaPathFinderLevelCompleteSignal final : public injection::Signal<std::int32_t> {};
// Relays the request from a node to the map mediator, which has the character's skeleton.
class PlayNPCAnimationSignal final : public injection::Signal<> {};

class MetagamePathFinder final : public MetaGameBinder {
 public:
  static void Describe(Core::TypeTable<MetagamePathFinder>& type);
  // Only the address is kept, so the service must outlive this binder.
  void Inject(IVBNetworkService& networkService) { this->networkService = &networkService; }
  void InstallBindings(Core::Container& container) override;
  void InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) override;
  void InitSpinService() override;
  std::int32_t GetFTUEInfoCount() const override { return 1; }
  // Three nodes on each of four screens make the twelve. GetScreenNumber in views.cpp falls back
  // on the same pair when the progression model has no screen info.
  NodeProgressionScreenInfo GetProgressionScreenInfo() const override { return {3, 4}; }
  void UnbindInjections() override;

 private:
  void BindSharedSignals();
  void BindModels();
  void BindSignals();

  Core::Ref<Core::Container> container;
  IVBNetworkService* networkService = nullptr;
};

class InitMetaPathFinderCommand final : public InitMetaGameCommand {
 public:
  static void Describe(Core::TypeTable<InitMetaPathFinderCommand>& type);
  void Init(MetaPathFinderModel& model) { this->model = &model; }

 protected:
  void ExtractConfigData() override;

 private:
  MetaPathFinderModel* model = nullptr;
};

class ShowMetaPathFinderCommand final : public MetaGameShowCommand {
 public:
  static void Describe(Core::TypeTable<ShowMetaPathFinderCommand>& type);
  void Init(InitMetaGameSignal& initMetaGame) { this->initMetaGame = &initMetaGame; }
  void Execute() override;
  // For development, nothing calls it: the recorded reply of a trail whose first waystone is reached goes
  // the way of a fetched one half a second on, with no backend asked.
  void UseTestData();
  // That reply, as the backend would send it.
  static const char* TestReply();

 private:
  InitMetaGameSignal* initMetaGame = nullptr;
};

class MetaPathFinderSpinResultCommand final : public MetaGameSpinResultCommand {
 public:
  static void Describe(Core::TypeTable<MetaPathFinderSpinResultCommand>& type);
  // refs comes as a pointer where the other dependencies are references, so it may be null and
  // needs a check before use.
  void Init(NodeStatus& nodeStatus, MetaPathFinderModel& model, ProcessMetaPathFinderSpinResult& process,
            ShowMetaPathFinderRewardPanel& showReward, MetaPathFinderRewardPanelClosed& rewardClosed,
            CollectionsModel& collections, MetaGameObjectRefs* refs);
  void Execute() override;

 private:
  void OnRewardClosed();
  Core::Routine HandToMapAfter(double seconds);
  void HandToMap();

  NodeStatus* nodeStatus = nullptr;
  MetaPathFinderModel* model = nullptr;
  ProcessMetaPathFinderSpinResult* process = nullptr;
  ShowMetaPathFinderRewardPanel* showReward = nullptr;
  MetaPathFinderRewardPanelClosed* rewardClosed = nullptr;
  CollectionsModel* collections = nullptr;
  MetaGameObjectRefs* refs = nullptr;
  std::shared_ptr<MetaPathFinderSpinResultVO> result;
};

class OnMetaPathFinderNodeCompletionCommand final : public OnMetaProgressNodeComplete {
 public:
  static void Describe(Core::TypeTable<OnMetaPathFinderNodeCompletionCommand>& type) {
    // Names only the base, as the command adds no fields or dependencies of its own.
    type.Base<OnMetaProgressNodeComplete>();
  }
  void Execute() override;
};

class SaveMetaPathFinderDataCommand final : public MetaGameSaveProgressCommand {
 public:
  static void Describe(Core::TypeTable<SaveMetaPathFinderDataCommand>& type) {
    type.Base<MetaGameSaveProgressCommand>();
  }
  void Execute() override;
};

// Asks for the state as this game's record alone, in place of the shared request.
class UpdateMetaPathFinderSessionStateCommand final : public UpdateMetaGameSessionStateCommand {
 public:
  static void Describe(Core::TypeTable<UpdateMetaPathFinderSessionStateCommand>& type) {
    type.Base<UpdateMetaGameSessionStateCommand>();
  }
  void Execute() override;
};

// Defined in views.cpp, beside the component types that it adds to the registry.
void RegisterPathFinder(Core::TypeRegistry& registry);

}  // namespace com::qorgames::videobingo::meta::hiddenobject
