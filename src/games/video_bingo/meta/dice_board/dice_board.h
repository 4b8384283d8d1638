// The dice board: a loop of numbered tiles on which a character walks as far as the die says. The rounds'
// collectibles earn rolls; each tap on the die asks the backend for a roll, whose reply says the face, the
// tiles walked from and to, what the landing tile gave (coins, or candies for one of the level's buckets) and
// the awards of full buckets and of the level. Each roll is confirmed with a second post before it is shown.
// The client replays the replies, echoes the level's statistics back, and decides nothing of the outcome.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "games/video_bingo/meta/commands.h"
#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/meta/records.h"

namespace com::qorgames::videobingo::meta::diceBoard {

CORE_ENUM(AnimType, None = 0, Back_Walk = 1, Front_Walk = 2, Celebration = 3, Idle_Back = 4, Idle_Front = 5);
CORE_ENUM(E_META_BOARD_TILE_TYPE, NORMAL = 0, TOKEN = 1, CANDY1 = 2, CANDY2 = 3, CANDY3 = 4, CANDY4 = 5);
CORE_ENUM(E_META_BOARD_TILE_SPRITE_TYPE, NORMAL = 0, TOKEN = 1, CANDY1 = 2, CANDY1_GROUP = 3, CANDY2 = 4,
          CANDY2_GROUP = 5, CANDY3 = 6, CANDY3_GROUP = 7, CANDY4 = 8, CANDY4_GROUP = 9);
CORE_ENUM(E_META_TILE_AWARD_TYPE, NONE = 0, TOKEN = 1, ITEM = 2);
CORE_ENUM(E_META_TOKEN_AWARD_TYPE, TOKEN = 0, EXTRA_ITEM = 1, BUCKET = 2, LEVEL_COMPLETE = 3);

// Names on the wire are read ignoring case; a name of no member throws std::invalid_argument.
E_META_BOARD_TILE_TYPE ParseTileType(const std::string& name);
E_META_BOARD_TILE_SPRITE_TYPE ParseSpriteType(const std::string& name);
E_META_TILE_AWARD_TYPE ParseTileAwardType(const std::string& name);
E_META_TOKEN_AWARD_TYPE ParseTokenAwardType(const std::string& name);

struct MetaDiceBoardConstants {
  static constexpr float LOADINGSCREEN_DURATION = 0.5f;
  static constexpr char PREFAB_TOKEN_AWARD[] = "PfCoinAward";
  static constexpr char PREFAB_ITEM_AWARD[] = "PfItemAward";
  static constexpr char PREFAB_EXTRA_ITEM_AWARD[] = "PfExtraAward";
  static constexpr char PREFAB_BUCKET_AWARD[] = "PfBucketAward";
  static constexpr char PREFAB_CELEBRATE_PARTICLE[] = "PfCelebrateEffect";
  static constexpr char EXTRA_AWARD_TEXT[] = "{0} for Extra Candy";
  static constexpr char BUCKET_AWARD_TEXT[] = "{0} for Bucket full";
  static constexpr char LEVEL_NAME_TEXT[] = "Level {0}";
  static constexpr float NPC_MOVEMENT_SPEED = 1.0f;
  static constexpr float WAIT_TIME_TO_SHOW_ITEM = 1.0f;
  static constexpr float ANIM_DURATION = 2.0f;
  // Confirmations of one roll sent before the roll is shown as its reply says, whatever the backend answers.
  static constexpr std::int32_t MAX_ACK_CALLS = 3;
};

// The boards' layouts, authored with the screen: the character's facing and walk on each tile.
struct DiceBoardTileData {
  static void Describe(Core::TypeTable<DiceBoardTileData>& type);
  std::int32_t xScale = 1;
  AnimType animType = AnimType::None;
  bool IsHousePresent = false;
};

struct LevelLayoutData {
  static void Describe(Core::TypeTable<LevelLayoutData>& type);
  std::int32_t layoutId = 0;
  // Element i is tile position i+1.
  std::vector<DiceBoardTileData> diceBoardTileData;
};

struct DiceBoardLevelLayoutConfig {
  static void Describe(Core::TypeTable<DiceBoardLevelLayoutConfig>& type);
  std::vector<LevelLayoutData> levelLayoutData;
};

struct ItemMap {
  static void Describe(Core::TypeTable<ItemMap>& type);
  E_META_BOARD_TILE_SPRITE_TYPE ItemName = E_META_BOARD_TILE_SPRITE_TYPE::NORMAL;
  Core::Own<Engine::Sprite> ItemSprite;
};

struct MetaDiceBoardSpriteMapping {
  static void Describe(Core::TypeTable<MetaDiceBoardSpriteMapping>& type);
  std::vector<ItemMap> BoardItems;
};

// Wire records

struct ItemBucketInfo {
  static void Describe(Core::TypeTable<ItemBucketInfo>& type);
  std::int32_t itemsRequired = 0;
};

struct BoardTileInfo {
  static void Describe(Core::TypeTable<BoardTileInfo>& type);
  E_META_BOARD_TILE_TYPE GetType() const { return ParseTileType(tileType); }

