// The race: each level is a race of several racers, one lane each. Before a level starts the player backs
// one racer; the rounds earn drinks of juice, and when the race opens the backend's reply says from which
// cell to which cell every racer runs, where the bonus coin lies, who finished in which place and which
// awards were won. The client replays all of it and decides nothing of the outcome.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "games/video_bingo/meta/commands.h"
#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/meta/records.h"

namespace com::qorgames::videobingo::meta::race {

// A declaration is enough here, since the view appears only as a reference and inside Core::Ref;
// race.cpp includes the full type.
class RaceNPCView;

// Texts and timings shared by the race's classes. In the texts {0} is the slot for one value, so
// "Level {0}" with 4 reads "Level 4".
struct MetaRaceConstants {
  static constexpr char BET_HEADER[] = "SELECTED";
  static constexpr char WIN_HEADER[] = "WINNINGS";
  static constexpr char LEVEL_NAME_TEXT[] = "Level {0}";
  static constexpr char WIN_TEXT[] = "{0} Place";
  // The PREFAB_ names are the keys under which MetaRaceAssetReferences::Init files its templates;
  // another name finds nothing in GetPrefabByName.
  static constexpr char PREFAB_COIN[] = "PfCoin";
  static constexpr char PREFAB_TOKEN_AWARD[] = "PfTokenAward";
  static constexpr char PREFAB_COLLECTIBLE[] = "PfCollectible";
  static constexpr char LOCKED_STATE[] = "LOCKED";
  static constexpr char EXTRA_AWARD_TEXT[] = "{0} for Extra Juice";
  static constexpr float NPC_MOVEMENT_SPEED = 1.0f;
  static constexpr float MAP_SCROLL_DURATION = 0.8f;
  static constexpr float COLLECTIBLES_ANIM_DURATION = 0.95f;
  static constexpr float EXTRA_COLLECTIBLES_TOKEN_ANIM_DURATION = 2.0f;
  static constexpr float TOKEN_REWARD_ANIM_DURATION = 0.95f;
  static constexpr float COLLECTIBLES_ANIM_INTERVAL = 2.1f;
  static constexpr float WAIT_DRINKS_FED_ANIM = 0.5f;
  static constexpr float PODIUM_UPDATE_INTERVAL = 1.25f;
  static constexpr float BET_METER_UPDATE_INTERVAL = 1.25f;
  static constexpr float FINISH_SEQUENCE_INTERVAL = 1.5f;
  static constexpr float TRACK_LAOD_TIME = 1.0f;
  static constexpr float GAME_START_TIME = 2.5f;
  static constexpr float NPC_FINISH_SEQUENCE_INTERVAL = 0.833f;
  static constexpr float CELL_PER_SCREEN_WITH_START_POSITION = 7.0f;
  static constexpr float CELL_PER_SCREEN_WITHOUT_START_POSITION = 8.0f;
};

// The names matter as much as the numbers: GetAwardInfo compares them with the award names in the
// reply, so renaming one here breaks that match. The numbers give the order in which awards are
// iterated.
CORE_ENUM(E_META_TOKEN_AWARD_TYPE, TOKEN = 0, EXTRA_ITEM = 1, POSITION = 2, LEVEL_COMPLETE = 3);

// Carries its own place, and GetWinAmountForPosition looks at that and not at the key of the
// surrounding map.
struct RaceWinRewardInfo {
  static void Describe(Core::TypeTable<RaceWinRewardInfo>& type);
  std::int32_t winPosition = 0;
  std::int32_t winAmount = 0;
};

// Comes from two sources: the list of all levels in the engine configuration, and the current
// level inside a reply. The model keeps them apart as engineConfig and currentLevelInfo.
struct MetaRaceLevelInfo {
  static void Describe(Core::TypeTable<MetaRaceLevelInfo>& type);
  std::int32_t id = 0;
  std::string name;
  std::int32_t collectiblesRequired = 0;
  bool isStretchGoal = false;
  std::int32_t levelAward = 0;
  std::int32_t awardForExtraCollectible = 0;
  std::int32_t coinAward = 0;
  std::int32_t trackCol = 0;
  // Also the number of racers whose drinks HasCollectible looks through, from id 1 upwards.
  std::int32_t trackRow = 0;
  // Place prizes, keyed 1..count.
  std::map<std::int32_t, RaceWinRewardInfo> winRewards;
};

struct MetaRaceGameEngine : VBMetaGameEngine {
  static void Describe(Core::TypeTable<MetaRaceGameEngine>& type);
  // Looked up by id, so the position in the list carries no meaning.
  std::vector<MetaRaceLevelInfo> levels;
};

// One racer's move in one reply. Equal indexes mean that it stays where it is; RunOf gives the
// difference.
struct TrackInfo {
  static void Describe(Core::TypeTable<TrackInfo>& type);
  std::int32_t charId = 0;
  std::int32_t fromPositionIndex = 0;
  std::int32_t toPositionIndex = 0;
};

// The place itself is not stored here; it is the key in the winnerInfo map.
struct WinnerInfo {
  static void Describe(Core::TypeTable<WinnerInfo>& type);
  std::int32_t charId = 0;
};

struct TrackPosition {
  static void Describe(Core::TypeTable<TrackPosition>& type);
  std::int32_t row = 0;
  std::int32_t col = 0;
};

// Each cell is optional, so a missing one is distinct from row 0, column 0.
struct CoinInfo {
  static void Describe(Core::TypeTable<CoinInfo>& type);
  std::optional<TrackPosition> prevPosition;
  std::optional<TrackPosition> nextPosition;
};

struct MetaRaceSaveData {
  static void Describe(Core::TypeTable<MetaRaceSaveData>& type);
  MetaRaceSaveData() = default;
  // completedNodeId is filled with the current level even for a pick, so isNodeComplete has to be
  // read with it before the level is taken as finished.
  MetaRaceSaveData(std::int32_t node, bool complete) : completedNodeId(node), isNodeComplete(complete) {}
  // -1 stands for no node, as level ids are not expected to be negative.
  std::int32_t completedNodeId = -1;
  bool isNodeComplete = false;
};

// The race's part of the session state, used for replies and requests alike. A request takes over
// the state of an earlier reply and changes what the move needs, so a field added here is sent
// back as well once Describe lists it.
struct MetaRaceMiniGameSpinParams : VBMiniGameSpinParams {
  static void Describe(Core::TypeTable<MetaRaceMiniGameSpinParams>& type);
  // The level comes from the reply's own level record, so it is 0 until one has been read.
  std::int32_t GetCurrentMetagameLevel() const override { return currentLevel.id; }
  void SetCurrentNodeComplete() override { currentNodeComplete = true; }
  // The awards by kind, ordered by kind; none when the reply has no "awards". A name that is no kind is
  // reported and left out, so that the rest of the reply still plays.
  std::optional<std::map<E_META_TOKEN_AWARD_TYPE, std::int32_t>> GetAwardInfo() const;

