/*
 * Holds the plot fill meta game's reply records, model, asset lookups, bindings and commands.
 * Showing the game loads the configuration and then asks for the first state; a tap or a level
 * completion sends a move. A good reply goes through the spin result signal to a command that
 * applies it to the model and then tells the views to process it. Failed moves go out on one
 * signal that lets the panel recover. The model is shared by the commands, which set its
 * canUpdateBucketData flag before a request to decide whether the reply may replace the bucket
 * counts.
 */
#include "games/video_bingo/meta/plot_fill/plot_fill.h"

#include <algorithm>
#include <stdexcept>

#include "core/json.h"
#include "core/text.h"
#include "games/video_bingo/meta/plot_fill/views.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/views/components.h"
#include "weft/json/json_attributes.h"

namespace com::qorgames::videobingo::meta::plotFill {
namespace {

using Weft::SDK::Utils::Json::JsonPropertyAttribute;
using Weft::SDK::Utils::Json::JsonSerializationAttribute;
using Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize;

constexpr char kResultRoutines[] = "com.qorgames.videobingo.meta.plotFill.MetaPlotFillSpinResultCommand";

// Not owned: the component puts itself here in OnCreate and takes itself out in OnDestroy.
MetaPlotFillObjectRefs* registeredRefs = nullptr;

// Compares the name with each listed kind's enum name, ignoring case, and returns the first match.
// An unknown name throws instead of falling back to a kind, so bad data stops the reply from being
// applied; the last argument just words the error, as in "No crop kind corn".
template <class Kind>
Kind KindOf(const std::string& name, std::initializer_list<Kind> kinds, const char* what) {
  for (Kind kind : kinds) {
    if (Core::EqualsIgnoreCase(Core::EnumName(kind), name)) return kind;
  }
  throw std::invalid_argument(std::string("No ") + what + " " + name);
}

// Reads a move's reply, leaving the breadcrumb of the reply or of its failure.
ResultReader NodeCompletionReader() {
  // Conversion may give null or throw, and both come out as a null result. Catching here keeps a
  // malformed reply from throwing into the caller that runs the reader.
  return [](const Core::Value& reply) -> std::shared_ptr<IMetaSpinResultVO> {
    try {
      std::shared_ptr<MetaPlotFillSpinResultVO> result =
          IVBNetworkService::ConvertOrNull<MetaPlotFillSpinResultVO>(reply);
      VBLog::LeaveBreadcrumb(
          result != nullptr
              ? "[OnMetaPlotFillNodeCompletionCommand]: OnCallbackPvt: Result: " +
                    Core::ToJson(result->ToValue())
              : std::string("[OnMetaPlotFillNodeCompletionCommand]: OnCallbackPvt: HasException"));
      return result;
    } catch (const std::exception& error) {
      // Taken as a failed move, which gives the player the farm back.
      VBLog::LogHandledException(
          LogException("[OnMetaPlotFillNodeCompletionCommand]: OnCallbackPvt: Error : ", error));
      return nullptr;
    }
  };
}

}  // namespace

// Used for the names of buckets and of plots alike. A new kind has to be added to this list, or
// its name throws even though the enum has it.
E_META_ITEM_TYPE GetItemType(const std::string& name) {
  using K = E_META_ITEM_TYPE;
  return KindOf(name, {K::ITEM1, K::ITEM2, K::ITEM3, K::ITEM4, K::ITEM5}, "crop kind");
}

E_META_TOKEN_AWARD_TYPE GetAwardType(const std::string& name) {
  using K = E_META_TOKEN_AWARD_TYPE;
  return KindOf(name, {K::EXTRA_ITEM, K::BUCKET, K::LEVEL_COMPLETE}, "award kind");
}

// Records

void ItemBucketInfo::Describe(Core::TypeTable<ItemBucketInfo>& type) {
  type.Attribute(JsonSerializationAttribute()).Field("itemsRequired", &ItemBucketInfo::itemsRequired);
}

void MetaPlotFillLevelInfo::Describe(Core::TypeTable<MetaPlotFillLevelInfo>& type) {
  using Self = MetaPlotFillLevelInfo;
  type.Attribute(JsonSerializationAttribute())
      .Field("id", &Self::id)
      .Field("plotCount", &Self::plotCount)
      .Field("levelAward", &Self::levelAward)
      .Field("collectiblesRequired", &Self::collectiblesRequired)
      .Field("isStretchGoal", &Self::isStretchGoal)
      .Field("awardForBucket", &Self::awardForBucket)
      .Field("awardForExtraItems", &Self::awardForExtraItems)
      .Field("itemBuckets", &Self::itemBuckets);
}

void MetaPlotFillGameEngine::Describe(Core::TypeTable<MetaPlotFillGameEngine>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMetaGameEngine>()
      .Field("levels", &MetaPlotFillGameEngine::levels);
}

void MetaPlotFillSaveData::Describe(Core::TypeTable<MetaPlotFillSaveData>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("levelId", &MetaPlotFillSaveData::levelId)
      .Field("isTap", &MetaPlotFillSaveData::isTap);
}

void MetaPlotFillMiniGameSpinParams::Describe(Core::TypeTable<MetaPlotFillMiniGameSpinParams>& type) {
  using Self = MetaPlotFillMiniGameSpinParams;
  // Several wire keys differ from the member names. Mind the pair at the end: the key saveData
  // carries the doSaveData flag, while the saved record itself travels under clientData.
  type.Attribute(JsonSerializationAttribute())
      .Base<VBMiniGameSpinParams>()
      .Field("currentNodeComplete", &Self::currentNodeComplete, JsonPropertyAttribute{"isComplete"})
      .Field("isSubLevelComplete", &Self::isSubLevelComplete)
      .Field("currentLevel", &Self::currentLevel)
      .Field("isSow", &Self::isSow, JsonPropertyAttribute{"sow"})
      .Field("isAck", &Self::isAck, JsonPropertyAttribute{"ack"})
      .Field("doSaveData", &Self::doSaveData, JsonPropertyAttribute{"saveData"})
      .Field("saveData", &Self::saveData, JsonPropertyAttribute{"clientData"});
}

Core::Value MetaPlotFillMiniGameRoot::ToValue() const {
  return Core::Value::Map(
      {{"state", rootObject.ToValue()}, {"engineConfig", engineConfig}, {"tokensBet", tokensBet}});
}

void ItemBucketState::Describe(Core::TypeTable<ItemBucketState>& type) {
  // GetBucketState reads the collected count by this same key, letter for letter, so the two
  // spellings must change together.
  type.Attribute(JsonSerializationAttribute())
      .Field("itemsCollected", &ItemBucketState::itemsCollected, JsonPropertyAttribute{"itemsColleced"})
      .Field("itemsRequired", &ItemBucketState::itemsRequired);
}

// Scans the entries in order and returns null when the kind is absent. The pointer leads into the
// given state, so it must not be kept after that state changes or goes away.
const ItemBucketState* FindBucket(const BucketStateMap& state, E_META_ITEM_TYPE kind) {
  const auto found = std::ranges::find(state, kind, &BucketStateMap::value_type::first);
  return found != state.end() ? &found->second : nullptr;
}

void PlotLevelState::Describe(Core::TypeTable<PlotLevelState>& type) {
  type.Attribute(JsonSerializationAttribute()).Field("itemState", &PlotLevelState::itemState);
}

// Turns the raw item state into typed buckets, in the order the members are listed. A state that
// is not a map gives an empty list; an entry with a collected count of 2 and no itemsRequired
// becomes 2 of 0.
BucketStateMap PlotLevelState::GetBucketState() const {
  BucketStateMap state;
  if (!itemState.IsMap()) return state;
  for (const auto& [name, entry] : itemState.Members()) {
    const E_META_ITEM_TYPE kind = GetItemType(name);
    // Names are matched without regard to case, so two different keys can mean the same kind. That
    // is refused, because neither count could be preferred.
    if (FindBucket(state, kind) != nullptr) throw std::invalid_argument("Two baskets of " + name);
    ItemBucketState bucket;
    bucket.itemsCollected = entry["itemsColleced"].TryInt32().value_or(0);
    bucket.itemsRequired = entry["itemsRequired"].TryInt32().value_or(0);
    state.emplace_back(kind, bucket);
  }
  return state;
}

void PlotResult::Describe(Core::TypeTable<PlotResult>& type) {
  type.Attribute(JsonSerializationAttribute())
      .Field("plotState", &PlotResult::plotState, JsonPropertyAttribute{"plots"})
      .Field("tokenAwards", &PlotResult::tokenAwards, JsonPropertyAttribute{"awards"});
}

void MetaPlotFillSpinResult::Describe(Core::TypeTable<MetaPlotFillSpinResult>& type) {
  using Self = MetaPlotFillSpinResult;
  type.Attribute(JsonSerializationAttribute())
      .Field("tokensEarned", &Self::tokensEarned)
      .Field("metaGameCompletionTriggered", &Self::metaGameCompletionTriggered)
      .Field("saveData", &Self::saveData, JsonPropertyAttribute{"clientData"})
      .Field("currentLevelState", &Self::currentLevelState)
      .Field("plotResult", &Self::plotResult);
}

void MetaPlotFillSpinResultVO::Describe(Core::TypeTable<MetaPlotFillSpinResultVO>& type) {
  DescribeReply(type);
}

// Model

const MetaPlotFillLevelInfo* MetaPlotFillModel::GetLevelInfo(std::int32_t level) const {
  // Null means that no configuration is loaded or that no level has this id; with duplicate ids
  // the first one wins. The pointer leads into engineConfig's levels and must not be kept once the
  // configuration is replaced.
  if (engineConfig == nullptr) return nullptr;
  const auto found = std::ranges::find(engineConfig->levels, level, &MetaPlotFillLevelInfo::id);
  return found != engineConfig->levels.end() ? &*found : nullptr;
}

std::int32_t MetaPlotFillModel::GetAwardForLevel(std::int32_t level) const {
  // An unknown level awards 0 rather than failing.
  const MetaPlotFillLevelInfo* info = GetLevelInfo(level);
  return info != nullptr ? info->levelAward : 0;
}

std::int32_t MetaPlotFillModel::GetCollectiblesRequiredForLevel(std::int32_t level) const {
  // An unknown level requires 0, so a caller comparing with >= will find any count from 0 up
  // sufficient.
  const MetaPlotFillLevelInfo* info = GetLevelInfo(level);
  return info != nullptr ? info->collectiblesRequired : 0;
}

void MetaPlotFillModel::UpdateLevelData() {
  // Reads resultVO, which ApplyResult has to set first. The level state is taken over even when
  // the reply has no plot result.
  ResetOnSave();
  currentLevelInfoState = resultVO->metaGameWins.currentLevelState;
  currentPlotResult = resultVO->metaGameWins.plotResult;
  // Without a plot result this method leaves the earlier plot types and payouts in place, so their
  // readers must check currentPlotResult, as HasTokenAwardOfType does.
  if (!currentPlotResult) return;
  currentPlotTypes.clear();
  if (currentPlotResult->plotState.IsMap()) {
    for (const auto& [plot, name] : currentPlotResult->plotState.Members()) {
      // Plot keys arrive as text: "3" becomes index 3, while "-1" or "x" throws.
      const std::optional<std::int32_t> index = Core::TryParseInt32(plot);
      if (!index || *index < 0) throw std::invalid_argument("No plot " + plot);
      currentPlotTypes[*index] = GetItemType(name.TryText().value_or(""));
    }
  }
  AwardPayouts.clear();
  // The payouts were cleared just before, so a result without an award map leaves none from the
  // last move.
  if (!currentPlotResult->tokenAwards.IsMap()) return;
  for (const auto& [name, amount] : currentPlotResult->tokenAwards.Members()) {
    const E_META_TOKEN_AWARD_TYPE kind = GetAwardType(name);
    // Award names also match in any case, so two keys can meet in one kind; adding or overwriting
    // would change the payout, hence the throw. An amount that is not a number counts as 0.
    if (AwardPayouts.contains(kind)) throw std::invalid_argument("Two awards of " + name);
    AwardPayouts[kind] = amount.TryInt32().value_or(0);
  }
}

// Rebuilds the buckets from currentLevelInfoState, dropping kinds the new state does not list.
// UpdateLevelData must have stored that state beforehand.
void MetaPlotFillModel::InitializeBucketData() {
  currentBucketData.clear();
  for (const auto& [kind, bucket] : currentLevelInfoState.GetBucketState())
    currentBucketData.insert_or_assign(kind, BucketData(bucket.itemsCollected, bucket.itemsRequired));
}

// The payouts can outlast the reply they came from, so an award counts only while there is a
// current plot result.
bool MetaPlotFillModel::HasTokenAwardOfType(E_META_TOKEN_AWARD_TYPE type) const {
  return currentPlotResult && AwardPayouts.contains(type);
}

std::int32_t MetaPlotFillModel::GetTokenAwardByType(E_META_TOKEN_AWARD_TYPE type) const {
  // Throws std::out_of_range when there is no such award; ask HasTokenAwardOfType first.
  return AwardPayouts.at(type);
}

const BucketData* MetaPlotFillModel::GetBucketDataForItem(E_META_ITEM_TYPE kind) const {
  const auto found = currentBucketData.find(kind);
  return found != currentBucketData.end() ? &found->second : nullptr;
}

void MetaPlotFillModel::UpdateBucketDataForType(E_META_ITEM_TYPE kind, std::int32_t count,
                                                std::int32_t required) {
  // Changes a bucket the level already has; an unlisted kind is ignored, since adding it would
  // alter the total that IsLastBucketToFill counts against.
  if (const auto found = currentBucketData.find(kind); found != currentBucketData.end())
    found->second = BucketData(count, required);
}

// True when exactly one bucket is not yet full. With 5 buckets and 4 full, 5 equals 4 + 1; with
// all 5 full, 5 is not 6; with no buckets, 0 is not 1. Each call also recounts numberOfBucketFull,
// which is why it is not const.
bool MetaPlotFillModel::IsLastBucketToFill() {
  numberOfBucketFull = 0;
  for (const auto& [kind, bucket] : currentBucketData) {
    if (bucket.count >= bucket.required) ++numberOfBucketFull;
  }
  return static_cast<std::int32_t>(currentBucketData.size()) == numberOfBucketFull + 1;
}

// Clears the figures of the level being left. ApplyResult sets the plot count and both rewards
// again from the next reply's level, so this belongs before a reply is applied, not after.
void MetaPlotFillModel::ResetOnNodeComplete() {
  currentPlotCount = 0;
  currentExtraItemReward = 0;
  currentBucketFullReward = 0;
  numberOfBucketFull = 0;
}

// Takes a whole reply into the model. The result must not be null, and the steps build on each
// other: level and completion first, then the configured figures, then the plots, awards and
// buckets.
void MetaPlotFillModel::ApplyResult(std::shared_ptr<MetaPlotFillSpinResultVO> result) {
  resultVO = std::move(result);
  SetCurrentLevel(resultVO->GetCurrentLevel());
  SetMetaGameComplete(resultVO->metaGameWins.metaGameCompletionTriggered);
  // A level outside the configuration is accepted only when the meta game is complete. With levels
  // 1 to 10 configured, level 11 passes with the completion flag and throws without it; when it
  // passes, the three figures keep their previous values.
  if (const MetaPlotFillLevelInfo* level = GetCurrentLevelInfo()) {
    currentPlotCount = level->plotCount;
    currentExtraItemReward = level->awardForExtraItems;
    currentBucketFullReward = level->awardForBucket;
  } else if (!isMetaGameComplete()) {
    throw std::invalid_argument("No level " + std::to_string(CurrentLevel()) + " in the configuration");
  }
  // A reply without saved data gets a default record, so nothing remains from the previous reply.
  saveData = resultVO->newSessionState.miniGameSpinParams.saveData.value_or(MetaPlotFillSaveData{});
  UpdateLevelData();
  // After a tap the flag is false, and the buckets keep the counts they had before the reply. The
  // new state is still stored in currentLevelInfoState, and UpdateBucketDataForType can bring
  // single buckets forward.
  if (canUpdateBucketData) InitializeBucketData();
}

// A picture of the model for the breadcrumb written after each applied reply. Plot numbers become
// text because they serve as map keys.
Core::Value MetaPlotFillModel::ToValue() const {
  Core::Value plots = Core::Value::Map();
  for (const auto& [plot, kind] : currentPlotTypes) plots.Set(std::to_string(plot), Core::EnumName(kind));
  Core::Value awards = Core::Value::Map();
  for (const auto& [kind, amount] : AwardPayouts) awards.Set(Core::EnumName(kind), amount);
  Core::Value buckets = Core::Value::Map();
  for (const auto& [kind, bucket] : currentBucketData)
    buckets.Set(Core::EnumName(kind),
                Core::Value::Map({{"count", bucket.count}, {"required", bucket.required}}));
  return Core::Value::Map({{"currentLevel", CurrentLevel()},
                           {"isMetaGameComplete", isMetaGameComplete()},
                           {"currentPlotCount", currentPlotCount},
                           {"plots", plots},
                           {"awards", awards},
                           {"buckets", buckets},
                           {"isLevelComplete", isLevelComplete},
                           {"awardTokenBalance", awardTokenBalance}});
}

// Assets and scene references

void ItemMap::Describe(Core::TypeTable<ItemMap>& type) {
  type.Field("ItemName", &ItemMap::ItemName)
      .Field("SingleSprite", &ItemMap::SingleSprite)
      .Field("GroupSprite", &ItemMap::GroupSprite);
}

void MetaPlotFillSpriteMapping::Describe(Core::TypeTable<MetaPlotFillSpriteMapping>& type) {
  type.Field("PlotItems", &MetaPlotFillSpriteMapping::PlotItems);
}

void MetaPlotFillAssetReferences::Describe(Core::TypeTable<MetaPlotFillAssetReferences>& type) {
  type.Base<Engine::Component>()
      .Field("Prefabs", &MetaPlotFillAssetReferences::Prefabs)
      .Field("SpriteMapping", &MetaPlotFillAssetReferences::SpriteMapping);
}

// Builds the lookup maps from the serialized lists. They hold plain pointers to assets owned by
// those lists, so Init must run before the first lookup and again if the lists change; clearing
// first makes a repeated call harmless to the result.
void MetaPlotFillAssetReferences::Init() {
  _prefabMap.clear();
  for (const Core::Own<Engine::Template>& prefab : Prefabs) {
    if (!prefab) continue;
    const std::string& name = prefab->AssetName();
    // Keys are the names without their folders: "farm/Crop" is stored as "Crop". Without a slash,
    // find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole name. Of two prefabs
    // ending in the same name, the later one stays.
    _prefabMap[name.substr(name.find_last_of('/') + 1)] = prefab.Get();
  }
  _singleItemSpriteMap.clear();
  _groupItemSpriteMap.clear();
  for (const ItemMap& item : SpriteMapping.PlotItems) {
    if (item.SingleSprite) _singleItemSpriteMap[item.ItemName] = item.SingleSprite.Get();
    if (item.GroupSprite) _groupItemSpriteMap[item.ItemName] = item.GroupSprite.Get();
  }
}

// The caller gets a reference and never a null. A missing prefab is logged here before the throw,
// so it leaves a trace even if a caller catches the exception.
const Engine::Template& MetaPlotFillAssetReferences::GetPrefabByName(const std::string& name) const {
  if (const auto found = _prefabMap.find(name); found != _prefabMap.end()) return *found->second;
  const LogException error(
      parts::Fill("[MetaPlotFillAssetReferences]: Prefab with id {0} could not be found", name));
  VBLog::LogHandledException(error);
  throw std::out_of_range(error.what());
}

const Engine::Sprite& MetaPlotFillAssetReferences::GetItemSpriteByType(E_META_ITEM_TYPE kind,
                                                                       bool isGroupSprite) const {
  // Single and group sprites are looked up apart, with no fallback between them: an item that has
  // just a single sprite throws when its group sprite is asked for.
  const auto& map = isGroupSprite ? _groupItemSpriteMap : _singleItemSpriteMap;
  if (const auto found = map.find(kind); found != map.end()) return *found->second;
  const LogException error(parts::Fill(
      "[MetaPlotFillAssetReferences]: Item Sprite with id {0} could not be found", Core::EnumName(kind)));
  VBLog::LogHandledException(error);
  throw std::out_of_range(error.what());
}

void MetaPlotFillAssetReferences::OnDestroy() {
  // The maps point at assets they do not own, so they are emptied before the base component is
  // torn down.
  _prefabMap.clear();
  _singleItemSpriteMap.clear();
  _groupItemSpriteMap.clear();
  Engine::Component::OnDestroy();
}

void MetaPlotFillObjectRefs::Describe(Core::TypeTable<MetaPlotFillObjectRefs>& type) {
  type.Base<Engine::Component>()
      .Field("bucketCoinSpawnMarker", &MetaPlotFillObjectRefs::bucketCoinSpawnMarker)
      .Field("TLCCompletePanel", &MetaPlotFillObjectRefs::TLCCompletePanel)
      .Field("LevelInfoView", &MetaPlotFillObjectRefs::LevelInfoView);
}

// Null until a component has registered in OnCreate and again after that one is destroyed, so
// callers must test it.
MetaPlotFillObjectRefs* MetaPlotFillObjectRefs::Instance() {
  return registeredRefs;
}

void MetaPlotFillObjectRefs::OnCreate() {
  Engine::Component::OnCreate();
  // The first live instance keeps the place. A second one logs an error and stays unregistered,
  // but is not destroyed here.
  if (registeredRefs != nullptr && registeredRefs != this) {
    Core::LogError("MetaPlotFillObjectRefs Instance is already present in game memory. Cleanup required!");
    return;
  }
  registeredRefs = this;
}

void MetaPlotFillObjectRefs::OnDestroy() {
  // The comparison keeps a duplicate that never registered from clearing the entry of the one that
  // did.
  if (registeredRefs == this) registeredRefs = nullptr;
  Engine::Component::OnDestroy();
}

// Null when the level view is not set or has no bucket for the kind.
Engine::Node* MetaPlotFillObjectRefs::GetBucketObjectForType(E_META_ITEM_TYPE kind) const {
  if (!LevelInfoView) return nullptr;
  PlotFillBucketItemView* bucket = (*LevelInfoView)[kind];
  return bucket != nullptr ? &bucket->GetNode() : nullptr;
}

// Binder

void MetagamePlotFill::Describe(Core::TypeTable<MetagamePlotFill>& type) {
  type.Base<MetaGameBinder>().Inject(&MetagamePlotFill::Inject);
}

void MetagamePlotFill::InstallBindings(Core::Container& newContainer) {
  // Kept so that UnbindInjections can reach the same container later.
  container = &newContainer;
  MetaGameBinder::InstallBindings(newContainer);
  injection::BindSignalToCommand<InitMetaGameSignal, InitMetaPlotFillCommand>(newContainer);
  injection::BindSignalToCommand<ShowMetaGame, ShowMetaPlotFillCommand>(newContainer);
  injection::BindSignalToCommand<OnMetaSpinResult, MetaPlotFillSpinResultCommand>(newContainer);
  injection::BindSignalToCommand<UpdateMetaGameSessionState, UpdateMetaPlotFillSessionStateCommand>(
      newContainer);
  // Taps and level completions run the same command; the bool sent with the signal, true for a
  // tap, tells it which request to build.
  injection::BindSignalToCommand<OnTapPanelClickedSignal, OnMetaPlotFillNodeCompletionCommand>(newContainer);
  injection::BindSignalToCommand<PlotFillLevelCompletionSignal, OnMetaPlotFillNodeCompletionCommand>(
      newContainer);
  injection::BindSignalToCommand<SaveMetaGameDataSignal, SaveMetaPlotFillDataCommand>(newContainer);
  // Bound under the interface as well, which is how the shared meta game code gets the model; the
  // node completion command casts it back to this type.
  newContainer.Bind<MetaPlotFillModel>().As<IMetaGameModel>();
  newContainer.Bind<MetaPlotFillAssets>();
  newContainer.Bind<ProcessPlotFillSpinResult>();
  newContainer.Bind<OnLoadNewLevelSignal>();
  newContainer.Bind<OnUpdateLevelSignal>();
  newContainer.Bind<ResetPlotFillLevelSignal>();
  newContainer.Bind<StartFarmAnimSignal>();
  newContainer.Bind<FarmAnimCompleteSignal>();
  newContainer.Bind<UpdatePlotBucketInfoSignal>();
  newContainer.Bind<OnTapCompleteSignal>();
  newContainer.Bind<PlotFillRewardPanelClosed>();
  newContainer.Bind<ShowPlotFillFtue>();
  newContainer.Bind<PlotFillFtueClosed>();
  newContainer.Bind<ShowPlotFillLevelRewardPanel>();
  newContainer.Bind<PlotFillMoveFailedSignal>();
}

void MetagamePlotFill::InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) {
  binder.BindViewMediator<PlotFillGameView, PlotFillGameMediator>();
  binder.BindViewMediator<PlotFillLayoutView, PlotFillLayoutMediator>();
  binder.BindViewMediator<PlotFillFarmView, PlotFillFarmMediator>();
  binder.BindViewMediator<PlotFillLevelInfoView, PlotFillLevelInfoMediator>();
  binder.BindViewMediator<PlotFillBucketItemView, PlotFillBucketItemMediator>();
  binder.BindViewMediator<PlotFillTapPanelView, PlotFillTapPanelMediator>();
  binder.BindViewMediator<PlotFillFtuePopupView, PlotFillFtuePopupMediator>();
  binder.BindViewMediator<PlotFillLevelRewardView, PlotFillLevelRewardMediator>();
}