  std::string tileType;
  std::string awardType;
  std::int32_t awardCount = 0;
};

struct MetaDiceBoardLevelInfo {
  static void Describe(Core::TypeTable<MetaDiceBoardLevelInfo>& type);
  static E_META_TILE_AWARD_TYPE GetAwardType(const std::string& name) { return ParseTileAwardType(name); }

  std::int32_t id = 0;
  std::int32_t boardId = 0;
  std::int32_t levelAward = 0;
  std::int32_t collectiblesRequired = 0;
  bool isStretchGoal = false;
  std::int32_t awardForBucket = 0;
  std::int32_t awardForExtraItems = 0;
  // Item name to an ItemBucketInfo; carried and sent back as it came.
  Core::Value itemBuckets = Core::Value::Map();
  // By tile position from 1.
  std::map<std::int32_t, BoardTileInfo> tiles;
};

struct MetaDiceBoardGameEngine : VBMetaGameEngine {
  static void Describe(Core::TypeTable<MetaDiceBoardGameEngine>& type);
  std::vector<MetaDiceBoardLevelInfo> levels;
};

struct ItemBucketState {
  static void Describe(Core::TypeTable<ItemBucketState>& type);
  ENUM_NODE_PROGRESSION_STATUS GetStatus() const;

  std::int32_t itemsColleced = 0;
  std::int32_t itemsRequired = 0;
  std::string itemStatus;
};

struct BoardLevelState {
  static void Describe(Core::TypeTable<BoardLevelState>& type);
  static E_META_BOARD_TILE_TYPE GetItemType(const std::string& name) { return ParseTileType(name); }
  // The buckets in the order of "itemState".
  std::vector<std::pair<E_META_BOARD_TILE_TYPE, ItemBucketState>> GetBucketState() const;

  std::int32_t startPosition = 1;
  // Item name to an ItemBucketState, in the order the panel shows them.
  Core::Value itemState = Core::Value::Map();
};

struct DiceState {
  static void Describe(Core::TypeTable<DiceState>& type);
  std::int32_t rollCount = 0;
  std::int32_t collectiblesRequired = 0;
  std::int32_t collectiblesRemaining = 0;
};

struct DiceResult {
  static void Describe(Core::TypeTable<DiceResult>& type);
  E_META_TILE_AWARD_TYPE GetAwardType() const { return ParseTileAwardType(awardType); }

  std::int32_t diceNumber = 0;
  std::int32_t fromPosition = 0;
  std::int32_t toPosition = 0;
  std::string awardType;
  // Award kind name to tokens.
  Core::Value tokenAwards = Core::Value::Map();
};

// The level's statistics that the backend keeps for the client and the client echoes.
struct MetaDiceBoardSaveData {
  static void Describe(Core::TypeTable<MetaDiceBoardSaveData>& type);
  std::int32_t levelId = -1;
  bool isTap = false;
  std::int32_t tapsPL = 0;
  std::int32_t movedPL = 0;
  std::int32_t coinsPL = 0;
  // Candy name to the candies won in the level.
  Core::Value candysPL = Core::Value::Map();
};

struct MetaDiceBoardSpinResult {
  static void Describe(Core::TypeTable<MetaDiceBoardSpinResult>& type);
  std::int32_t tokensEarned = 0;
  bool metaGameCompletionTriggered = false;
  std::optional<MetaDiceBoardSaveData> clientData;
  DiceState diceState;
  BoardLevelState currentLevelState;
  std::optional<DiceResult> diceResult;
};

struct MetaDiceBoardMiniGameSpinParams : VBMiniGameSpinParams {
  static void Describe(Core::TypeTable<MetaDiceBoardMiniGameSpinParams>& type);
  void SetCurrentNodeComplete() override { currentNodeComplete = true; }
  std::int32_t GetCurrentMetagameLevel() const override { return currentLevel.id; }

