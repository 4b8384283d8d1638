/*
 * Runs the client side of a dice-board meta game, from opening and rolling to confirming,
 * completing a level and saving. The binder ties signals to commands, which build a request from
 * the model and convert the reply to a MetaDiceBoardSpinResultVO. MetaDiceBoardSpinResultCommand
 * stores that reply in the model and, a second later, signals that it can be processed. The model
 * is the shared state: its counters and isAckCall go into the next request and are refilled or
 * checked against the next reply. The level configuration has to be in the model before a roll's
 * reply is taken, because the tiles come from it.
 */
#include "games/video_bingo/meta/dice_board/dice_board.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "core/json.h"
#include "core/type_registry.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/meta/dice_board/views.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "weft/json/json_attributes.h"

namespace com::qorgames::videobingo::meta::diceBoard {
namespace {

using Weft::SDK::Utils::Json::JsonPropertyAttribute;
using Weft::SDK::Utils::Json::JsonSerializationAttribute;
using Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize;

// Turns a name from data into its enum value, and throws std::invalid_argument when there is none,
// so callers never get a default in its place. The word in what only fills the message, for
// instance "No tile type is named ...".
template <class Enum>
Enum ParseName(const std::string& name, const char* what) {
  if (const std::optional<Enum> value = Core::ParseEnum<Enum>(name, true)) return *value;
  throw std::invalid_argument(fmt::format("No {} is named \"{}\".", what, name));
}

// Shared reader for the show, node completion and save replies. A reply that cannot be converted
// may come back as null, so users of the result have to test it.
std::shared_ptr<IMetaSpinResultVO> ReadReply(const Core::Value& reply) {
  return IVBNetworkService::ConvertOrNull<MetaDiceBoardSpinResultVO>(reply);
}

}  // namespace

E_META_BOARD_TILE_TYPE ParseTileType(const std::string& name) {
  return ParseName<E_META_BOARD_TILE_TYPE>(name, "tile type");
}

E_META_BOARD_TILE_SPRITE_TYPE ParseSpriteType(const std::string& name) {
  return ParseName<E_META_BOARD_TILE_SPRITE_TYPE>(name, "tile sprite");
}

E_META_TILE_AWARD_TYPE ParseTileAwardType(const std::string& name) {
  return ParseName<E_META_TILE_AWARD_TYPE>(name, "tile award");
}

E_META_TOKEN_AWARD_TYPE ParseTokenAwardType(const std::string& name) {
  return ParseName<E_META_TOKEN_AWARD_TYPE>(name, "token award");
}

// Layouts and sprites

void DiceBoardTileData::Describe(Core::TypeTable<DiceBoardTileData>& type) {
  // The quoted names are what stored data is matched against. A member can be renamed freely in
  // C++, but changing its string cuts it off from existing data.
  type.Field("xScale", &DiceBoardTileData::xScale)
      .Field("animType", &DiceBoardTileData::animType)
      .Field("IsHousePresent", &DiceBoardTileData::IsHousePresent);
}

void LevelLayoutData::Describe(Core::TypeTable<LevelLayoutData>& type) {
  type.Field("layoutId", &LevelLayoutData::layoutId)
      .Field("diceBoardTileData", &LevelLayoutData::diceBoardTileData);
}

void DiceBoardLevelLayoutConfig::Describe(Core::TypeTable<DiceBoardLevelLayoutConfig>& type) {
  type.Field("levelLayoutData", &DiceBoardLevelLayoutConfig::levelLayoutData);
}

void ItemMap::Describe(Core::TypeTable<ItemMap>& type) {
  type.Field("ItemName", &ItemMap::ItemName).Field("ItemSprite", &ItemMap::ItemSprite);
}

void MetaDiceBoardSpriteMapping::Describe(Core::TypeTable<MetaDiceBoardSpriteMapping>& type) {
  type.Field("BoardItems", &MetaDiceBoardSpriteMapping::BoardItems);
}

// Wire records

void ItemBucketInfo::Describe(Core::TypeTable<ItemBucketInfo>& type) {
  // From here on the records carry JsonSerializationAttribute, which the layout and sprite types
  // above do not, because these travel in requests, replies and the engine configuration.
  type.Attribute(JsonSerializationAttribute()).Field("itemsRequired", &ItemBucketInfo::itemsRequired);
}

void BoardTileInfo::Describe(Core::TypeTable<BoardTileInfo>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("tileType", &BoardTileInfo::tileType)
      .Field("awardType", &BoardTileInfo::awardType)
      .Field("awardCount", &BoardTileInfo::awardCount);
}

void MetaDiceBoardLevelInfo::Describe(Core::TypeTable<MetaDiceBoardLevelInfo>& type) {
  using Self = MetaDiceBoardLevelInfo;
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &Self::id)
      .Field("boardId", &Self::boardId)
      .Field("levelAward", &Self::levelAward)
      .Field("collectiblesRequired", &Self::collectiblesRequired)
      .Field("isStretchGoal", &Self::isStretchGoal)
      .Field("awardForBucket", &Self::awardForBucket)
      .Field("awardForExtraItems", &Self::awardForExtraItems)
      .Field("itemBuckets", &Self::itemBuckets)
      .Field("tiles", &Self::tiles);
}

void MetaDiceBoardGameEngine::Describe(Core::TypeTable<MetaDiceBoardGameEngine>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMetaGameEngine>()
      .Field("levels", &MetaDiceBoardGameEngine::levels);
}

void ItemBucketState::Describe(Core::TypeTable<ItemBucketState>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("itemsColleced", &ItemBucketState::itemsColleced)
      .Field("itemsRequired", &ItemBucketState::itemsRequired)
      .Field("itemStatus", &ItemBucketState::itemStatus);
}