// Reads the configuration just to leave it in the breadcrumbs. The model receives its copy in
// InitMetaPlotFillCommand. The service is tested after the base call, and without one there is
// nothing to read.
void MetagamePlotFill::InitSpinService() {
  MetaGameBinder::InitSpinService();
  if (networkService == nullptr) return;
  if (const auto engine = ReadMiniGameEngine<MetaPlotFillGameEngine>(*networkService))
    VBLog::LeaveBreadcrumb("[Minigame InitSpinService]: ConfigData :" +
                           Core::ToJson(JsonPreSerialize(*engine)));
}

// Mirrors the signals bound one by one in InstallBindings; a signal added there needs its line
// here too. The test covers a binder that never had its bindings installed.
void MetagamePlotFill::UnbindInjections() {
  if (container) {
    container->Unbind<ProcessPlotFillSpinResult>();
    container->Unbind<OnLoadNewLevelSignal>();
    container->Unbind<OnUpdateLevelSignal>();
    container->Unbind<ResetPlotFillLevelSignal>();
    container->Unbind<StartFarmAnimSignal>();
    container->Unbind<FarmAnimCompleteSignal>();
    container->Unbind<UpdatePlotBucketInfoSignal>();
    container->Unbind<OnTapCompleteSignal>();
    container->Unbind<PlotFillRewardPanelClosed>();
    container->Unbind<ShowPlotFillFtue>();
    container->Unbind<PlotFillFtueClosed>();
    container->Unbind<ShowPlotFillLevelRewardPanel>();
    container->Unbind<PlotFillMoveFailedSignal>();
  }
  MetaGameBinder::UnbindInjections();
}