  bool currentNodeComplete = false;
  bool isSubLevelComplete = false;
  MetaDiceBoardLevelInfo currentLevel;
  bool isAck = false;
  bool doSaveData = false;
  std::optional<MetaDiceBoardSaveData> clientData = MetaDiceBoardSaveData();
};

struct MetaDiceBoardSessionState : TypedLumoSessionState<MetaDiceBoardMiniGameSpinParams> {
  static void Describe(Core::TypeTable<MetaDiceBoardSessionState>& type) {
    type.Attribute(Weft::SDK::Utils::Json::JsonSerializationAttribute())
        .Base<TypedLumoSessionState<MetaDiceBoardMiniGameSpinParams>>();
  }
  Core::Value ToValue() const override {
    return Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize(*this);
  }
};

struct MetaDiceBoardSpinResultVO
    : MetaMoveReplyVO<MetaDiceBoardSpinResultVO, MetaDiceBoardSpinResult, MetaDiceBoardSessionState> {
  static void Describe(Core::TypeTable<MetaDiceBoardSpinResultVO>& type);
};

class MetaDiceBoardMiniGameRoot final : public IMiniGameRoot {
 public:
  MetaDiceBoardMiniGameRoot() : state(std::make_shared<MetaDiceBoardSessionState>()) {}
  IMiniGameSpinParams* GetMiniGameSpinParams() override { return &state->miniGameSpinParams; }
  MetaDiceBoardMiniGameSpinParams& Params() { return state->miniGameSpinParams; }
  MetaDiceBoardSessionState* GetLumoSessionState() const { return state.get(); }
  Core::Value ToValue() const override;

  std::shared_ptr<MetaDiceBoardSessionState> state;
  std::string engineConfig = "useSUMM";
  std::int32_t tokensBet = 100;
};

// What the level reward dialog shows.
struct MetaDiceBoardRewardVO : MetaLevelRewardVO {
  using MetaLevelRewardVO::MetaLevelRewardVO;
};

class MetaDiceBoardModel final : public MetagameModel {
 public:
  const MetaDiceBoardLevelInfo* GetLevelInfo(std::int32_t level) const;
  const MetaDiceBoardLevelInfo* GetCurrentLevelInfo() const { return GetLevelInfo(currentLevel); }
  std::int32_t GetBoardId(std::int32_t level) const;
  std::int32_t GetCurrentBoardId() const { return GetBoardId(currentLevel); }
  std::int32_t GetAwardForLevel(std::int32_t level) const;
  std::int32_t GetCollectiblesRequiredForLevel(std::int32_t level) const override;
  static E_META_BOARD_TILE_TYPE GetTileType(const std::string& name) { return ParseTileType(name); }
  static E_META_BOARD_TILE_SPRITE_TYPE GetSpriteType(const std::string& name) {
    return ParseSpriteType(name);
  }
  // A token tile, or a candy tile of one candy, shows its type's own sprite; more candies show the group.
  static E_META_BOARD_TILE_SPRITE_TYPE GetSpriteType(const std::string& name, std::int32_t awardCount);
  bool HasTokenAwardOfType(E_META_TOKEN_AWARD_TYPE type) const;
  // Throws std::out_of_range for a kind that the roll did not award.
  std::int32_t GetTokenAwardByType(E_META_TOKEN_AWARD_TYPE type) const;
  // Applies the stored reply: its tiles, dice state, level state, roll and awards.
  void UpdateBoardData();
  // The statistics of the stored reply's client data.
  void TakeStatistics(const MetaDiceBoardSaveData& data);
  void ResetOnNodeComplete() override;
  void ResetOnSave() override { isLevelComplete = false; }
  // Whether the roll on show is to be confirmed (again) before it is shown: a roll that a tap brought is
  // confirmed until the backend's start position is the roll's destination, at most MAX_ACK_CALLS times.
  // False, and the exchange over, once the roll may be shown.
  bool NeedsAckCall();
  void BeginAckCall();
  Core::Value ToValue() const;