// Parses the stored text anew at each call, so a status the enum does not know surfaces here as
// std::invalid_argument and not when the reply is read.
ENUM_NODE_PROGRESSION_STATUS ItemBucketState::GetStatus() const {
  return ParseName<ENUM_NODE_PROGRESSION_STATUS>(itemStatus, "bucket status");
}

void BoardLevelState::Describe(Core::TypeTable<BoardLevelState>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("startPosition", &BoardLevelState::startPosition)
      .Field("itemState", &BoardLevelState::itemState);
}

// Turns the map from bucket name to bucket record into typed pairs, in the order in which the map
// yields its members. The result holds copies, so changing them does not touch itemState.
std::vector<std::pair<E_META_BOARD_TILE_TYPE, ItemBucketState>> BoardLevelState::GetBucketState() const {
  std::vector<std::pair<E_META_BOARD_TILE_TYPE, ItemBucketState>> buckets;
  // A level without bucket data is not an error; it simply yields an empty list.
  if (!itemState.IsMap()) return buckets;
  for (const auto& [name, bucket] : itemState.Members()) {
    // One entry that cannot be converted fails the whole call, so the caller never receives a list
    // with a bucket silently left out.
    std::shared_ptr<ItemBucketState> state = IVBNetworkService::ConvertOrNull<ItemBucketState>(bucket);
    if (state == nullptr) throw std::invalid_argument("The bucket " + name + " is no bucket.");
    buckets.emplace_back(GetItemType(name), *state);
  }
  return buckets;
}

void DiceState::Describe(Core::TypeTable<DiceState>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("rollCount", &DiceState::rollCount)
      .Field("collectiblesRequired", &DiceState::collectiblesRequired)
      .Field("collectiblesRemaining", &DiceState::collectiblesRemaining);
}

void DiceResult::Describe(Core::TypeTable<DiceResult>& type) {
  // The member tokenAwards is called "awards" in the JSON. UpdateBoardData later reads it as a map
  // from award name to amount.
  type.Attribute(JsonSerializationAttribute())
      .Field("diceNumber", &DiceResult::diceNumber)
      .Field("fromPosition", &DiceResult::fromPosition)
      .Field("toPosition", &DiceResult::toPosition)
      .Field("awardType", &DiceResult::awardType)
      .Field("tokenAwards", &DiceResult::tokenAwards, JsonPropertyAttribute{"awards"});
}

void MetaDiceBoardSaveData::Describe(Core::TypeTable<MetaDiceBoardSaveData>& type) {
  using Self = MetaDiceBoardSaveData;
  type.Attribute(JsonSerializationAttribute())
      .Field("levelId", &Self::levelId)
      .Field("isTap", &Self::isTap)
      .Field("tapsPL", &Self::tapsPL)
      .Field("movedPL", &Self::movedPL)
      .Field("coinsPL", &Self::coinsPL)
      .Field("candysPL", &Self::candysPL);
}

void MetaDiceBoardSpinResult::Describe(Core::TypeTable<MetaDiceBoardSpinResult>& type) {
  using Self = MetaDiceBoardSpinResult;
  type.Attribute(JsonSerializationAttribute())
      .Field("tokensEarned", &Self::tokensEarned)
      .Field("metaGameCompletionTriggered", &Self::metaGameCompletionTriggered)
      .Field("clientData", &Self::clientData)
      .Field("diceState", &Self::diceState)
      .Field("currentLevelState", &Self::currentLevelState)
      .Field("diceResult", &Self::diceResult);
}

void MetaDiceBoardMiniGameSpinParams::Describe(Core::TypeTable<MetaDiceBoardMiniGameSpinParams>& type) {
  using Self = MetaDiceBoardMiniGameSpinParams;
  // Three members have other names on the wire: currentNodeComplete is "isComplete", isAck is
  // "ack" and doSaveData is "saveData". Look for those names when comparing logged requests with
  // this code.
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMiniGameSpinParams>()
      .Field("currentNodeComplete", &Self::currentNodeComplete, JsonPropertyAttribute{"isComplete"})
      .Field("isSubLevelComplete", &Self::isSubLevelComplete)
      .Field("currentLevel", &Self::currentLevel)
      .Field("isAck", &Self::isAck, JsonPropertyAttribute{"ack"})
      .Field("doSaveData", &Self::doSaveData, JsonPropertyAttribute{"saveData"})
      .Field("clientData", &Self::clientData);
}

void MetaDiceBoardSpinResultVO::Describe(Core::TypeTable<MetaDiceBoardSpinResultVO>& type) {
  DescribeReply(type);
}

// Needs state to be set, since it is dereferenced without a test. The commands also use this form
// to log what they send.
Core::Value MetaDiceBoardMiniGameRoot::ToValue() const {
  return Core::Value::Map(
      {{"state", state->ToValue()}, {"engineConfig", engineConfig}, {"tokensBet", tokensBet}});
}

// Model

const MetaDiceBoardLevelInfo* MetaDiceBoardModel::GetLevelInfo(std::int32_t level) const {
  if (engineConfig == nullptr) return nullptr;
  const auto found = std::ranges::find(engineConfig->levels, level, &MetaDiceBoardLevelInfo::id);
  return found != engineConfig->levels.end() ? &*found : nullptr;
}

// Returns 0 for an unknown level or when no configuration is loaded, which a caller cannot tell
// from a configured 0. The two getters below follow the same rule.
std::int32_t MetaDiceBoardModel::GetBoardId(std::int32_t level) const {
  const MetaDiceBoardLevelInfo* info = GetLevelInfo(level);
  return info != nullptr ? info->boardId : 0;
}

std::int32_t MetaDiceBoardModel::GetAwardForLevel(std::int32_t level) const {
  const MetaDiceBoardLevelInfo* info = GetLevelInfo(level);
  return info != nullptr ? info->levelAward : 0;
}

