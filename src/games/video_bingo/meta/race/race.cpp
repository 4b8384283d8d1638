/*
 * Turns the backend's replies for the race into a model that the screens replay, and builds the
 * requests that go back. InstallBindings ties signals to commands; opening the race dispatches the
 * init signal, whose command stores the level configuration, and then sends the first move. A
 * reply reaches MetaRaceSpinResultCommand, where TakeResult overwrites the shared MetaRaceModel
 * before ProcessResultSignal goes out a frame later, so its listeners find the model filled.
 * Picks, finished levels and the way out start from the latest session state and change a few of
 * its fields. The Describe tables fix the names under which the records travel.
 */
#include "games/video_bingo/meta/race/race.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/build.h"
#include "core/json.h"
#include "core/text.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/node_map.h"
#include "games/video_bingo/meta/race/views.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/components.h"
#include "games/video_bingo/views/references.h"
#include "weft/json/json_attributes.h"

namespace com::qorgames::videobingo::meta::race {
namespace {

using Weft::SDK::Utils::Json::JsonPropertyAttribute;
using Weft::SDK::Utils::Json::JsonSerializationAttribute;
using Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize;

// Key under which GoOn starts the coroutine that announces a processed reply.
constexpr char kRoutines[] = "com.qorgames.videobingo.meta.race.MetaRaceSpinResultCommand";

}  // namespace

// Records

void RaceWinRewardInfo::Describe(Core::TypeTable<RaceWinRewardInfo>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("winPosition", &RaceWinRewardInfo::winPosition)
      .Field("winAmount", &RaceWinRewardInfo::winAmount);
}

void MetaRaceLevelInfo::Describe(Core::TypeTable<MetaRaceLevelInfo>& type) {
  using Self = MetaRaceLevelInfo;
  // The strings are the JSON keys, and a JsonPropertyAttribute replaces the key where it differs
  // from the field, so winRewards travels as "winReward". A C++ member can be renamed freely;
  // changing a string here changes what is read from the backend.
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &Self::id)
      .Field("name", &Self::name)
      .Field("collectiblesRequired", &Self::collectiblesRequired)
      .Field("isStretchGoal", &Self::isStretchGoal)
      .Field("levelAward", &Self::levelAward)
      .Field("awardForExtraCollectible", &Self::awardForExtraCollectible)
      .Field("coinAward", &Self::coinAward)
      .Field("trackCol", &Self::trackCol)
      .Field("trackRow", &Self::trackRow)
      .Field("winRewards", &Self::winRewards, JsonPropertyAttribute{"winReward"});
}

void MetaRaceGameEngine::Describe(Core::TypeTable<MetaRaceGameEngine>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMetaGameEngine>()
      .Field("levels", &MetaRaceGameEngine::levels);
}

void TrackInfo::Describe(Core::TypeTable<TrackInfo>& type) {
  // Both position keys are written without an inner capital, unlike charId, and must keep that
  // spelling to match the messages.
  type.Attribute(JsonSerializationAttribute())
      .Field("charId", &TrackInfo::charId)
      .Field("fromPositionIndex", &TrackInfo::fromPositionIndex, JsonPropertyAttribute{"fromposition"})
      .Field("toPositionIndex", &TrackInfo::toPositionIndex, JsonPropertyAttribute{"toposition"});
}

void WinnerInfo::Describe(Core::TypeTable<WinnerInfo>& type) {
  type.Attribute(JsonSerializationAttribute()).Field("charId", &WinnerInfo::charId);
}

void TrackPosition::Describe(Core::TypeTable<TrackPosition>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("row", &TrackPosition::row)
      .Field("col", &TrackPosition::col);
}

void CoinInfo::Describe(Core::TypeTable<CoinInfo>& type) {
  // "previousPosition" has an inner capital and "nextposition" has none, so neither key can be
  // inferred from the other or from its member.
  type.Attribute(JsonSerializationAttribute())
      .Field("prevPosition", &CoinInfo::prevPosition, JsonPropertyAttribute{"previousPosition"})
      .Field("nextPosition", &CoinInfo::nextPosition, JsonPropertyAttribute{"nextposition"});
}

void MetaRaceSaveData::Describe(Core::TypeTable<MetaRaceSaveData>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("completedNodeId", &MetaRaceSaveData::completedNodeId)
      .Field("isNodeComplete", &MetaRaceSaveData::isNodeComplete);
}