// Commands

void InitMetaPlotFillCommand::Describe(Core::TypeTable<InitMetaPlotFillCommand>& type) {
  type.Base<InitMetaGameCommand>().Inject(&InitMetaPlotFillCommand::Init);
}

void InitMetaPlotFillCommand::ExtractConfigData() {
  InitMetaGameCommand::ExtractConfigData();
  // The farm's views come up in their order before the first reply.
  if (Engine::Node* content = metaGameObjectRefs->GetTlcContainer();
      content != nullptr && content->ChildCount() > 0) {
    if (auto* execution = content->Child(0).Get<OrderedExecution>()) execution->Init();
  }
  const std::shared_ptr<MetaPlotFillGameEngine> engine =
      ReadMiniGameEngine<MetaPlotFillGameEngine>(*networkService);
  // When no configuration can be read, the model keeps the one it has instead of being given a
  // null.
  if (engine == nullptr) return;
  plotFillModel->engineConfig = engine;
  Core::LogWarning(" InitMetaPlotFillCommand  (metaModel) :\n" + Core::ToJson(JsonPreSerialize(*engine)));
}

void ShowMetaPlotFillCommand::Describe(Core::TypeTable<ShowMetaPlotFillCommand>& type) {
  type.Base<MetaGameShowCommand>().Inject(&ShowMetaPlotFillCommand::Init);
}