  std::shared_ptr<MetaDiceBoardGameEngine> engineConfig;
  std::shared_ptr<MetaDiceBoardSpinResultVO> resultVO;
  MetaDiceBoardSaveData saveData;
  std::int32_t BoardId = 0;
  std::map<std::int32_t, BoardTileInfo> currentTilesState;
  DiceState currentDiceState;
  BoardLevelState currentLevelInfoState;
  std::optional<DiceResult> currentDiceResult;
  std::map<E_META_TOKEN_AWARD_TYPE, std::int32_t> AwardPayouts;
  bool isLevelComplete = false;
  std::int64_t awardTokenBalance = 0;
  bool isAckCall = false;
  std::int32_t startPositionFromACK = 1;
  // Confirmations of the roll on show sent so far.
  std::int32_t ackCalls = 0;
  std::int32_t diceTapsPerLevel = 0;
  std::int32_t positionsMovedPerLevel = 0;
  std::int32_t boardCoinsWonPerLevel = 0;
  Core::Value candysWonPerLevel = Core::Value::Map();
};

class MetaDiceBoardAssetReferences;

class MetaDiceBoardAssets final : public Core::Object {
 public:
  Core::Ref<MetaDiceBoardAssetReferences> References;
};

// The screen's templates, sprites and board layouts, set with the screen.
class MetaDiceBoardAssetReferences final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MetaDiceBoardAssetReferences>& type);
  // Throws std::invalid_argument for two templates of one name or two sprites of one type.
  void Init();
  // Throws std::out_of_range for a name or a type that the screen lacks.
  const Engine::Template& GetPrefabByName(const std::string& name) const;
  const Engine::Sprite& GetItemSpriteByType(E_META_BOARD_TILE_SPRITE_TYPE type) const;
  const std::vector<DiceBoardTileData>& LoadTileDataByLayoutId(std::int32_t layoutId);
  const std::vector<DiceBoardTileData>& DiceBoardTileDataList() const { return metaGameDiceBoardTileData; }
  // Throws std::out_of_range outside the list.
  const DiceBoardTileData& DiceBoardTileDataByIndex(std::int32_t index) const;

  Core::Own<Engine::Template> BoardPrefab;
  std::vector<Core::Own<Engine::Template>> Prefabs;
  MetaDiceBoardSpriteMapping SpriteMapping;
  DiceBoardLevelLayoutConfig metaGameDiceBoardLevelLayoutConfig;

 protected:
  void OnDestroy() override;

 private:
  std::map<std::string, const Engine::Template*> _prefabMap;
  std::map<E_META_BOARD_TILE_SPRITE_TYPE, const Engine::Sprite*> _itemSpriteMap;
  std::vector<DiceBoardTileData> metaGameDiceBoardTileData;
};

class DiceBoardLevelInfoView;

// The screen's parts that the panels reach without a reference of their own; the game's binder puts it in
// the game's container.
class DiceBoardObjectRefs final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DiceBoardObjectRefs>& type);
  // None when the level panel or its bucket is missing.
  Engine::Node* GetBucketObjectForType(E_META_BOARD_TILE_TYPE type) const;
  Engine::Node* GetBucketCoinSpwanMarker() const { return bucketCoinSpawnMarker.Get(); }
  Engine::Node* GetTLCCompletePanel() const { return TLCCompletePanel.Get(); }

  Core::Ref<Engine::Node> bucketCoinSpawnMarker;
  Core::Ref<Engine::Node> TLCCompletePanel;
  Core::Ref<DiceBoardLevelInfoView> LevelInfoView;
};

class ProcessDiceBoardSpinResult final : public injection::Signal<> {};
class OnLoadNewBoardSignal final : public injection::Signal<> {};
class OnUpdateBoardSignal final : public injection::Signal<> {};
class ResetDiceBoardSignal final : public injection::Signal<> {};
class OnTapDiceSignal final : public injection::Signal<bool> {};
class OnTapDiceACKSignal final : public injection::Signal<bool> {};
class OnRollCompleteSignal final : public injection::Signal<> {};
class DiceBoardLevelCompletionSignal final : public injection::Signal<bool> {};
class DiceBoardLevelRewardClosed final : public injection::Signal<> {};
class UpdateDiceLevelInfoSignal final : public injection::Signal<> {};
class ShowDiceBoardFtue final : public injection::Signal<std::int32_t> {};
class HideDiceBoardFtue final : public injection::Signal<> {};
class StartNPCMovement final : public injection::Signal<> {};
// A reply that could not be applied: the die stops and the player may tap or leave again.
class DiceBoardReplyFailedSignal final : public injection::Signal<> {};

class MetagameDiceBoard final : public MetaGameBinder {
 public:
  static void Describe(Core::TypeTable<MetagameDiceBoard>& type);
  void Inject(IVBNetworkService& network) { networkService = &network; }
  void InstallBindings(Core::Container& container) override;
  void InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) override;
  void InitSpinService() override;
  std::int32_t GetFTUEInfoCount() const override { return 4; }
  void UnbindInjections() override;

  Core::Ref<DiceBoardObjectRefs> diceBoardObjectRefs;

 private:
  Core::Ref<Core::Container> container;
  IVBNetworkService* networkService = nullptr;
};