std::int32_t MetaDiceBoardModel::GetCollectiblesRequiredForLevel(std::int32_t level) const {
  const MetaDiceBoardLevelInfo* info = GetLevelInfo(level);
  return info != nullptr ? info->collectiblesRequired : 0;
}

// Picks the sprite by composing its enum name from the tile type and the amount. An award of 1
// uses the plain tile name, while an award of 3 uses that name with "_GROUP" added. A tile type
// that can carry larger amounts therefore needs a sprite value with that suffix.
E_META_BOARD_TILE_SPRITE_TYPE MetaDiceBoardModel::GetSpriteType(const std::string& name,
                                                                std::int32_t awardCount) {
  const E_META_BOARD_TILE_TYPE type = GetTileType(name);
  // TOKEN and NORMAL keep their single sprite whatever the amount. For the other types anything
  // but exactly 1 counts as a group, and that includes 0.
  if (type == E_META_BOARD_TILE_TYPE::TOKEN || type == E_META_BOARD_TILE_TYPE::NORMAL || awardCount == 1)
    return GetSpriteType(Core::EnumName(type));
  return GetSpriteType(Core::EnumName(type) + "_GROUP");
}

// Testing for a roll comes first because UpdateBoardData leaves the payouts of an earlier roll in
// AwardPayouts when a reply carries no dice result.
bool MetaDiceBoardModel::HasTokenAwardOfType(E_META_TOKEN_AWARD_TYPE type) const {
  return currentDiceResult.has_value() && AwardPayouts.contains(type);
}

// Throws when the award is absent and does not look at currentDiceResult, so ask
// HasTokenAwardOfType first.
std::int32_t MetaDiceBoardModel::GetTokenAwardByType(E_META_TOKEN_AWARD_TYPE type) const {
  const auto found = AwardPayouts.find(type);
  if (found == AwardPayouts.end())
    throw std::out_of_range("The roll has no award " + Core::EnumName(type) + ".");
  return found->second;
}

// Copies the board, dice and roll out of resultVO, which TakeResult must have set along with
// currentLevel. A confirmation's reply does not come through here, so the roll being shown stays
// in place meanwhile.
void MetaDiceBoardModel::UpdateBoardData() {
  isLevelComplete = false;
  const MetaDiceBoardLevelInfo* level = GetLevelInfo(currentLevel);
  // Thrown before tiles, dice state or roll are replaced, so an unknown level leaves those as they
  // were. MetaDiceBoardSpinResultCommand::Execute catches it and reports a failed reply.
  if (level == nullptr) throw std::out_of_range(fmt::format("No level {} is configured.", currentLevel));
  currentTilesState = level->tiles;
  const MetaDiceBoardSpinResult& wins = resultVO->metaGameWins;
  currentDiceState = wins.diceState;
  currentLevelInfoState = wins.currentLevelState;
  currentDiceResult = wins.diceResult;
  // Without a roll there are no awards to read, and AwardPayouts keeps its earlier content.
  if (!currentDiceResult) return;
  // Collected in a local map and moved in at the end, so an unknown award name throws before
  // AwardPayouts has been touched.
  std::map<E_META_TOKEN_AWARD_TYPE, std::int32_t> awards;
  // Amounts are added up in case two names parse to the same type: 2 and 3 give 5. An amount that
  // does not fit a 32-bit integer counts as 0 and does not fail the reply.
  if (currentDiceResult->tokenAwards.IsMap()) {
    for (const auto& [name, amount] : currentDiceResult->tokenAwards.Members())
      awards[ParseTokenAwardType(name)] += amount.TryInt32().value_or(0);
  }
  AwardPayouts = std::move(awards);
}

void MetaDiceBoardModel::TakeStatistics(const MetaDiceBoardSaveData& data) {
  diceTapsPerLevel = data.tapsPL;
  positionsMovedPerLevel = data.movedPL;
  boardCoinsWonPerLevel = data.coinsPL;
  // Anything but a map is replaced by an empty one, so the value echoed in the next request is
  // always a map.
  candysWonPerLevel = data.candysPL.IsMap() ? data.candysPL : Core::Value::Map();
}

// Clears only the per-level statistics; level, tiles and roll stay. DispatchResult calls it before
// the reply is passed on, and TakeStatistics then fills the counters from that reply.
void MetaDiceBoardModel::ResetOnNodeComplete() {
  diceTapsPerLevel = 0;
  positionsMovedPerLevel = 0;
  boardCoinsWonPerLevel = 0;
  candysWonPerLevel = Core::Value::Map();
}

// Decides whether the roll on show still has to be confirmed by the backend. Suppose a roll ends
// at position 7: the first call returns true, a confirmation that reports 5 makes it true again,
// and one that reports 7 ends the round with false. It changes state when it returns false, so it
// is no plain query: asked again about the same roll, it would start a new round.
bool MetaDiceBoardModel::NeedsAckCall() {
  if (saveData.isTap && currentDiceResult) {
    // No confirmation has been started for this roll, so there is no startPositionFromACK of its
    // own to compare yet.
    if (!isAckCall) return true;
    Core::LogWarning(fmt::format(" check   ::   startPositionFromACK = {}  ==   topos = {}",
                                 startPositionFromACK, currentDiceResult->toPosition));
    if (startPositionFromACK != currentDiceResult->toPosition) {
      // Bounds the repeats: once MAX_ACK_CALLS confirmations have been started without agreement,
      // the roll is accepted as it is and only a warning is logged. Without the bound a lasting
      // mismatch would keep asking for confirmations.
      if (ackCalls < MetaDiceBoardConstants::MAX_ACK_CALLS) return true;
      Core::LogWarning(fmt::format(
          "[MetaDiceBoardModel]: the roll is shown unconfirmed after {} confirmations", ackCalls));
    }
  }
  // Both are reset together, so that the next reply is taken as a full result again and the next
  // roll gets its full number of attempts.
  isAckCall = false;
  ackCalls = 0;
  return false;
}