  bool currentNodeComplete = false;
  MetaRaceLevelInfo currentLevel;
  // Text in the messages, a number in the model: TakeResult parses it and the BuildRoot functions
  // write it back with to_string.
  std::string selectedCharID;
  // Keyed by place from 1. The model searches it by counting up to its size, so a gap in the keys
  // would hide the places behind it.
  std::map<std::int32_t, WinnerInfo> winnerInfo;
  // Keyed by track from 1, and subject to the same counting. The racer is named in charId and can
  // differ from the key.
  std::map<std::int32_t, TrackInfo> trackInfo;
  // Award kind name to tokens; absent when the reply has no awards.
  Core::Value tokensAwarded;
  CoinInfo coinInfo;
  // Starts out present with no completed node. It is optional so that the request on the way out
  // can drop it altogether, which differs from sending -1.
  std::optional<MetaRaceSaveData> saveData = MetaRaceSaveData(-1, false);
  // Character id to the drinks fed to it.
  Core::Value collectibles = Core::Value::Map();
};

struct MetaRaceSessionState : TypedLumoSessionState<MetaRaceMiniGameSpinParams> {
  static void Describe(Core::TypeTable<MetaRaceSessionState>& type) {
    type.Attribute(Weft::SDK::Utils::Json::JsonSerializationAttribute())
        .Base<TypedLumoSessionState<MetaRaceMiniGameSpinParams>>();
  }
  // Goes through the Describe tables, so the output follows the keys given there and not the
  // member names.
  Core::Value ToValue() const override {
    return Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize(*this);
  }
};

class MetaRaceMiniGameRoot final : public IMiniGameRoot {
 public:
  // Points into this root, so the parameters are valid no longer than the root itself.
  IMiniGameSpinParams* GetMiniGameSpinParams() override { return &rootObject.miniGameSpinParams; }
  Core::Value ToValue() const override;
  MetaRaceSessionState* GetLumoSessionState() { return &rootObject; }