void MetaRaceMiniGameSpinParams::Describe(Core::TypeTable<MetaRaceMiniGameSpinParams>& type) {
  using Self = MetaRaceMiniGameSpinParams;
  // Five keys differ from their members, among them "isComplete" for currentNodeComplete and
  // "clientData" for saveData. The table serves both directions: TakeResult reads what came in
  // through it, and the BuildRoot functions set fields that go out through it.
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMiniGameSpinParams>()
      .Field("currentNodeComplete", &Self::currentNodeComplete, JsonPropertyAttribute{"isComplete"})
      .Field("currentLevel", &Self::currentLevel)
      .Field("selectedCharID", &Self::selectedCharID, JsonPropertyAttribute{"selectedCharId"})
      .Field("winnerInfo", &Self::winnerInfo)
      .Field("trackInfo", &Self::trackInfo)
      .Field("tokensAwarded", &Self::tokensAwarded, JsonPropertyAttribute{"awards"})
      .Field("coinInfo", &Self::coinInfo)
      .Field("saveData", &Self::saveData, JsonPropertyAttribute{"clientData"})
      .Field("collectibles", &Self::collectibles, JsonPropertyAttribute{"charCollectibles"});
}

std::optional<std::map<E_META_TOKEN_AWARD_TYPE, std::int32_t>> MetaRaceMiniGameSpinParams::GetAwardInfo()
    const {
  // Awards that are absent or no map give nullopt, an empty map gives an empty result.
  // HasTokenAwardOfType answers false in both cases.
  if (!tokensAwarded.IsMap()) return std::nullopt;
  std::map<E_META_TOKEN_AWARD_TYPE, std::int32_t> awards;
  for (const auto& [name, value] : tokensAwarded.Members()) {
    // An amount that is no number counts as 0 but still enters its kind in the result, so
    // HasTokenAwardOfType answers true for it.
    const std::int32_t amount = value.IsNumber() ? value.ToInt32() : 0;
    bool known = false;
    // A kind is recognised through this list, not through the enum itself; one added to the enum
    // alone would be reported as unknown.
    for (E_META_TOKEN_AWARD_TYPE kind :
         {E_META_TOKEN_AWARD_TYPE::TOKEN, E_META_TOKEN_AWARD_TYPE::EXTRA_ITEM,
          E_META_TOKEN_AWARD_TYPE::POSITION, E_META_TOKEN_AWARD_TYPE::LEVEL_COMPLETE}) {
      // Case is ignored, so "TOKEN" and "token" in one reply fall on the same kind and their
      // amounts add up: 5 and 3 give 8.
      if (Core::EqualsIgnoreCase(Core::EnumName(kind), name)) {
        awards[kind] += amount;
        known = true;
      }
    }
    if (!known) VBLog::LogHandledException("[MetaRaceMiniGameSpinParams]: no award kind " + name);
  }
  return awards;
}

Core::Value MetaRaceMiniGameRoot::ToValue() const {
  // The root has no Describe table, so its three keys are written by hand; the session state goes
  // under "state", with the two settings beside it.
  return Core::Value::Map(
      {{"state", rootObject.ToValue()}, {"engineConfig", engineConfig}, {"tokensBet", tokensBet}});
}

void MetaRaceSpinResult::Describe(Core::TypeTable<MetaRaceSpinResult>& type) {
  // The level statuses are read from "status", and the save data from "clientData", the same key
  // that the spin parameters use for theirs.
  type.Attribute(JsonSerializationAttribute())
      .Field("tokensEarned", &MetaRaceSpinResult::tokensEarned)
      .Field("levelStatus", &MetaRaceSpinResult::levelStatus, JsonPropertyAttribute{"status"})
      .Field("metaGameCompletionTriggered", &MetaRaceSpinResult::metaGameCompletionTriggered)
      .Field("saveData", &MetaRaceSpinResult::saveData, JsonPropertyAttribute{"clientData"});
}

void MetaRaceSpinResultVO::Describe(Core::TypeTable<MetaRaceSpinResultVO>& type) {
  DescribeReply(type);
}

// Model

void MetaRaceModel::Describe(Core::TypeTable<MetaRaceModel>& type) {
  // The injection supplies metagameModel, which the level and completion accessors dereference
  // without a check, so it has to happen before TakeResult runs.
  type.Inject(&MetaRaceModel::Inject);
}

// Searches by id, so the levels may stand in any order and the first of two equal ids wins. The
// pointer leads into engineConfig and must not be kept past the moment ExtractConfigData puts
// another configuration there. Null means that there is no configuration yet or no such level.
const MetaRaceLevelInfo* MetaRaceModel::GetLevelInfo(std::int32_t level) const {
  if (engineConfig == nullptr) return nullptr;
  const auto found = std::ranges::find(engineConfig->levels, level, &MetaRaceLevelInfo::id);
  return found != engineConfig->levels.end() ? &*found : nullptr;
}

// An unknown level gives 0, which a caller cannot tell from a level that requires nothing.
std::int32_t MetaRaceModel::GetCollectiblesRequiredForLevel(std::int32_t level) const {
  const MetaRaceLevelInfo* info = GetLevelInfo(level);
  return info != nullptr ? info->collectiblesRequired : 0;
}

std::int32_t MetaRaceModel::GetAwardForLevel(std::int32_t level) const {
  const MetaRaceLevelInfo* info = GetLevelInfo(level);
  return info != nullptr ? info->levelAward : 0;
}