// Has to run before the confirmation is built and before its reply arrives: BuildRoot copies the
// flag into isAck, and TakeResult uses it to tell a confirmation from a roll. The count feeds the
// limit in NeedsAckCall.
void MetaDiceBoardModel::BeginAckCall() {
  isAckCall = true;
  ++ackCalls;
}

// A snapshot for the log, written after each reply that TakeResult has accepted. Award types
// appear by name, and a missing roll as an empty value.
Core::Value MetaDiceBoardModel::ToValue() const {
  Core::Value awards = Core::Value::Map();
  for (const auto& [kind, amount] : AwardPayouts) awards.Set(Core::EnumName(kind), amount);
  return Core::Value::Map(
      {{"currentLevel", currentLevel},
       {"BoardId", BoardId},
       {"isMetaGameComplete", complete},
       {"diceState", JsonPreSerialize(currentDiceState)},
       {"levelState", JsonPreSerialize(currentLevelInfoState)},
       {"diceResult", currentDiceResult ? JsonPreSerialize(*currentDiceResult) : Core::Value()},
       {"awards", awards},
       {"isLevelComplete", isLevelComplete},
       {"awardTokenBalance", awardTokenBalance},
       {"isAckCall", isAckCall},
       {"startPositionFromACK", startPositionFromACK},
       {"tapsPL", diceTapsPerLevel},
       {"movedPL", positionsMovedPerLevel},
       {"coinsPL", boardCoinsWonPerLevel},
       {"candysPL", candysWonPerLevel}});
}

// Assets and scene references

void MetaDiceBoardAssetReferences::Describe(Core::TypeTable<MetaDiceBoardAssetReferences>& type) {
  using Self = MetaDiceBoardAssetReferences;
  type.Base<Engine::Component>()
      .Field("BoardPrefab", &Self::BoardPrefab)
      .Field("Prefabs", &Self::Prefabs)
      .Field("SpriteMapping", &Self::SpriteMapping)
      .Field("metaGameDiceBoardLevelLayoutConfig", &Self::metaGameDiceBoardLevelLayoutConfig);
}

// Builds the lookup tables behind GetPrefabByName and GetItemSpriteByType, so it must run before
// them. It clears first and can therefore be run again. The tables hold plain pointers to objects
// that Prefabs and SpriteMapping refer to.
void MetaDiceBoardAssetReferences::Init() {
  _prefabMap.clear();
  for (const Core::Own<Engine::Template>& prefab : Prefabs) {
    if (!prefab) continue;
    // The name as authored, without its bundle.
    const std::string& asset = prefab->AssetName();
    // Keeps what follows the last slash: in "ui/board/Tile" that slash is at index 8, so the key
    // is "Tile". A name without a slash is used whole. Two prefabs from different folders can thus
    // collide, which the next check turns into an exception.
    const std::string name = asset.substr(asset.rfind('/') == std::string::npos ? 0 : asset.rfind('/') + 1);
    if (!_prefabMap.emplace(name, prefab.Get()).second)
      throw std::invalid_argument("Two templates are named " + name + ".");
  }
  _itemSpriteMap.clear();
  for (const ItemMap& item : SpriteMapping.BoardItems) {
    // A null sprite is still entered here, unlike a null prefab, and GetItemSpriteByType later
    // treats it as missing.
    if (!_itemSpriteMap.emplace(item.ItemName, item.ItemSprite.Get()).second)
      throw std::invalid_argument("Two sprites are mapped to " + Core::EnumName(item.ItemName) + ".");
  }
  metaGameDiceBoardTileData.clear();
}

// Returns a reference and so has no way to say "not found": a missing template is logged with its
// name and then thrown as std::out_of_range. GetItemSpriteByType works the same way.
const Engine::Template& MetaDiceBoardAssetReferences::GetPrefabByName(const std::string& name) const {
  const auto found = _prefabMap.find(name);
  if (found == _prefabMap.end() || found->second == nullptr) {
    const std::string message =
        fmt::format("[MetaDiceBoardAssetReferences]: Prefab with id {} could not be found", name);
    VBLog::LogHandledException(LogException(message));
    throw std::out_of_range(message);
  }
  return *found->second;
}

const Engine::Sprite& MetaDiceBoardAssetReferences::GetItemSpriteByType(
    E_META_BOARD_TILE_SPRITE_TYPE type) const {
  const auto found = _itemSpriteMap.find(type);
  if (found == _itemSpriteMap.end() || found->second == nullptr) {
    const std::string message = fmt::format(
        "[MetaDiceBoardAssetReferences]: Item Sprite with id {} could not be found", Core::EnumName(type));
    VBLog::LogHandledException(LogException(message));
    throw std::out_of_range(message);
  }
  return *found->second;
}

// Refills the one shared tile list and returns a reference to it, so the next load changes what
// earlier callers hold. Layouts with the same id are joined in configuration order: 10 tiles and 6
// tiles give 16. An unknown id gives an empty list.
const std::vector<DiceBoardTileData>& MetaDiceBoardAssetReferences::LoadTileDataByLayoutId(
    std::int32_t layoutId) {
  metaGameDiceBoardTileData.clear();
  for (const LevelLayoutData& layout : metaGameDiceBoardLevelLayoutConfig.levelLayoutData) {
    if (layout.layoutId == layoutId)
      metaGameDiceBoardTileData.insert(metaGameDiceBoardTileData.end(), layout.diceBoardTileData.begin(),
                                       layout.diceBoardTileData.end());
  }
  return metaGameDiceBoardTileData;
}