void ShowMetaPlotFillCommand::Execute() {
  ShowMetaGameCommand::Execute();
  // Comes before Open because this signal runs the command that loads the level configuration, and
  // ApplyResult needs it to find the level named in the first reply.
  initMetaGameSignal->Dispatch();
  MetaPlotFillMiniGameRoot root;
  if (playerModel->IsTLCFtueActive) root.Params().isTlcFTUE = true;
  // The opening reply has to fill the buckets, whatever an earlier tap left in this flag.
  plotFillModel->canUpdateBucketData = true;
  Open(root, LoggedReaderOf<MetaPlotFillSpinResultVO>(
                 "ShowMetaPlotFillCommand : \n", "ShowMetaPlotFillCommand : MiniGameMove Failed!!!", true));
}

void MetaPlotFillSpinResultCommand::Describe(Core::TypeTable<MetaPlotFillSpinResultCommand>& type) {
  type.Base<MetaGameSpinResultCommand>().Inject(&MetaPlotFillSpinResultCommand::Init);
}

void MetaPlotFillSpinResultCommand::Init(NodeStatus& status, MetaPlotFillModel& model,
                                         ProcessPlotFillSpinResult& process,
                                         videobingo::OnMetaFTUEPopupClosed& closed,
                                         PlotFillMoveFailedSignal& failed) {
  nodeStatus = &status;
  plotFillModel = &model;
  processResult = &process;
  onFTUEPopupClosed = &closed;
  moveFailed = &failed;
}