// Reads the counts from the kept reply, not from a copy in the model, and converts the whole map
// again on each call. A racer that is missing, or a model without a reply, is logged and gives -1,
// so callers should compare with > 0 and not with != 0.
std::int32_t MetaRaceModel::GetCollectiblesForId(std::int32_t id) const {
  if (resultVO != nullptr) {
    const std::map<std::int32_t, std::int32_t> held =
        CountMapOf(resultVO->newSessionState.miniGameSpinParams.collectibles);
    if (const auto found = held.find(id); found != held.end()) return found->second;
  }
  VBLog::LogHandledException("collectibles doesn't contain a key:" + std::to_string(id));
  return -1;
}

bool MetaRaceModel::HasCollectible() const {
  // Racer ids run from 1 to the row count of the level in the reply, one lane each. A missing
  // racer gives -1 and so counts as having no drink; with trackRow 0 nothing is asked and the
  // answer is false.
  for (std::int32_t id = 1; id <= currentLevelInfo.trackRow; ++id) {
    if (GetCollectiblesForId(id) > 0) return true;
  }
  return false;
}

bool MetaRaceModel::HasTokenAwardOfType(E_META_TOKEN_AWARD_TYPE type) const {
  return AwardPayouts && AwardPayouts->contains(type);
}

// Ask HasTokenAwardOfType first where an award may be absent, because a miss here is logged as an
// exception before 0 is returned.
std::int32_t MetaRaceModel::GetTokenAwardByType(E_META_TOKEN_AWARD_TYPE type) const {
  if (AwardPayouts) {
    if (const auto found = AwardPayouts->find(type); found != AwardPayouts->end()) return found->second;
  }
  VBLog::LogHandledException("AwardPayouts doesn't contain a key:" + Core::EnumName(type));
  return 0;
}

// The map is keyed by place, so this is a direct lookup, while GetWinPositionForCharId goes the
// other way. A place nobody holds is logged and gives -1.
std::int32_t MetaRaceModel::GetPlayerAtWinPosition(std::int32_t winPosition) const {
  if (const auto found = winnerInfoMap.find(winPosition); found != winnerInfoMap.end())
    return found->second.charId;
  VBLog::LogHandledException("Winner info doesn't contain a key:" + std::to_string(winPosition));
  return -1;
}

// Tries the places 1 to the number of winners, which relies on the keys being contiguous from 1.
// With place 1 held by racer 3 and place 2 by racer 1, asking for racer 1 gives 2. A racer without
// a place is an ordinary case: it gives -1 and no log entry.
std::int32_t MetaRaceModel::GetWinPositionForCharId(std::int32_t charId) const {
  const auto count = static_cast<std::int32_t>(winnerInfoMap.size());
  for (std::int32_t key = 1; key <= count; ++key) {
    const auto found = winnerInfoMap.find(key);
    if (found != winnerInfoMap.end() && found->second.charId == charId) return key;
  }
  return -1;
}

const TrackInfo* MetaRaceModel::GetTrackDataForId(std::int32_t trackId) const {
  if (const auto found = trackInfoMap.find(trackId); found != trackInfoMap.end()) return &found->second;
  VBLog::LogHandledException("Trackinfo doesn't contain a key:" + std::to_string(trackId));
  return nullptr;
}

// The track key need not equal the racer id, hence the search through charId. Keys are taken as 1
// to the map's size; a gap in them is skipped, but GetTrackDataForId logs it.
const TrackInfo* MetaRaceModel::GetTrackDataForCharId(std::int32_t charId) const {
  const auto count = static_cast<std::int32_t>(trackInfoMap.size());
  for (std::int32_t key = 1; key <= count; ++key) {
    const TrackInfo* track = GetTrackDataForId(key);
    if (track != nullptr && track->charId == charId) return track;
  }
  return nullptr;
}

std::int32_t MetaRaceModel::RunOf(std::int32_t charId) const {
  const TrackInfo* track = GetTrackDataForCharId(charId);
  // The distance in cells: from 2 to 5 is a run of 3. It is 0 for a racer that stands still as
  // well as for one without a track, and negative if the end lies before the start.
  return track != nullptr ? track->toPositionIndex - track->fromPositionIndex : 0;
}

// Here the counter is a racer id, not a track key, so the ids are expected to be 1 to the number
// of tracks. If racer 1 goes from 4 to 4 and racer 2 from 0 to 3, the runs are 0 and 3 and the
// list holds 2 alone. The result is a member that the next call clears, so copy it if it has to
// last.
const std::vector<std::int32_t>& MetaRaceModel::GetRaceCharIds() {
  inRaceCharIds.clear();
  const auto count = static_cast<std::int32_t>(trackInfoMap.size());
  for (std::int32_t c = 1; c <= count; ++c) {
    if (RunOf(c) >= 1) inRaceCharIds.push_back(c);
  }
  return inRaceCharIds;
}