  MetaRaceSessionState rootObject;
  // The BuildRoot functions leave this and the bet alone, so those requests carry the defaults
  // given here.
  std::string engineConfig = "useSUMM";
  std::int32_t tokensBet = 100;
};

// The outcome part of a reply; the position of the race is in the session state next to it.
// TakeResult passes the completion flag on to the shared metagame model.
struct MetaRaceSpinResult {
  static void Describe(Core::TypeTable<MetaRaceSpinResult>& type);
  std::int32_t tokensEarned = 0;
  // Level id to status text; "LOCKED" for the level that waits for the pick.
  Core::Value levelStatus = Core::Value::Map();
  bool metaGameCompletionTriggered = false;
  std::optional<MetaRaceSaveData> saveData;
};

// Joins the move's outcome (metaGameWins) with the state after it (newSessionState); TakeResult
// draws on both.
struct MetaRaceSpinResultVO
    : MetaMoveReplyVO<MetaRaceSpinResultVO, MetaRaceSpinResult, MetaRaceSessionState> {
  static void Describe(Core::TypeTable<MetaRaceSpinResultVO>& type);
};

// What the reward dialog shows.
struct MetaRaceRewardVO : MetaLevelRewardVO {
  using MetaLevelRewardVO::MetaLevelRewardVO;
};

// The state that the race's screens read. TakeResult rewrites the replay data as a whole with each
// reply, so changes made to it in between are lost. Current level and completion are not stored
// here but forwarded to the shared metagame model, which keeps the two models from drifting apart.
class MetaRaceModel final : public Core::Object {
 public:
  static void Describe(Core::TypeTable<MetaRaceModel>& type);
  void Inject(IMetaGameModel& model) { metagameModel = &model; }

  std::int32_t CurrentLevel() const { return metagameModel->CurrentLevel(); }
  void SetCurrentLevel(std::int32_t level) { metagameModel->SetCurrentLevel(level); }
  bool IsMetaGameComplete() const { return metagameModel->isMetaGameComplete(); }
  void SetMetaGameComplete(bool complete) { metagameModel->SetMetaGameComplete(complete); }

  const MetaRaceLevelInfo* GetLevelInfo(std::int32_t level) const;
  // Looks the level up in the configuration and can be null, whereas the member currentLevelInfo
  // is the copy from the last reply.
  const MetaRaceLevelInfo* GetCurrentLevelInfo() const { return GetLevelInfo(CurrentLevel()); }
  std::int32_t GetCollectiblesRequiredForLevel(std::int32_t level) const;
  std::int32_t GetAwardForLevel(std::int32_t level) const;
  std::int32_t GetCollectiblesForId(std::int32_t id) const;
  bool HasCollectible() const;
  bool HasTokenAwardOfType(E_META_TOKEN_AWARD_TYPE type) const;
  std::int32_t GetTokenAwardByType(E_META_TOKEN_AWARD_TYPE type) const;
  std::int32_t GetPlayerAtWinPosition(std::int32_t winPosition) const;
  std::int32_t GetWinPositionForCharId(std::int32_t charId) const;
  const TrackInfo* GetTrackDataForId(std::int32_t trackId) const;
  const TrackInfo* GetTrackDataForCharId(std::int32_t charId) const;
  // Not const, because it rebuilds inRaceCharIds and returns a reference to it; the next call
  // changes what an earlier caller still holds.
  const std::vector<std::int32_t>& GetRaceCharIds();
  std::int32_t GetWinAmountForPosition(std::int32_t position) const;
  bool IsLevelComplete() const;
  // Empty when the reply has no status for the level.
  std::string GetLevelStatusById(std::int32_t level) const;
  // The run of a racer, 0 when it has none.
  std::int32_t RunOf(std::int32_t charId) const;
  Core::Value ToValue() const;