void MetaPlotFillSpinResultCommand::Execute() {
  MetaGameSpinResultCommand::Execute();
  try {
    result = std::dynamic_pointer_cast<MetaPlotFillSpinResultVO>(resultVO);
    // The cast gives null for a reply of another kind and for a missing reply; both take the
    // failure path below.
    if (result == nullptr) throw std::runtime_error("The reply is not plot fill's.");
    const std::string json = Core::ToJson(result->ToValue());
    VBLog::LeaveBreadcrumb("[MetaPlotFillSpinResultCommand]: spinResultVO: " + json);
    VBLog::LeaveBreadcrumb("MetaPlotFillSpinResultCommand : RESPONSE \n" + json);
    // The model is brought up to date before any wait for the popup, so it already holds this
    // reply while the popup is open. What ApplyResult throws is handled by the catch below.
    plotFillModel->ApplyResult(result);
    VBLog::LeaveBreadcrumb("MetaPlotFillSpinResultCommand :   PlotFillModel = \n" +
                           Core::ToJson(plotFillModel->ToValue()));
    if (playerModel->IsUserNewToMetagame()) {
      // The listener keeps the command until the popup closes, or until the screen goes with the signal.
      onFTUEPopupClosed->AddOnce(videobingo::OnMetaFTUEPopupClosed::Callback(
          Core::Own<MetaPlotFillSpinResultCommand>(this), [this] { ProcessMetagame(); }));
      return;
    }
    ProcessMetagame();
  } catch (const std::exception& error) {
    Failed(error);
  }
}