// The prize is found by its own winPosition, not by the map key, which only drives the loop from 1
// to count. A place without a prize gives -1, so that a prize of 0 remains distinguishable.
std::int32_t MetaRaceModel::GetWinAmountForPosition(std::int32_t position) const {
  const auto count = static_cast<std::int32_t>(currentLevelInfo.winRewards.size());
  for (std::int32_t key = 1; key <= count; ++key) {
    const auto found = currentLevelInfo.winRewards.find(key);
    if (found != currentLevelInfo.winRewards.end() && found->second.winPosition == position)
      return found->second.winAmount;
  }
  return -1;
}

// True when the racers 1 to the number of winners each hold a place and none of them has a run
// left to show. A racer that goes from 5 to 8 in this reply makes it false even if it already has
// its place. With no winners the loop does not run and the result is true.
bool MetaRaceModel::IsLevelComplete() const {
  const auto count = static_cast<std::int32_t>(winnerInfoMap.size());
  for (std::int32_t c = 1; c <= count; ++c) {
    if (GetWinPositionForCharId(c) == -1) return false;
    const TrackInfo* track = GetTrackDataForCharId(c);
    if (track == nullptr || track->fromPositionIndex != track->toPositionIndex) return false;
  }
  return true;
}

// Like the drinks, the statuses are read from the kept reply, so the answer changes as soon as
// TakeResult stores a new one.
std::string MetaRaceModel::GetLevelStatusById(std::int32_t level) const {
  if (resultVO == nullptr) return "";
  const std::map<std::int32_t, std::string> status = StatusMapOf(resultVO->metaGameWins.levelStatus);
  const auto found = status.find(level);
  return found != status.end() ? found->second : "";
}

// A summary for the log. Winners are flattened to place and racer id, and missing awards appear as
// an empty map, just like awards that are present but empty.
Core::Value MetaRaceModel::ToValue() const {
  Core::Value tracks = Core::Value::Map();
  for (const auto& [id, track] : trackInfoMap) tracks.Set(std::to_string(id), JsonPreSerialize(track));
  Core::Value winners = Core::Value::Map();
  for (const auto& [place, winner] : winnerInfoMap) winners.Set(std::to_string(place), winner.charId);
  Core::Value awards = Core::Value::Map();
  if (AwardPayouts) {
    for (const auto& [kind, amount] : *AwardPayouts) awards.Set(Core::EnumName(kind), amount);
  }
  return Core::Value::Map({{"currentLevel", CurrentLevel()},
                           {"selectedCharId", selectedCharId},
                           {"trackInfo", tracks},
                           {"winnerInfo", winners},
                           {"awards", awards}});
}

// Assets and scene references

void MetaRaceAssetReferences::Describe(Core::TypeTable<MetaRaceAssetReferences>& type) {
  using Self = MetaRaceAssetReferences;
  type.Base<Engine::Component>()
      .Field("coin", &Self::coin)
      .Field("tokenAward", &Self::tokenAward)
      .Field("collectible", &Self::collectible)
      .Field("npcSprites", &Self::npcSprites)
      .Field("juiceSprites", &Self::juiceSprites);
}

// Fills the lookup maps from the described fields, so the three getters find nothing before it has
// run. The maps are cleared first, which makes a second call after a change of the lists correct.
void MetaRaceAssetReferences::Init() {
  prefabMap.clear();
  prefabMap[MetaRaceConstants::PREFAB_COIN] = coin.Get();
  prefabMap[MetaRaceConstants::PREFAB_TOKEN_AWARD] = tokenAward.Get();
  prefabMap[MetaRaceConstants::PREFAB_COLLECTIBLE] = collectible.Get();
  metaNPCSpriteMap.clear();
  // List index 0 belongs to racer 1, hence the + 1; the third sprite is found under id 3. The
  // drinks below follow the same rule.
  for (std::size_t i = 0; i < npcSprites.size(); ++i)
    metaNPCSpriteMap[static_cast<std::int32_t>(i) + 1] = npcSprites[i].Get();
  juiceSpriteMap.clear();
  for (std::size_t i = 0; i < juiceSprites.size(); ++i)
    juiceSpriteMap[static_cast<std::int32_t>(i) + 1] = juiceSprites[i].Get();
}

// Null can mean an unknown name or a template that was not set, since Init stores the pointer as
// it is.
const Engine::Template* MetaRaceAssetReferences::GetPrefabByName(const std::string& prefabName) const {
  const auto found = prefabMap.find(prefabName);
  return found != prefabMap.end() ? found->second : nullptr;
}

const Engine::Sprite* MetaRaceAssetReferences::GetMetaNPCSpriteById(std::int32_t id) const {
  const auto found = metaNPCSpriteMap.find(id);
  return found != metaNPCSpriteMap.end() ? found->second : nullptr;
}