class InitMetaDiceBoardCommand final : public InitMetaGameCommand {
 public:
  static void Describe(Core::TypeTable<InitMetaDiceBoardCommand>& type);
  void Init(MetaDiceBoardModel& model) { diceBoardModel = &model; }

 protected:
  void ExtractConfigData() override;

 private:
  MetaDiceBoardModel* diceBoardModel = nullptr;
};

class ShowMetaDiceBoardCommand final : public MetaGameShowCommand {
 public:
  static void Describe(Core::TypeTable<ShowMetaDiceBoardCommand>& type);
  void Init(InitMetaGameSignal& init) { initMetaGameSignal = &init; }
  void Execute() override;

 private:
  InitMetaGameSignal* initMetaGameSignal = nullptr;
};

class MetaDiceBoardSpinResultCommand final : public MetaGameSpinResultCommand {
 public:
  static constexpr char COROUTINE_KEY[] =
      "com.qorgames.videobingo.meta.diceBoard.MetaDiceBoardSpinResultCommand";

  static void Describe(Core::TypeTable<MetaDiceBoardSpinResultCommand>& type);
  void Init(NodeStatus& nodeStatus, MetaDiceBoardModel& diceBoardModel,
            ProcessDiceBoardSpinResult& processResult, OnMetaFTUEPopupClosed& onFTUEPopupClosed,
            DiceBoardReplyFailedSignal& replyFailed);
  void Execute() override;
  // Copies the reply into the model as the command does; a confirmation's reply only its start position
  // and client data. Throws for a reply that cannot be applied.
  static void TakeResult(MetaDiceBoardModel& model, std::shared_ptr<MetaDiceBoardSpinResultVO> result);

 private:
  void GoOn();
  Core::Routine Process();

  NodeStatus* nodeStatus = nullptr;
  MetaDiceBoardModel* diceBoardModel = nullptr;
  ProcessDiceBoardSpinResult* processResult = nullptr;
  OnMetaFTUEPopupClosed* onFTUEPopupClosed = nullptr;
  DiceBoardReplyFailedSignal* replyFailed = nullptr;
  std::shared_ptr<MetaDiceBoardSpinResultVO> result;
};

// A roll or its confirmation (true), or the level's completion (false).
class OnMetaDiceBoardNodeCompletionCommand final : public OnMetaProgressNodeComplete {
 public:
  static void Describe(Core::TypeTable<OnMetaDiceBoardNodeCompletionCommand>& type);
  void Init(bool isDiceTap, MetaDiceBoardModel& diceBoardModel, CollectionsModel& collectionsModel);
  void Execute() override;
  // The request's root for the move.
  static std::shared_ptr<MetaDiceBoardMiniGameRoot> BuildRoot(bool isDiceTap,
                                                              const MetaDiceBoardModel& model);

 protected:
  Core::Routine DispatchResult(std::shared_ptr<IMetaSpinResultVO> result, bool hasException,
                               bool checkForIntroMilestone) override;

 private:
  bool isDiceTap = false;
  MetaDiceBoardModel* diceBoardModel = nullptr;
  CollectionsModel* collectionsModel = nullptr;
};

class SaveMetaDiceBoardDataCommand final : public MetaGameSaveProgressCommand {
 public:
  // Declared for the game's routines; the save's own steps run on the base's.
  static constexpr char COROUTINE_KEY[] = "com.qorgames.videobingo.meta.SaveMetaDiceBoardDataCommand";

  static void Describe(Core::TypeTable<SaveMetaDiceBoardDataCommand>& type);
  void Execute() override;
  static std::shared_ptr<MetaDiceBoardMiniGameRoot> BuildRoot(bool isBackToBingoClicked,
                                                              const MetaDiceBoardModel& model);
};

class UpdateMetaDiceBoardSessionStateCommand final : public UpdateMetaGameSessionStateCommand {
 public:
  static void Describe(Core::TypeTable<UpdateMetaDiceBoardSessionStateCommand>& type) {
    type.Base<UpdateMetaGameSessionStateCommand>();
  }
  void Execute() override;
};

void Register(Core::TypeRegistry& registry);

}  // namespace com::qorgames::videobingo::meta::diceBoard