  // Not owned, and null until Inject has run.
  IMetaGameModel* metagameModel = nullptr;
  std::shared_ptr<MetaRaceGameEngine> engineConfig;
  // Kept whole because GetCollectiblesForId and GetLevelStatusById read from it directly; null
  // until the first reply is taken.
  std::shared_ptr<MetaRaceSpinResultVO> resultVO;
  MetaRaceSaveData saveData;
  // Empty optional: the reply had no awards at all. Present but empty: it had the map with nothing
  // recognised in it.
  std::optional<std::map<E_META_TOKEN_AWARD_TYPE, std::int32_t>> AwardPayouts;
  std::map<std::int32_t, WinnerInfo> winnerInfoMap;
  std::map<std::int32_t, TrackInfo> trackInfoMap;
  CoinInfo coinInfo;
  MetaRaceLevelInfo currentLevelInfo;
  // 0 when nobody is backed, which is why the save request tests for > 0.
  std::int32_t selectedCharId = 0;
  std::vector<std::int32_t> inRaceCharIds;
};

// The race's templates and sprites, by name and racer id.
class MetaRaceAssetReferences final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MetaRaceAssetReferences>& type);
  // Must run before the getters are used, and again if the templates or sprites below are
  // replaced, because the maps hold plain pointers to them.
  void Init();
  const Engine::Template* GetPrefabByName(const std::string& prefabName) const;
  const Engine::Sprite* GetMetaNPCSpriteById(std::int32_t id) const;
  const Engine::Sprite* GetCollectiblesSpriteById(std::int32_t id) const;

  Core::Own<Engine::Template> coin;
  Core::Own<Engine::Template> tokenAward;
  Core::Own<Engine::Template> collectible;
  // By racer id from 1: the racer's portrait and its drink.
  std::vector<Core::Own<Engine::Sprite>> npcSprites;
  std::vector<Core::Own<Engine::Sprite>> juiceSprites;

 private:
  // Borrowed pointers; the Own members above hold the objects and have to keep them as long as
  // these maps are in use.
  std::map<std::string, const Engine::Template*> prefabMap;
  std::map<std::int32_t, const Engine::Sprite*> metaNPCSpriteMap;
  std::map<std::int32_t, const Engine::Sprite*> juiceSpriteMap;
};

class MetaRaceObjRefs final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MetaRaceObjRefs>& type);
  // Throws std::out_of_range outside the list.
  RaceNPCView& GetNPCViewById(std::int32_t id) const;
  // Throws for an empty slot as well as for an id outside the list; the three getters below return
  // null instead when their node is not set.
  Engine::Node& GetCollectiblesTransformById(std::int32_t id) const;
  Engine::Node* GetCollectiblesParent() const { return collectiblesParent.Get(); }
  Engine::Node* GetTLCCompletePanel() const { return TLCCompletePanel.Get(); }
  Engine::Node* GetHintObj() const { return hint.Get(); }

  std::vector<Core::Ref<RaceNPCView>> raceNPCViews;
  Core::Ref<Engine::Node> collectiblesParent;
  std::vector<Core::Ref<Engine::Node>> collectiblesTransform;
  Core::Ref<Engine::Node> TLCCompletePanel;
  Core::Ref<Engine::Node> hint;
};

// Tells the listeners that the model holds a new reply. Sent a frame after the level status, and
// not at all if the reply could not be read.
class ProcessResultSignal final : public injection::Signal<> {};
class OnLoadNewLevelSignal final : public injection::Signal<> {};
class ShowCharacterSelectionSignal final : public injection::Signal<> {};
class ShowBetMeterSignal final : public injection::Signal<> {};
class OnUpdateBetMeterSignal final : public injection::Signal<std::int32_t, bool> {};
class UpdateCollectiblesCountersSignal final : public injection::Signal<> {};
class StartCharDrinkAnimSignal final : public injection::Signal<> {};
class StartNPCMovementSignal final : public injection::Signal<std::int32_t, bool> {};
class NPCMovementCompleteSignal final : public injection::Signal<> {};
class MapMovementSignal final : public injection::Signal<> {};
class RaceCoinSpawnSignal final : public injection::Signal<std::int32_t, std::int32_t> {};
class ShowCoinAwardSignal final : public injection::Signal<std::int32_t, std::int32_t> {};
class RaceRewardPanelClosedSignal final : public injection::Signal<> {};
// This signal and the next have the same arguments, whether the level is complete and the racer's
// id, and both start OnMetaRaceNodeCompletionCommand. They are separate types because signals are
// bound by type.
class RaceLevelCompletionSignal final : public injection::Signal<bool, std::int32_t> {};
class RaceCharSelectedSignal final : public injection::Signal<bool, std::int32_t> {};

// Assembles the race inside the shared metagame frame. The overrides call the base version where
// there is shared work to do: first when setting up, last when releasing, so the race's bindings
// go before those they were built on.
class MetagameRace final : public MetaGameBinder {
 public:
  static void Describe(Core::TypeTable<MetagameRace>& type);
  void Inject(IVBNetworkService& network) { networkService = &network; }
  void InstallBindings(Core::Container& container) override;
  void InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) override;
  void InitSpinService() override;
  std::int32_t GetFTUEInfoCount() const override { return 1; }
  NodeProgressionScreenInfo GetProgressionScreenInfo() const override { return {14, 1}; }
  void UnbindInjections() override;

  Core::Ref<MetaRaceAssetReferences> metaRaceAssetReferences;
  Core::Ref<MetaRaceObjRefs> metaRaceObjRefs;

 private:
  // Set by InstallBindings and tested in UnbindInjections, which may run without it.
  Core::Ref<Core::Container> container;
  IVBNetworkService* networkService = nullptr;
};