const Engine::Sprite* MetaRaceAssetReferences::GetCollectiblesSpriteById(std::int32_t id) const {
  const auto found = juiceSpriteMap.find(id);
  return found != juiceSpriteMap.end() ? found->second : nullptr;
}

void MetaRaceObjRefs::Describe(Core::TypeTable<MetaRaceObjRefs>& type) {
  using Self = MetaRaceObjRefs;
  type.Base<Engine::Component>()
      .Field("raceNPCViews", &Self::raceNPCViews)
      .Field("collectiblesParent", &Self::collectiblesParent)
      .Field("collectiblesTransform", &Self::collectiblesTransform)
      .Field("TLCCompletePanel", &Self::TLCCompletePanel)
      .Field("hint", &Self::hint);
}

RaceNPCView& MetaRaceObjRefs::GetNPCViewById(std::int32_t id) const {
  // The id is the list index as it stands, with no shift by one as in the sprite maps. at() throws
  // for a negative id too, because the cast turns it into a huge index; an empty slot is made to
  // throw the same type, so callers handle one kind of failure.
  const Core::Ref<RaceNPCView>& view = raceNPCViews.at(static_cast<std::size_t>(id));
  if (!view) throw std::out_of_range("No racer view " + std::to_string(id));
  return *view;
}

Engine::Node& MetaRaceObjRefs::GetCollectiblesTransformById(std::int32_t id) const {
  const Core::Ref<Engine::Node>& node = collectiblesTransform.at(static_cast<std::size_t>(id));
  if (!node) throw std::out_of_range("No collectible marker " + std::to_string(id));
  return *node;
}

// Binder

void MetagameRace::Describe(Core::TypeTable<MetagameRace>& type) {
  type.Base<MetaGameBinder>()
      .Inject(&MetagameRace::Inject)
      .Field("metaRaceAssetReferences", &MetagameRace::metaRaceAssetReferences)
      .Field("metaRaceObjRefs", &MetagameRace::metaRaceObjRefs);
}

void MetagameRace::InstallBindings(Core::Container& newContainer) {
  // Kept for UnbindInjections, which gets no container of its own.
  container = &newContainer;
  MetaGameBinder::InstallBindings(newContainer);
  injection::BindSignalToCommand<InitMetaGameSignal, InitMetaRaceCommand>(newContainer);
  injection::BindSignalToCommand<ShowMetaGame, ShowMetaRaceCommand>(newContainer);
  injection::BindSignalToCommand<OnMetaSpinResult, MetaRaceSpinResultCommand>(newContainer);
  injection::BindSignalToCommand<UpdateMetaGameSessionState, UpdateMetaRaceSessionStateCommand>(newContainer);
  injection::BindSignalToCommand<SaveMetaGameDataSignal, SaveMetaRaceDataCommand>(newContainer);
  // The pick and the finished level share one command. Both signals carry a flag and a racer id,
  // in the order in which the command's Init takes them, and the flag tells the two cases apart.
  injection::BindSignalToCommand<RaceLevelCompletionSignal, OnMetaRaceNodeCompletionCommand>(newContainer);
  injection::BindSignalToCommand<RaceCharSelectedSignal, OnMetaRaceNodeCompletionCommand>(newContainer);
  newContainer.Bind<MetagameModel>().As<IMetaGameModel>();
  newContainer.Bind<MetaRaceModel>();
  // Each component is bound if the scene supplies it; without it this binder adds no binding for
  // that type.
  if (metaRaceAssetReferences) newContainer.BindInstance(*metaRaceAssetReferences);
  if (metaRaceObjRefs) newContainer.BindInstance(*metaRaceObjRefs);
  // A signal bound from here on has its counterpart in UnbindInjections; add or remove the two
  // lines together.
  newContainer.Bind<ProcessResultSignal>();
  newContainer.Bind<OnLoadNewLevelSignal>();
  newContainer.Bind<ShowCharacterSelectionSignal>();
  newContainer.Bind<ShowBetMeterSignal>();
  newContainer.Bind<OnUpdateBetMeterSignal>();
  newContainer.Bind<UpdateCollectiblesCountersSignal>();
  newContainer.Bind<StartCharDrinkAnimSignal>();
  newContainer.Bind<StartNPCMovementSignal>();
  newContainer.Bind<NPCMovementCompleteSignal>();
  newContainer.Bind<MapMovementSignal>();
  newContainer.Bind<RaceCoinSpawnSignal>();
  newContainer.Bind<ShowCoinAwardSignal>();
  newContainer.Bind<RaceRewardPanelClosedSignal>();
}