// A reply that cannot be played still lets the screen go on: the player gets the buttons back.
void MetaPlotFillSpinResultCommand::Failed(const std::exception& error) {
  // Besides logging, this sends the failed signal, on which the tap panel stops its indicator and
  // sets its offer again.
  VBLog::LogHandledException(LogException("[MetaPlotFillSpinResultCommand]: DispatchResult: Error: ", error));
  moveFailed->Dispatch();
}

void MetaPlotFillSpinResultCommand::ProcessMetagame() {
  // Has its own try because it may run from the popup's callback, long after Execute and its catch
  // have ended.
  try {
    const MetaPlotFillMiniGameSpinParams& params = result->newSessionState.miniGameSpinParams;
    // A reply with no level status sends no node status, but the views are still told to process
    // it.
    if (!params.GetLevelStatus().empty()) nodeStatus->Dispatch(params.GetLevelStatus(), false);
  } catch (const std::exception& error) {
    Failed(error);
    return;
  }
  // The views are told through a callback with a delay of 0, not from inside this call. The owning
  // handle keeps the command alive until that callback has run.
  Core::After(0, {Core::Own<MetaPlotFillSpinResultCommand>(this), [this] {
                    Core::LogWarning(" >>>>>>>>>   diaptch  [ProcessSpinResul]  ");
                    processResult->Dispatch();
                  }});
}