// Reads from the layout loaded last, so LoadTileDataByLayoutId has to come first. An index past
// the end throws std::out_of_range, and so does a negative one, because the cast turns it into a
// huge unsigned number.
const DiceBoardTileData& MetaDiceBoardAssetReferences::DiceBoardTileDataByIndex(std::int32_t index) const {
  return metaGameDiceBoardTileData.at(static_cast<std::size_t>(index));
}

// The lookup tables are emptied along with Prefabs, since their plain pointers would otherwise
// outlive the references that keep the templates loaded.
void MetaDiceBoardAssetReferences::OnDestroy() {
  Prefabs.clear();
  BoardPrefab = nullptr;
  _prefabMap.clear();
  _itemSpriteMap.clear();
  metaGameDiceBoardTileData.clear();
  Engine::Component::OnDestroy();
}

void DiceBoardObjectRefs::Describe(Core::TypeTable<DiceBoardObjectRefs>& type) {
  using Self = DiceBoardObjectRefs;
  type.Base<Engine::Component>()
      .Field("bucketCoinSpawnMarker", &Self::bucketCoinSpawnMarker)
      .Field("TLCCompletePanel", &Self::TLCCompletePanel)
      .Field("LevelInfoView", &Self::LevelInfoView);
}

// Null means either that the scene has no level info view or that the view has no bucket for this
// type; callers have to handle both.
Engine::Node* DiceBoardObjectRefs::GetBucketObjectForType(E_META_BOARD_TILE_TYPE type) const {
  if (!LevelInfoView) return nullptr;
  DiceBoardBucketItemView* bucket = (*LevelInfoView)[type];
  return bucket != nullptr ? &bucket->GetNode() : nullptr;
}

// Binder

void MetagameDiceBoard::Describe(Core::TypeTable<MetagameDiceBoard>& type) {
  type.Base<MetaGameBinder>()
      .Inject(&MetagameDiceBoard::Inject)
      .Field("diceBoardObjectRefs", &MetagameDiceBoard::diceBoardObjectRefs);
}

void MetagameDiceBoard::InstallBindings(Core::Container& newContainer) {
  // Kept for UnbindInjections, which is not handed a container of its own.
  container = &newContainer;
  MetaGameBinder::InstallBindings(newContainer);
  injection::BindSignalToCommand<InitMetaGameSignal, InitMetaDiceBoardCommand>(newContainer);
  injection::BindSignalToCommand<ShowMetaGame, ShowMetaDiceBoardCommand>(newContainer);
  injection::BindSignalToCommand<OnMetaSpinResult, MetaDiceBoardSpinResultCommand>(newContainer);
  injection::BindSignalToCommand<UpdateMetaGameSessionState, UpdateMetaDiceBoardSessionStateCommand>(
      newContainer);
  injection::BindSignalToCommand<SaveMetaGameDataSignal, SaveMetaDiceBoardDataCommand>(newContainer);
  // Rolls, confirmations and level completions share one command. The flag passed to its Init
  // separates completions from the other two, and the model's isAckCall separates a confirmation
  // from a roll.
  injection::BindSignalToCommand<OnTapDiceSignal, OnMetaDiceBoardNodeCompletionCommand>(newContainer);
  injection::BindSignalToCommand<OnTapDiceACKSignal, OnMetaDiceBoardNodeCompletionCommand>(newContainer);
  injection::BindSignalToCommand<DiceBoardLevelCompletionSignal, OnMetaDiceBoardNodeCompletionCommand>(
      newContainer);
  // Bound under the interface as well, so that general meta game code and the dice-board commands
  // can work on the same model.
  newContainer.Bind<MetaDiceBoardModel>().As<IMetaGameModel>();
  newContainer.Bind<MetaDiceBoardAssets>();
  // The scene reference is optional; when it is not set, DiceBoardObjectRefs stays unbound in this
  // container.
  if (diceBoardObjectRefs) newContainer.BindInstance(*diceBoardObjectRefs);
  // The plain bindings from here to the end of the method are undone one by one in
  // UnbindInjections. Add or remove a signal in both places.
  newContainer.Bind<ProcessDiceBoardSpinResult>();
  newContainer.Bind<OnLoadNewBoardSignal>();
  newContainer.Bind<OnUpdateBoardSignal>();
  newContainer.Bind<ResetDiceBoardSignal>();
  newContainer.Bind<OnRollCompleteSignal>();
  newContainer.Bind<DiceBoardLevelRewardClosed>();
  newContainer.Bind<UpdateDiceLevelInfoSignal>();
  newContainer.Bind<ShowDiceBoardFtue>();
  newContainer.Bind<HideDiceBoardFtue>();
  newContainer.Bind<StartNPCMovement>();
  newContainer.Bind<DiceBoardReplyFailedSignal>();
}

void MetagameDiceBoard::InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) {
  binder.BindViewMediator<DiceBoardGameView, DiceBoardGameMediator>();
  binder.BindViewMediator<DiceBoardFtuePopUpView, DiceBoardFtuePopUpMediator>();
  binder.BindViewMediator<DiceBoardLevelRewardView, DiceBoardLevelRewardMediator>();
  binder.BindViewMediator<DiceBoardLayoutView, DiceBoardLayoutMediator>();
  binder.BindViewMediator<DiceBoardTileView, DiceBoardTileMediator>();
  binder.BindViewMediator<DiceBoardRollDiceView, DiceBoardRollDiceMediator>();
  binder.BindViewMediator<DiceBoardLevelInfoView, DiceBoardLevelInfoMediator>();
  binder.BindViewMediator<DiceBoardBucketItemView, DiceBoardBucketItemMediator>();
}