// Pairs views with their mediators. A new race view needs its line here to be given a mediator by
// this binder.
void MetagameRace::InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) {
  binder.BindViewMediator<RaceNPCView, RaceNPCMediator>();
  binder.BindViewMediator<RaceBetMeterView, RaceBetMeterMediator>();
  binder.BindViewMediator<RaceCharacterSelectionView, RaceCharacterSelectionMediator>();
  binder.BindViewMediator<RaceTrackView, RaceTrackMediator>();
  binder.BindViewMediator<RaceMapView, RaceMapMediator>();
  binder.BindViewMediator<RaceCollectiblesCountersView, RaceCollectiblesCountersMediator>();
  binder.BindViewMediator<RaceGameView, RaceGameMediator>();
  binder.BindViewMediator<RaceLevelInfoView, RaceLevelInfoMediator>();
  binder.BindViewMediator<RaceLevelRewardView, RaceLevelRewardMediator>();
  binder.BindViewMediator<ProgressionMapSceneView, ProgressionMapSceneViewMediator>();
  binder.BindViewMediator<NodeSceneView, NodeSceneViewMediator>();
}

void MetagameRace::InitSpinService() {
  MetaGameBinder::InitSpinService();
  if (networkService == nullptr) return;
  // Read here for the breadcrumb alone. The model gets its configuration later, in
  // InitMetaRaceCommand::ExtractConfigData, so a null engine at this point merely leaves the text
  // empty.
  const std::shared_ptr<MetaRaceGameEngine> engine = ReadMiniGameEngine<MetaRaceGameEngine>(*networkService);
  VBLog::LeaveBreadcrumb("[Minigame InitSpinService]: ConfigData :" +
                         (engine != nullptr ? engine->ToString() : std::string()));
}

void MetagameRace::UnbindInjections() {
  // Without an earlier InstallBindings there is nothing of the race's to release, but the base
  // still has to clean up its own part.
  if (container) {
    container->Unbind<ProcessResultSignal>();
    container->Unbind<OnLoadNewLevelSignal>();
    container->Unbind<ShowCharacterSelectionSignal>();
    container->Unbind<ShowBetMeterSignal>();
    container->Unbind<OnUpdateBetMeterSignal>();
    container->Unbind<UpdateCollectiblesCountersSignal>();
    container->Unbind<StartCharDrinkAnimSignal>();
    container->Unbind<StartNPCMovementSignal>();
    container->Unbind<NPCMovementCompleteSignal>();
    container->Unbind<MapMovementSignal>();
    container->Unbind<RaceCoinSpawnSignal>();
    container->Unbind<ShowCoinAwardSignal>();
    container->Unbind<RaceRewardPanelClosedSignal>();
  }
  MetaGameBinder::UnbindInjections();
}

// Commands

void InitMetaRaceCommand::Describe(Core::TypeTable<InitMetaRaceCommand>& type) {
  type.Base<InitMetaGameCommand>().Inject(&InitMetaRaceCommand::Init);
}

// Extends the base step with the race's levels. The views are initialised before the configuration
// is read, so they come up even when there is no engine and the function returns early.
void InitMetaRaceCommand::ExtractConfigData() {
  InitMetaGameCommand::ExtractConfigData();
  // The race's views come up in their order before the first reply.
  if (Engine::Node* content = metaGameObjectRefs->GetTlcContainer();
      content != nullptr && content->ChildCount() > 0) {
    if (auto* execution = content->Child(0).Get<OrderedExecution>()) execution->Init();
  }
  const std::shared_ptr<MetaRaceGameEngine> engine = ReadMiniGameEngine<MetaRaceGameEngine>(*networkService);
  if (engine == nullptr) return;
  // The model shares ownership, so the levels outlive this command. When no engine was read the
  // model keeps whatever it held, and with none at all the level getters answer null or 0.
  raceModel->engineConfig = engine;
  // The whole configuration goes to the development log only.
  if constexpr (Core::kDevelopmentBuild)
    Core::LogWarning(" InitMetaRaceCommand  (metaModel) :\n" + Core::ToJson(JsonPreSerialize(*engine)));
}

void ShowMetaRaceCommand::Describe(Core::TypeTable<ShowMetaRaceCommand>& type) {
  type.Base<MetaGameShowCommand>().Inject(&ShowMetaRaceCommand::Init);
}

void ShowMetaRaceCommand::Execute() {
  ShowMetaGameCommand::Execute();
  // Bound to InitMetaRaceCommand, which brings the level configuration into the model; it is
  // dispatched ahead of the opening request, whose reply is shown against those levels.
  initMetaGameSignal->Dispatch();
  // An untouched root is the opening move: no racer named, the node not complete, and save data of
  // node -1.
  MetaRaceMiniGameRoot root;
  Open(root,
       LoggedReaderOf<MetaRaceSpinResultVO>("[ShowMetaRaceCommand] : \n", "MiniGameMove Failed!!!", false));
}

void MetaRaceSpinResultCommand::Describe(Core::TypeTable<MetaRaceSpinResultCommand>& type) {
  type.Base<MetaGameSpinResultCommand>().Inject(&MetaRaceSpinResultCommand::Init);
}