void OnMetaPlotFillNodeCompletionCommand::Describe(
    Core::TypeTable<OnMetaPlotFillNodeCompletionCommand>& type) {
  type.Base<OnMetaProgressNodeComplete>().Inject(&OnMetaPlotFillNodeCompletionCommand::Init);
}

// The bool is the signal's own payload: the tap panel sends true, and false stands for a level
// completion.
void OnMetaPlotFillNodeCompletionCommand::Init(bool tap, CollectionsModel& collections,
                                               PlotFillMoveFailedSignal& failed) {
  isTapCall = tap;
  collectionsModel = &collections;
  moveFailed = &failed;
}

// A tap on level 3 gives sow true, isComplete false, saveData true and clientData with levelId 3
// and isTap true. A completion gives sow and isTap false and leaves isComplete at the default of a
// fresh root.
std::shared_ptr<MetaPlotFillMiniGameRoot> OnMetaPlotFillNodeCompletionCommand::BuildRoot(bool tap,
                                                                                         std::int32_t level) {
  auto root = std::make_shared<MetaPlotFillMiniGameRoot>();
  MetaPlotFillMiniGameSpinParams& params = root->Params();
  if (tap) params.currentNodeComplete = false;
  params.isSow = tap;
  params.doSaveData = true;
  // The record is optional, so it is created before its fields are written.
  if (!params.saveData) params.saveData = MetaPlotFillSaveData{};
  params.saveData->isTap = tap;
  params.saveData->levelId = level;
  return root;
}