// Reads the engine configuration only to leave it in the log; InitMetaDiceBoardCommand reads it
// again and stores it in the model. A missing service or configuration just skips the entry.
void MetagameDiceBoard::InitSpinService() {
  MetaGameBinder::InitSpinService();
  if (networkService == nullptr) return;
  if (const auto engine = ReadMiniGameEngine<MetaDiceBoardGameEngine>(*networkService))
    VBLog::LeaveBreadcrumb("[Minigame InitSpinService]: ConfigData :" +
                           Core::ToJson(JsonPreSerialize(*engine)));
}

void MetagameDiceBoard::UnbindInjections() {
  // The container is null when InstallBindings has not run, and then only the base class has
  // something to undo.
  if (container) {
    container->Unbind<ProcessDiceBoardSpinResult>();
    container->Unbind<OnLoadNewBoardSignal>();
    container->Unbind<OnUpdateBoardSignal>();
    container->Unbind<ResetDiceBoardSignal>();
    container->Unbind<OnRollCompleteSignal>();
    container->Unbind<DiceBoardLevelRewardClosed>();
    container->Unbind<UpdateDiceLevelInfoSignal>();
    container->Unbind<ShowDiceBoardFtue>();
    container->Unbind<HideDiceBoardFtue>();
    container->Unbind<StartNPCMovement>();
    container->Unbind<DiceBoardReplyFailedSignal>();
  }
  MetaGameBinder::UnbindInjections();
}

// Init

void InitMetaDiceBoardCommand::Describe(Core::TypeTable<InitMetaDiceBoardCommand>& type) {
  type.Base<InitMetaGameCommand>().Inject(&InitMetaDiceBoardCommand::Init);
}

// Puts the level configuration into the model, where GetLevelInfo and the getters built on it
// look. A failed read returns early and leaves the earlier configuration in use.
void InitMetaDiceBoardCommand::ExtractConfigData() {
  const std::shared_ptr<MetaDiceBoardGameEngine> engine =
      ReadMiniGameEngine<MetaDiceBoardGameEngine>(*networkService);
  if (engine == nullptr) return;
  diceBoardModel->engineConfig = engine;
  Core::LogWarning(" InitMetaDiceBoardCommand  (metaModel) :\n" + Core::ToJson(JsonPreSerialize(*engine)));
}

// Show

void ShowMetaDiceBoardCommand::Describe(Core::TypeTable<ShowMetaDiceBoardCommand>& type) {
  type.Base<MetaGameShowCommand>().Inject(&ShowMetaDiceBoardCommand::Init);
}

void ShowMetaDiceBoardCommand::Execute() {
  ShowMetaGameCommand::Execute();
  // Goes out before the request, so that the command bound to it can load the levels;
  // UpdateBoardData throws when the reply's level is not configured.
  initMetaGameSignal->Dispatch();
  MetaDiceBoardMiniGameRoot root;
  if (playerModel->IsTLCFtueActive) root.Params().isTlcFTUE = true;
  Open(root, [](const Core::Value& reply) {
    return LeaveReplyTrail(ReadReply(reply), "ShowMetaDiceBoardCommand : \n",
                           "ShowMetaDiceBoardCommand : MiniGameMove Failed!!!", false);
  });
}

// Session state

void UpdateMetaDiceBoardSessionStateCommand::Execute() {
  // The owning handle passed with the callback keeps this command alive until the reply comes,
  // since the lambda itself captures only a plain this.
  networkService->GetInitialState<MetaDiceBoardSessionState>(
      {Core::Own(this), [this](std::shared_ptr<MetaDiceBoardSessionState> state) {
         if (state != nullptr)
           VBLog::LeaveBreadcrumb("[UpdateMetaDiceBoardSessionStateCommand] : Result : " +
                                  Core::ToJson(state->ToValue()));
         OnSessionDataReceived(state == nullptr, std::move(state), true);
       }});
  VBLog::LeaveBreadcrumb("[UpdateMetaDiceBoardSessionStateCommand] : Executed ");
}

// Replies

void MetaDiceBoardSpinResultCommand::Describe(Core::TypeTable<MetaDiceBoardSpinResultCommand>& type) {
  type.Base<MetaGameSpinResultCommand>().Inject(&MetaDiceBoardSpinResultCommand::Init);
}

void MetaDiceBoardSpinResultCommand::Init(NodeStatus& status, MetaDiceBoardModel& model,
                                          ProcessDiceBoardSpinResult& process, OnMetaFTUEPopupClosed& closed,
                                          DiceBoardReplyFailedSignal& failed) {
  nodeStatus = &status;
  diceBoardModel = &model;
  processResult = &process;
  onFTUEPopupClosed = &closed;
  replyFailed = &failed;
}

// A confirmation's reply takes its client data's statistics as well: the backend keeps them and the next roll
// and save echo them, so that they are not lost with each confirmation.
void MetaDiceBoardSpinResultCommand::TakeResult(MetaDiceBoardModel& model,
                                                std::shared_ptr<MetaDiceBoardSpinResultVO> result) {
  // Set first because UpdateBoardData reads the reply from the model and not from an argument. The
  // level comes next, as both the board id and the tiles are looked up by it.
  model.resultVO = result;
  model.currentLevel = result->GetCurrentLevel();
  model.SetMetaGameComplete(result->metaGameWins.metaGameCompletionTriggered);
  const MetaDiceBoardMiniGameSpinParams& params = result->newSessionState.miniGameSpinParams;
  model.BoardId = model.GetBoardId(model.currentLevel);
  // A reply without client data yields default save data, and TakeStatistics then resets the
  // counters from it.
  model.saveData = params.clientData.value_or(MetaDiceBoardSaveData());
  model.TakeStatistics(model.saveData);
  // For a confirmation only the reported start position is kept. The dice result must survive,
  // because NeedsAckCall compares its toPosition with this value; UpdateBoardData would replace
  // it.
  if (model.isAckCall) {
    model.startPositionFromACK = result->metaGameWins.currentLevelState.startPosition;
    return;
  }
  model.UpdateBoardData();
}