// Pointers are kept, not copies, because Execute and the later steps run after this call; the
// injected objects must outlive the command.
void MetaRaceSpinResultCommand::Init(NodeStatus& status, MetaRaceModel& model, ProcessResultSignal& process,
                                     OnMetaFTUEPopupClosed& closed) {
  nodeStatus = &status;
  raceModel = &model;
  processResult = &process;
  onFTUEPopupClosed = &closed;
}

// Fills the model in one go, without touching engineConfig. Level and completion flag go through
// to the shared metagame model, while drinks and level statuses stay in resultVO and are read
// there on demand. The reply must not be null, as it is dereferenced at once.
void MetaRaceSpinResultCommand::TakeResult(MetaRaceModel& model,
                                           std::shared_ptr<MetaRaceSpinResultVO> result) {
  model.resultVO = result;
  model.SetCurrentLevel(result->GetCurrentLevel());
  model.SetMetaGameComplete(result->metaGameWins.metaGameCompletionTriggered);
  const MetaRaceMiniGameSpinParams& params = result->newSessionState.miniGameSpinParams;
  model.winnerInfoMap = params.winnerInfo;
  model.trackInfoMap = params.trackInfo;
  model.coinInfo = params.coinInfo;
  model.AwardPayouts = params.GetAwardInfo();
  model.currentLevelInfo = params.currentLevel;
  // The id travels as text. "3" becomes 3, and text that is no number becomes 0, which stands for
  // no backed racer.
  model.selectedCharId = Core::TryParseInt32(params.selectedCharID).value_or(0);
}

void MetaRaceSpinResultCommand::Execute() {
  MetaGameSpinResultCommand::Execute();
  try {
    // A null reply and a reply of another type both end as null here. The throw then leads to the
    // catch below, so the model keeps its previous race and ProcessResultSignal is not sent.
    result = std::dynamic_pointer_cast<MetaRaceSpinResultVO>(resultVO);
    if (result == nullptr) throw std::runtime_error("The reply is not the race's.");
    VBLog::LeaveBreadcrumb("[MetaRaceSpinResultCommand]: spinResultVO: " + Core::ToJson(result->ToValue()));
    TakeResult(*raceModel, result);
    VBLog::LeaveBreadcrumb("MetaRaceSpinResultCommand :   RaceModel = \n" +
                           Core::ToJson(raceModel->ToValue()));
    // For a new player the model is already filled, but the status and the replay wait until the
    // introduction popup is closed.
    if (playerModel->IsUserNewToMetagame()) {
      // The listener keeps the command until the popup closes, or until the screen goes with the signal.
      onFTUEPopupClosed->AddOnce(this, [this, keep = Core::Own<MetaRaceSpinResultCommand>(this)] { GoOn(); });
      return;
    }
    // With no popup to wait for, the rest follows in the same call.
    GoOn();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaRaceSpinResultCommand]: DispatchResult: Error: ", error));
  }
}

// Has its own try block because it may be called from the popup's signal, long after the one in
// Execute has been left. The reply is read from the member for the same reason.
void MetaRaceSpinResultCommand::GoOn() {
  try {
    const VBMiniGameSpinParams& params = result->newSessionState.miniGameSpinParams;
    // Sent before the coroutine starts, so the node's status is out before the replay begins; a
    // reply without a status leaves the node as it is.
    if (!params.GetLevelStatus().empty()) nodeStatus->Dispatch(params.GetLevelStatus(), false);
    CoroutineManager::StartCoroutine(kRoutines, Dispatch());
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaRaceSpinResultCommand]: DispatchResult: Error: ", error));
  }
}

Core::Routine MetaRaceSpinResultCommand::Dispatch() {
  // This local lives in the coroutine's frame and keeps the command alive across the wait;
  // processResult is reached through this after the routine resumes.
  const Core::Own<MetaRaceSpinResultCommand> self(this);
  co_await Core::NextFrame();
  processResult->Dispatch();
}

void OnMetaRaceNodeCompletionCommand::Describe(Core::TypeTable<OnMetaRaceNodeCompletionCommand>& type) {
  type.Base<OnMetaProgressNodeComplete>().Inject(&OnMetaRaceNodeCompletionCommand::Init);
}

void OnMetaRaceNodeCompletionCommand::Init(bool complete, std::int32_t charId, MetaRaceModel& model) {
  isNodeComplete = complete;
  selectedCharId = charId;
  raceModel = &model;
}

std::shared_ptr<MetaRaceMiniGameRoot> OnMetaRaceNodeCompletionCommand::BuildRoot(bool complete,
                                                                                 std::int32_t charId,
                                                                                 std::int32_t level,
                                                                                 MetaRaceSessionState held) {
  // Takes over the held state and replaces the flag, the racer and the save data; the other fields
  // go back as they came. A pick of racer 3 on level 2 yields isComplete false, selectedCharId "3"
  // and save data with node 2, not complete.
  auto root = std::make_shared<MetaRaceMiniGameRoot>();
  root->rootObject = std::move(held);
  MetaRaceMiniGameSpinParams& params = root->rootObject.miniGameSpinParams;
  params.currentNodeComplete = complete;
  params.selectedCharID = std::to_string(charId);
  params.saveData = MetaRaceSaveData(level, complete);
  return root;
}