void OnMetaPlotFillNodeCompletionCommand::Execute() {
  parts::SetSharedButtonsInteractable(metaGameObjectRefs, false);
  enableUIInteraction->Dispatch(false);
  plotFillModel = dynamic_cast<MetaPlotFillModel*>(metaGameModel);
  // This command can only work with plot fill's model; it needs the bucket flag and token balance
  // that the interface pointer is not used for.
  if (plotFillModel == nullptr) throw std::logic_error("The meta game's model is not plot fill's.");
  std::shared_ptr<MetaPlotFillMiniGameRoot> root = BuildRoot(isTapCall, plotFillModel->CurrentLevel());
  // Must be set before the request goes out, since ApplyResult reads it when the reply comes. A
  // tap keeps the present bucket counts; a completion lets the new level's buckets replace them.
  plotFillModel->canUpdateBucketData = !isTapCall;
  if (!isTapCall) checkMileStoneCompleteSignal->Dispatch(false);
  if (!isTapCall) {
    // A completion goes out as a Click move with the third argument true, a tap as a Save move
    // with it false. The request is logged after the call, from the same shared root.
    ProcessNodeComplete(root, NodeCompletionReader(), true, E_MetaGameOptions::Click, false);
    VBLog::LeaveBreadcrumb("OnMetaPlotFillNodeCompletionCommand  :: CLICK  :: (request): \n" +
                           Core::ToJson(root->ToValue()));
    return;
  }
  ProcessNodeComplete(root, NodeCompletionReader(), false, E_MetaGameOptions::Save, false);
  VBLog::LeaveBreadcrumb("OnMetaPlotFillNodeCompletionCommand  :: SAVE  :: (request): \n" +
                         Core::ToJson(root->ToValue()));
}

Core::Routine OnMetaPlotFillNodeCompletionCommand::DispatchResult(std::shared_ptr<IMetaSpinResultVO> result,
                                                                  bool hasException, bool) {
  // The routine goes on using members after the wait, so it holds the command itself until it has
  // finished.
  const Core::Own<OnMetaPlotFillNodeCompletionCommand> keep(this);
  co_await Core::EndOfFrame();
  try {
    // A failure skips the model entirely: level, plots and buckets stay as they were before the
    // move.
    if (hasException) {
      VBLog::LogHandledException(
          LogException("[OnMetaPlotFillNodeCompletionCommand]: DispatchResult: HasException"));
      // The player keeps the farm and gets the buttons back rather than being held on a sowing that never
      // comes.
      moveFailed->Dispatch();
    } else {
      VBLog::LeaveBreadcrumb("[OnMetaPlotFillNodeCompletionCommand]: DispatchResult");
      // The reset must precede the dispatch, because applying the reply fills the same figures
      // again for the level it names.
      metaGameModel->ResetOnNodeComplete();
      plotFillModel->awardTokenBalance = result->GetTokenBalance();
      onMetaSpinResult->Dispatch(result);
      // Looked up by the level in the reply, so after a completion the maximum is already that of
      // the next level. A level missing from the configuration gives 0.
      collectionsModel->maxRequired =
          metaGameModel->GetCollectiblesRequiredForLevel(result->GetCurrentLevel());
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(
        LogException("[OnMetaPlotFillNodeCompletionCommand]: DispatchResult: Error: ", error));
  }
  // Reached after success, failure or a caught exception alike, and undoes the two locks that
  // Execute put on the shared buttons and the interface.
  parts::SetSharedButtonsInteractable(metaGameObjectRefs, true);
  enableUIInteraction->Dispatch(true);
  CoroutineManager::RemoveManager(COROUTINE_KEY);
}

void SaveMetaPlotFillDataCommand::Describe(Core::TypeTable<SaveMetaPlotFillDataCommand>& type) {
  type.Base<MetaGameSaveProgressCommand>();
}

// Only the way back to bingo saves; a save signal without it shows nothing and keeps nothing waiting.
void SaveMetaPlotFillDataCommand::Execute() {
  if (!isBackToBingoClicked) return;
  MetaGameSaveProgressCommand::Execute();
  // Unlike BuildRoot, nothing is filled in here: the request carries the parameters of a fresh
  // root.
  auto root = std::make_shared<MetaPlotFillMiniGameRoot>();
  VBLog::LeaveBreadcrumb("SaveMetaPlotFillDataCommand  :: CLICK  :: (request): \n" +
                         Core::ToJson(root->ToValue()));
  SendSaveData(root, ReaderOf<MetaPlotFillSpinResultVO>(), E_MetaGameOptions::Click);
}

bool UpdateMetaPlotFillSessionStateCommand::RequestTypedState() {
  VBLog::LeaveBreadcrumb("[UpdateMetaPlotFillSessionStateCommand]: Executed ");
  // The callback holds an owning handle, since the state may arrive after the caller has let go of
  // the command. A null state is handed on as a failure and leaves no breadcrumb.
  networkService->GetInitialState<MetaPlotFillSessionState>(
      {Core::Own(this), [this](std::shared_ptr<MetaPlotFillSessionState> state) {
         if (state != nullptr)
           VBLog::LeaveBreadcrumb("UpdateMetaPlotFillSessionStateCommand : \n" +
                                  Core::ToJson(state->ToValue()));
         OnSessionDataReceived(state == nullptr, std::move(state), true);
       }});
  return true;
}

// Adds the binder and the two scene components; the views and their mediators are left to
// RegisterViews.
void Register(Core::TypeRegistry& registry) {
  registry.Add<MetagamePlotFill, MetaPlotFillAssetReferences, MetaPlotFillObjectRefs>();
  RegisterViews(registry);
}

}  // namespace com::qorgames::videobingo::meta::plotFill