// Takes the reply into the model and then continues in GoOn, either at once or after the
// introductory popup. A failure on the way is logged and answered with replyFailed, and GoOn is
// not reached.
void MetaDiceBoardSpinResultCommand::Execute() {
  MetaGameSpinResultCommand::Execute();
  try {
    // The signal carries the general result type. A reply of another kind gives null here and is
    // thrown, so it ends in the same handler as other errors.
    result = std::dynamic_pointer_cast<MetaDiceBoardSpinResultVO>(resultVO);
    if (result == nullptr) throw std::runtime_error("The reply is not the dice board's.");
    const std::string json = Core::ToJson(result->ToValue());
    VBLog::LeaveBreadcrumb("[MetaDiceBoardSpinResultCommand]: spinResultVO: " + json);
    VBLog::LeaveBreadcrumb("MetaDiceBoardSpinResultCommand : RESPONSE \n" + json);
    TakeResult(*diceBoardModel, result);
    VBLog::LeaveBreadcrumb("MetaDiceBoardSpinResultCommand :   DiceBoardModel = \n" +
                           Core::ToJson(diceBoardModel->ToValue()));
    // A newcomer sees a popup first, so GoOn is left to its closing. AddOnce makes it run a single
    // time, and the return below keeps it from also running now.
    if (playerModel->IsUserNewToMetagame()) {
      // The listener keeps the command until the popup closes, or until the screen goes with the signal.
      onFTUEPopupClosed->AddOnce(OnMetaFTUEPopupClosed::Callback(
          Core::Own<MetaDiceBoardSpinResultCommand>(this), [this] { GoOn(); }));
      return;
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(
        LogException(" [MetaDiceBoardSpinResultCommand]: DispatchResult: Error: ", error));
    // The die stops, and the player may roll again or leave.
    replyFailed->Dispatch();
    return;
  }
  GoOn();
}

// Relies on result, which Execute has set. Node states are sent out only when the reply holds
// some, so an empty map does not reach the listeners.
void MetaDiceBoardSpinResultCommand::GoOn() {
  const std::map<std::int32_t, std::string>& status =
      result->newSessionState.miniGameSpinParams.GetLevelStatus();
  if (!status.empty()) nodeStatus->Dispatch(status, false);
  CoroutineManager::StartCoroutine(COROUTINE_KEY, Process());
}

Core::Routine MetaDiceBoardSpinResultCommand::Process() {
  // The coroutine outlives the call that started it, so it holds its own reference. Without it the
  // command could be gone when the wait ends and processResult is read.
  const Core::Own<MetaDiceBoardSpinResultCommand> keep(this);
  co_await Core::Seconds(1.0);
  processResult->Dispatch();
}

// Rolls, confirmations and completions

void OnMetaDiceBoardNodeCompletionCommand::Describe(
    Core::TypeTable<OnMetaDiceBoardNodeCompletionCommand>& type) {
  type.Base<OnMetaProgressNodeComplete>().Inject(&OnMetaDiceBoardNodeCompletionCommand::Init);
}

void OnMetaDiceBoardNodeCompletionCommand::Init(bool diceTap, MetaDiceBoardModel& model,
                                                CollectionsModel& collections) {
  isDiceTap = diceTap;
  diceBoardModel = &model;
  collectionsModel = &collections;
}

// Builds the request for a roll, a confirmation or a level completion. After 4 taps and 18 steps,
// a roll sends 4 and 18 so that the backend keeps them, while a completion sends 0 and 0 because
// the next level starts counting afresh.
std::shared_ptr<MetaDiceBoardMiniGameRoot> OnMetaDiceBoardNodeCompletionCommand::BuildRoot(
    bool diceTap, const MetaDiceBoardModel& model) {
  auto root = std::make_shared<MetaDiceBoardMiniGameRoot>();
  MetaDiceBoardMiniGameSpinParams& params = root->Params();
  // A completion leaves these two fields as the new request has them. For a roll, isAck tells the
  // backend whether this is a confirmation, which depends on BeginAckCall having run before.
  if (diceTap) {
    params.currentNodeComplete = false;
    params.isAck = model.isAckCall;
  }
  params.isSubLevelComplete = diceTap;
  params.doSaveData = true;
  // The client data is optional and must exist before it is dereferenced on the next line.
  if (!params.clientData) params.clientData = MetaDiceBoardSaveData();
  MetaDiceBoardSaveData& data = *params.clientData;
  data.isTap = diceTap;
  data.levelId = model.currentLevel;
  if (diceTap) {
    data.tapsPL = model.diceTapsPerLevel;
    data.movedPL = model.positionsMovedPerLevel;
    data.coinsPL = model.boardCoinsWonPerLevel;
    data.candysPL = model.candysWonPerLevel;
  } else {
    data.tapsPL = 0;
    data.movedPL = 0;
    data.coinsPL = 0;
    data.candysPL = Core::Value::Map();
  }
  return root;
}

// Locks the buttons and the interface before sending, so that no second roll starts while one is
// under way. DispatchResult unlocks them when the reply has been handled.
void OnMetaDiceBoardNodeCompletionCommand::Execute() {
  parts::SetSharedButtonsInteractable(metaGameObjectRefs, false);
  enableUIInteraction->Dispatch(false);
  std::shared_ptr<MetaDiceBoardMiniGameRoot> root = BuildRoot(isDiceTap, *diceBoardModel);
  if (!isDiceTap) checkMileStoneCompleteSignal->Dispatch(false);
  // Rolls and confirmations go out with the Save option and completions with Click. The reader
  // turns an exception during conversion into null, which DispatchResult handles as a failed
  // request.
  ProcessNodeComplete(
      root,
      [](const Core::Value& reply) -> std::shared_ptr<IMetaSpinResultVO> {
        try {
          std::shared_ptr<IMetaSpinResultVO> result = ReadReply(reply);
          VBLog::LeaveBreadcrumb(
              result != nullptr
                  ? "[OnMetaDiceBoardNodeCompletionCommand]: OnCallbackPvt: Result: " +
                        Core::ToJson(result->ToValue())
                  : std::string("[OnMetaDiceBoardNodeCompletionCommand]: OnCallbackPvt: HasException"));
          return result;
        } catch (const std::exception& error) {
          VBLog::LogHandledException(
              LogException("[OnMetaDiceBoardNodeCompletionCommand]: OnCallbackPvt: Error : ", error));
          return nullptr;
        }
      },
      !isDiceTap, isDiceTap ? E_MetaGameOptions::Save : E_MetaGameOptions::Click, false);
  VBLog::LeaveBreadcrumb("OnMetaDiceBoardNodeCompletionCommand : (request) : \n" +
                         Core::ToJson(root->ToValue()));
}

// The balance is kept for the screen, which hands it to the host once the roll has been shown.
Core::Routine OnMetaDiceBoardNodeCompletionCommand::DispatchResult(std::shared_ptr<IMetaSpinResultVO> result,
                                                                   bool hasException, bool) {
  // Holds the command across the wait for the end of the frame, as its members are used
  // afterwards.
  const Core::Own<OnMetaDiceBoardNodeCompletionCommand> keep(this);
  co_await Core::EndOfFrame();
  try {
    if (!hasException && result != nullptr) {
      VBLog::LeaveBreadcrumb("[OnMetaDiceBoardNodeCompletionCommand]: DispatchResult");
      // The reset must precede the signal: the command that receives the result fills the same
      // counters from the reply, and a later reset would wipe them.
      metaGameModel->ResetOnNodeComplete();
      diceBoardModel->awardTokenBalance = result->GetTokenBalance();
      onMetaSpinResult->Dispatch(result);
      // Uses the level named in the reply, which may differ from the one the request was sent for.
      // If that level is not configured, the maximum becomes 0.
      collectionsModel->maxRequired =
          diceBoardModel->GetCollectiblesRequiredForLevel(result->GetCurrentLevel());
    } else {
      VBLog::LogHandledException(
          LogException("[OnMetaDiceBoardNodeCompletionCommand]: DispatchResult: HasException"));
      // A failed roll or completion takes the player back to bingo, whereas a result that arrives
      // but cannot be processed leaves them on the board through replyFailed.
      onBackToBingo->Dispatch();
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(
        LogException("[OnMetaDiceBoardNodeCompletionCommand]: DispatchResult: Error", error));
  }
  // Placed after the handler so that the controls come back on success, on a failed request and
  // after a caught exception alike.
  parts::SetSharedButtonsInteractable(metaGameObjectRefs, true);
  enableUIInteraction->Dispatch(true);
  CoroutineManager::RemoveManager(COROUTINE_KEY);
}

// Save

void SaveMetaDiceBoardDataCommand::Describe(Core::TypeTable<SaveMetaDiceBoardDataCommand>& type) {
  type.Base<MetaGameSaveProgressCommand>();
}

// Builds one of three requests: an untouched default when the player goes back to bingo, a save
// with no client data once the meta game is complete, or one carrying the level and its current
// counters.
std::shared_ptr<MetaDiceBoardMiniGameRoot> SaveMetaDiceBoardDataCommand::BuildRoot(
    bool backToBingo, const MetaDiceBoardModel& model) {
  auto root = std::make_shared<MetaDiceBoardMiniGameRoot>();
  if (backToBingo) return root;
  MetaDiceBoardMiniGameSpinParams& params = root->Params();
  params.currentNodeComplete = false;
  params.isSubLevelComplete = false;
  if (model.isMetaGameComplete()) {
    params.doSaveData = true;
    // With the game complete there is no level progress left to resume, so the client data is
    // removed while doSaveData is still set.
    params.clientData.reset();
    return root;
  }
  if (!params.clientData) params.clientData = MetaDiceBoardSaveData();
  MetaDiceBoardSaveData& data = *params.clientData;
  data.levelId = model.currentLevel;
  data.tapsPL = model.diceTapsPerLevel;
  data.movedPL = model.positionsMovedPerLevel;
  data.coinsPL = model.boardCoinsWonPerLevel;
  data.candysPL = model.candysWonPerLevel;
  return root;
}

void SaveMetaDiceBoardDataCommand::Execute() {
  MetaGameSaveProgressCommand::Execute();
  // When the current model is not the dice board's, the cast gives null. The command then sends a
  // default request with the Click option, as it does for a return to bingo.
  const auto* model = dynamic_cast<const MetaDiceBoardModel*>(metagameModel);
  const bool click = isBackToBingoClicked || model == nullptr;
  std::shared_ptr<MetaDiceBoardMiniGameRoot> root =
      model != nullptr ? BuildRoot(click, *model) : std::make_shared<MetaDiceBoardMiniGameRoot>();
  Core::LogWarning((click ? "SaveMetaDiceBoardDataCommand  :: CLICK  :: (request): \n"
                          : "SaveMetaDiceBoardDataCommand  :: SAVE  :: (request): \n") +
                   Core::ToJson(root->ToValue()));
  SendSaveData(root, ReadReply, click ? E_MetaGameOptions::Click : E_MetaGameOptions::Save);
}

// Makes the binder and the two scene components known to the type registry, then adds the views.
// Call it before data or scenes that name these types are loaded.
void Register(Core::TypeRegistry& registry) {
  registry.Add<MetagameDiceBoard, MetaDiceBoardAssetReferences, DiceBoardObjectRefs>();
  RegisterViews(registry);
}

}  // namespace com::qorgames::videobingo::meta::diceBoard