void OnMetaRaceNodeCompletionCommand::Execute() {
  // Input is shut off before the request is built, so that the player can neither leave nor send a
  // second move while this one is under way.
  if (metaGameObjectRefs != nullptr) {
    if (Engine::Button* back = metaGameObjectRefs->GetBackToBingoBtn()) back->SetInteractable(false);
  }
  enableUIInteraction->Dispatch(false);
  // Starts from the latest known session state instead of an empty one, so fields that this move
  // does not concern are preserved.
  std::shared_ptr<MetaRaceMiniGameRoot> root =
      BuildRoot(isNodeComplete, selectedCharId, raceModel->CurrentLevel(),
                LatestStateAs<MetaRaceSessionState>(*networkService, raceModel->resultVO, HostBalance()));
  // A pick finishes nothing, so the milestone check is left to completed levels.
  if (isNodeComplete) checkMileStoneCompleteSignal->Dispatch(false);
  ProcessNodeComplete(
      root,
      [](const Core::Value& reply) -> std::shared_ptr<IMetaSpinResultVO> {
        std::shared_ptr<MetaRaceSpinResultVO> result =
            IVBNetworkService::ConvertOrNull<MetaRaceSpinResultVO>(reply);
        VBLog::LeaveBreadcrumb(
            result != nullptr
                ? "[OnMetaRaceNodeCompletionCommand]: OnCallbackPvt: Result: " +
                      Core::ToJson(result->ToValue())
                : std::string("[OnMetaRaceNodeCompletionCommand]: OnCallbackPvt: HasException"));
        return result;
      },
      isNodeComplete, E_MetaGameOptions::Save, false);
}

void SaveMetaRaceDataCommand::Describe(Core::TypeTable<SaveMetaRaceDataCommand>& type) {
  type.Base<MetaGameSaveProgressCommand>().Inject(&SaveMetaRaceDataCommand::Init);
}

// The way out carries the racer that the player backed and no save data, so that the backend takes it for
// no move; a complete game's root keeps the save data of a new one.
std::shared_ptr<MetaRaceMiniGameRoot> SaveMetaRaceDataCommand::BuildRoot(const MetaRaceModel& model,
                                                                         MetaRaceSessionState held) {
  auto root = std::make_shared<MetaRaceMiniGameRoot>();
  root->rootObject = std::move(held);
  MetaRaceMiniGameSpinParams& params = root->rootObject.miniGameSpinParams;
  params.currentNodeComplete = false;
  // Without a backed racer the id already in the held state stays, instead of being overwritten
  // with "0".
  if (model.selectedCharId > 0) params.selectedCharID = std::to_string(model.selectedCharId);
  if (model.IsMetaGameComplete()) {
    // The same values as in a freshly made root: no completed node.
    params.saveData = MetaRaceSaveData(-1, false);
  } else {
    params.saveData.reset();
  }
  return root;
}

void SaveMetaRaceDataCommand::Execute() {
  MetaGameSaveProgressCommand::Execute();
  std::shared_ptr<MetaRaceMiniGameRoot> root =
      BuildRoot(*metaModel, LatestStateAs<MetaRaceSessionState>(*networkService, metaModel->resultVO,
                                                                containerManager->GetTokenBalance()));
  VBLog::LeaveBreadcrumb("SaveMetaRaceDataCommand:  \n" + Core::ToJson(root->ToValue()));
  SendSaveData(root, ReaderOf<MetaRaceSpinResultVO>());
}

bool UpdateMetaRaceSessionStateCommand::RequestTypedState() {
  VBLog::LeaveBreadcrumb(" UpdateMetaRaceSessionStateCommand ");
  // The first element of the pair owns the command, so the callback can use this when the state
  // arrives. A null state is passed on as well, after skipping the breadcrumb that would read from
  // it.
  networkService->GetInitialState<MetaRaceSessionState>(
      {Core::Own(this), [this](std::shared_ptr<MetaRaceSessionState> state) {
         if (state != nullptr)
           VBLog::LeaveBreadcrumb("UpdateMetaRaceSessionStateCommand : \n" + Core::ToJson(state->ToValue()));
         OnSessionDataReceived(state == nullptr, std::move(state), true);
       }});
  // Tells the base that the request was taken over here; it says nothing about whether a state
  // came back.
  return true;
}

// Adds the binder and the two scene components, then the views through their own function. A new
// described component of the race has to be added in one of these places.
void Register(Core::TypeRegistry& registry) {
  registry.Add<MetagameRace, MetaRaceAssetReferences, MetaRaceObjRefs>();
  RegisterViews(registry);
}

}  // namespace com::qorgames::videobingo::meta::race