class InitMetaRaceCommand final : public InitMetaGameCommand {
 public:
  static void Describe(Core::TypeTable<InitMetaRaceCommand>& type);
  // The model is filled by ExtractConfigData, and the references lead to the container whose first
  // child brings up the race's views.
  void Init(MetaRaceModel& model, MetaGameObjectRefs& refs) {
    raceModel = &model;
    metaGameObjectRefs = &refs;
  }

 protected:
  void ExtractConfigData() override;

 private:
  MetaRaceModel* raceModel = nullptr;
  MetaGameObjectRefs* metaGameObjectRefs = nullptr;
};

class ShowMetaRaceCommand final : public MetaGameShowCommand {
 public:
  static void Describe(Core::TypeTable<ShowMetaRaceCommand>& type);
  void Init(InitMetaGameSignal& init) { initMetaGameSignal = &init; }
  void Execute() override;

 private:
  InitMetaGameSignal* initMetaGameSignal = nullptr;
};

// Handles a reply in up to three steps: Execute fills the model, GoOn sends the status, and
// Dispatch announces the result a frame later. For a new player the popup lies between the first
// two, so the command must be kept alive from outside until then.
class MetaRaceSpinResultCommand final : public MetaGameSpinResultCommand {
 public:
  static void Describe(Core::TypeTable<MetaRaceSpinResultCommand>& type);
  void Init(NodeStatus& nodeStatus, MetaRaceModel& raceModel, ProcessResultSignal& processResult,
            OnMetaFTUEPopupClosed& onFTUEPopupClosed);
  void Execute() override;
  // Copies the reply into the model.
  static void TakeResult(MetaRaceModel& model, std::shared_ptr<MetaRaceSpinResultVO> result);

 private:
  void GoOn();
  Core::Routine Dispatch();

  NodeStatus* nodeStatus = nullptr;
  MetaRaceModel* raceModel = nullptr;
  ProcessResultSignal* processResult = nullptr;
  OnMetaFTUEPopupClosed* onFTUEPopupClosed = nullptr;
  // The reply in the race's own type, held as a member because GoOn may read it after Execute has
  // returned.
  std::shared_ptr<MetaRaceSpinResultVO> result;
};

// A pick (not complete, the picked racer) or a finished level (complete, the backed racer).
class OnMetaRaceNodeCompletionCommand final : public OnMetaProgressNodeComplete {
 public:
  static void Describe(Core::TypeTable<OnMetaRaceNodeCompletionCommand>& type);
  void Init(bool isNodeComplete, std::int32_t selectedCharId, MetaRaceModel& raceModel);
  void Execute() override;
  // The request's root for the move.
  static std::shared_ptr<MetaRaceMiniGameRoot> BuildRoot(bool isNodeComplete, std::int32_t selectedCharId,
                                                         std::int32_t level, MetaRaceSessionState held = {});

 private:
  // False for a pick, true for a finished level; it also decides whether the milestone check is
  // sent.
  bool isNodeComplete = false;
  std::int32_t selectedCharId = 0;
  MetaRaceModel* raceModel = nullptr;
};

class SaveMetaRaceDataCommand final : public MetaGameSaveProgressCommand {
 public:
  static void Describe(Core::TypeTable<SaveMetaRaceDataCommand>& type);
  // The one thing the race adds to the injected set; BuildRoot reads from the model the backed
  // racer and whether the whole game is complete.
  void Init(MetaRaceModel& model) { metaModel = &model; }
  void Execute() override;
  static std::shared_ptr<MetaRaceMiniGameRoot> BuildRoot(const MetaRaceModel& model,
                                                         MetaRaceSessionState held);

 private:
  MetaRaceModel* metaModel = nullptr;
};

class UpdateMetaRaceSessionStateCommand final : public UpdateMetaGameSessionStateCommand {
 public:
  static void Describe(Core::TypeTable<UpdateMetaRaceSessionStateCommand>& type) {
    type.Base<UpdateMetaGameSessionStateCommand>();
  }

 protected:
  // Asks for the initial state in the race's own type, so that the race's fields are read along
  // with the common ones.
  bool RequestTypedState() override;
};

void Register(Core::TypeRegistry& registry);

}  // namespace com::qorgames::videobingo::meta::race
