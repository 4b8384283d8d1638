// Plot fill: a farm beside the bingo rounds. With enough collectibles the player sows the farm's plots; the
// backend decides the crop of every plot and what the sowing pays, and the client plays each plot's sowing,
// watering, growing and harvest and carries every crop into the basket of its kind. A crop for a full basket
// pays the extra-crop award, a basket that becomes full the basket award, and a level whose baskets are all
// full pays the level award and gives way to the next level.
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

namespace com::qorgames::videobingo::meta::plotFill {

class PlotFillLevelInfoView;
class PlotFillBucketItemView;

CORE_ENUM(E_META_ITEM_TYPE, ITEM1 = 0, ITEM2 = 1, ITEM3 = 2, ITEM4 = 3, ITEM5 = 4);
CORE_ENUM(E_META_TOKEN_AWARD_TYPE, EXTRA_ITEM = 0, BUCKET = 1, LEVEL_COMPLETE = 2);
CORE_ENUM(E_META_PLOT_STATUS, EMPTY = 0, SOWN = 1);

struct MetaPlotFillConstants {
  static constexpr float LOADINGSCREEN_DURATION = 0.5f;
  static constexpr std::int32_t NUM_OF_FTUE_SCREENS = 3;
  static constexpr char PREFAB_ITEM_AWARD[] = "PfItemAward";
  static constexpr char PREFAB_EXTRA_ITEM_AWARD[] = "PfExtraAward";
  static constexpr char PREFAB_BUCKET_AWARD[] = "PfBucketAward";
  static constexpr char EXTRA_AWARD_TEXT[] = "{0} for Extra Crop";
  static constexpr char BUCKET_AWARD_TEXT[] = "{0} for Basket full";
  static constexpr float BASKET_NATIVE_SIZE_DIVISIBLE_NUMBER = 2.5f;
  static constexpr float ANIM_DURATION = 1.0f;
  static constexpr float REWARD_ANIM_DURATION = 2.0f;
  static constexpr float PLOT_FARM_ANIM_START_INTERVAL = 3.0f;
  static constexpr float PLOT_OBJECT_ANIM_FLY_INTERVAL = 1.5f;
};

// A crop kind's name read without regard to case; throws std::invalid_argument for a name of no kind.
E_META_ITEM_TYPE GetItemType(const std::string& name);
E_META_TOKEN_AWARD_TYPE GetAwardType(const std::string& name);

struct ItemBucketInfo {
  static void Describe(Core::TypeTable<ItemBucketInfo>& type);
  std::int32_t itemsRequired = 0;
};

struct MetaPlotFillLevelInfo {
  static void Describe(Core::TypeTable<MetaPlotFillLevelInfo>& type);
  std::int32_t id = 0;
  std::int32_t plotCount = 0;
  std::int32_t levelAward = 0;
  std::int32_t collectiblesRequired = 0;
  bool isStretchGoal = false;
  std::int32_t awardForBucket = 0;
  std::int32_t awardForExtraItems = 0;
  std::map<std::string, ItemBucketInfo> itemBuckets;
};

struct MetaPlotFillGameEngine : VBMetaGameEngine {
  static void Describe(Core::TypeTable<MetaPlotFillGameEngine>& type);
  std::vector<MetaPlotFillLevelInfo> levels;
};

struct MetaPlotFillSaveData {
  static void Describe(Core::TypeTable<MetaPlotFillSaveData>& type);
  std::int32_t levelId = -1;
  bool isTap = false;
};

struct MetaPlotFillMiniGameSpinParams : VBMiniGameSpinParams {
  static void Describe(Core::TypeTable<MetaPlotFillMiniGameSpinParams>& type);
  std::int32_t GetCurrentMetagameLevel() const override { return currentLevel.id; }
  void SetCurrentNodeComplete() override { currentNodeComplete = true; }

  bool currentNodeComplete = false;
  bool isSubLevelComplete = false;
  MetaPlotFillLevelInfo currentLevel;
  bool isSow = false;
  bool isAck = false;
  bool doSaveData = false;
  std::optional<MetaPlotFillSaveData> saveData = MetaPlotFillSaveData{};
};

struct MetaPlotFillSessionState : TypedLumoSessionState<MetaPlotFillMiniGameSpinParams> {
  static void Describe(Core::TypeTable<MetaPlotFillSessionState>& type) {
    type.Attribute(Weft::SDK::Utils::Json::JsonSerializationAttribute())
        .Base<TypedLumoSessionState<MetaPlotFillMiniGameSpinParams>>();
  }
  Core::Value ToValue() const override {
    return Weft::SDK::Utils::Json::JsonHelpers::JsonPreSerialize(*this);
  }
};

class MetaPlotFillMiniGameRoot final : public IMiniGameRoot {
 public:
  IMiniGameSpinParams* GetMiniGameSpinParams() override { return &rootObject.miniGameSpinParams; }
  MetaPlotFillMiniGameSpinParams& Params() { return rootObject.miniGameSpinParams; }
  MetaPlotFillSessionState* GetLumoSessionState() { return &rootObject; }
  Core::Value ToValue() const override;

  MetaPlotFillSessionState rootObject;
  std::string engineConfig = "useSUMM";
  std::int32_t tokensBet = 100;
};

struct ItemBucketState {
  static void Describe(Core::TypeTable<ItemBucketState>& type);
  std::int32_t itemsCollected = 0;
  std::int32_t itemsRequired = 0;
};

// The baskets of a level by crop kind, in the reply's order.
using BucketStateMap = std::vector<std::pair<E_META_ITEM_TYPE, ItemBucketState>>;
const ItemBucketState* FindBucket(const BucketStateMap& state, E_META_ITEM_TYPE kind);

struct PlotLevelState {
  static void Describe(Core::TypeTable<PlotLevelState>& type);
  // Throws std::invalid_argument for a name of no crop kind, or two names of one kind.
  BucketStateMap GetBucketState() const;

  // Crop kind name to ItemBucketState, as the reply orders them.
  Core::Value itemState = Core::Value::Map();
};

struct PlotResult {
  static void Describe(Core::TypeTable<PlotResult>& type);
  // Plot index to crop kind name, as the reply names them.
  Core::Value plotState = Core::Value::Map();
  // Award kind name to tokens.
  Core::Value tokenAwards = Core::Value::Map();
};

struct MetaPlotFillSpinResult {
  static void Describe(Core::TypeTable<MetaPlotFillSpinResult>& type);
  std::int32_t tokensEarned = 0;
  bool metaGameCompletionTriggered = false;
  std::optional<MetaPlotFillSaveData> saveData;
  PlotLevelState currentLevelState;
  std::optional<PlotResult> plotResult;
};

struct MetaPlotFillSpinResultVO
    : MetaMoveReplyVO<MetaPlotFillSpinResultVO, MetaPlotFillSpinResult, MetaPlotFillSessionState> {
  static void Describe(Core::TypeTable<MetaPlotFillSpinResultVO>& type);
};

using MetaPlotFillRewardVO = MetaLevelRewardVO;

struct BucketData {
  BucketData(std::int32_t count, std::int32_t required) : count(count), required(required) {}
  std::int32_t count = 0;
  std::int32_t required = 0;
};

class MetaPlotFillModel final : public MetagameModel {
 public:
  const MetaPlotFillLevelInfo* GetLevelInfo(std::int32_t level) const;
  const MetaPlotFillLevelInfo* GetCurrentLevelInfo() const { return GetLevelInfo(currentLevel); }
  std::int32_t GetAwardForLevel(std::int32_t level) const;
  std::int32_t GetCollectiblesRequiredForLevel(std::int32_t level) const override;
  // Takes the basket state, the plot crops and the awards out of the last reply.
  void UpdateLevelData();
  void InitializeBucketData();
  E_META_ITEM_TYPE GetSpriteType(const std::string& name) const { return GetItemType(name); }
  bool HasTokenAwardOfType(E_META_TOKEN_AWARD_TYPE type) const;
  // Throws std::out_of_range when the last reply has no award of the kind.
  std::int32_t GetTokenAwardByType(E_META_TOKEN_AWARD_TYPE type) const;
  const BucketData* GetBucketDataForItem(E_META_ITEM_TYPE kind) const;
  void UpdateBucketDataForType(E_META_ITEM_TYPE kind, std::int32_t count, std::int32_t required);
  bool IsLastBucketToFill();
  void ResetOnNodeComplete() override;
  void ResetOnSave() override { isLevelComplete = false; }
  // Applies a reply: its level, completion, level figures, client data and the level's state.
  void ApplyResult(std::shared_ptr<MetaPlotFillSpinResultVO> result);
  Core::Value ToValue() const;

  std::shared_ptr<MetaPlotFillGameEngine> engineConfig;
  std::shared_ptr<MetaPlotFillSpinResultVO> resultVO;
  MetaPlotFillSaveData saveData;
  std::int32_t currentPlotCount = 0;
  std::int32_t currentExtraItemReward = 0;
  std::int32_t currentBucketFullReward = 0;
  std::int32_t numberOfBucketFull = 0;
  PlotLevelState currentLevelInfoState;
  std::optional<PlotResult> currentPlotResult;
  std::map<std::int32_t, E_META_ITEM_TYPE> currentPlotTypes;
  std::map<E_META_TOKEN_AWARD_TYPE, std::int32_t> AwardPayouts;
  bool canUpdateBucketData = false;
  std::map<E_META_ITEM_TYPE, BucketData> currentBucketData;
  bool isLevelComplete = false;
  std::int64_t awardTokenBalance = 0;
};

// The crop sprites of one kind: the basket's icon and the harvested bunch.
struct ItemMap {
  static void Describe(Core::TypeTable<ItemMap>& type);
  E_META_ITEM_TYPE ItemName = E_META_ITEM_TYPE::ITEM1;
  Core::Own<Engine::Sprite> SingleSprite;
  Core::Own<Engine::Sprite> GroupSprite;
};

// The crop sprites of every kind.
struct MetaPlotFillSpriteMapping {
  static void Describe(Core::TypeTable<MetaPlotFillSpriteMapping>& type);
  std::vector<ItemMap> PlotItems;
};

// The farm's templates by name and its crop sprites by kind.
class MetaPlotFillAssetReferences final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MetaPlotFillAssetReferences>& type);
  void Init();
  // Throws std::out_of_range, reported, for a name or kind that the catalogue does not hold.
  const Engine::Template& GetPrefabByName(const std::string& name) const;
  const Engine::Sprite& GetItemSpriteByType(E_META_ITEM_TYPE kind, bool isGroupSprite) const;

  // Each named after its template: "PfItemAward", "PfExtraAward" and "PfBucketAward".
  std::vector<Core::Own<Engine::Template>> Prefabs;
  MetaPlotFillSpriteMapping SpriteMapping;

 protected:
  void OnDestroy() override;

 private:
  std::map<std::string, const Engine::Template*> _prefabMap;
  std::map<E_META_ITEM_TYPE, const Engine::Sprite*> _singleItemSpriteMap;
  std::map<E_META_ITEM_TYPE, const Engine::Sprite*> _groupItemSpriteMap;
};

// How mediators reach the catalogue, which the game mediator sets.
class MetaPlotFillAssets final : public Core::Object {
 public:
  static void Describe(Core::TypeTable<MetaPlotFillAssets>& type) {}
  Core::Ref<MetaPlotFillAssetReferences> References;
};

// The scene points that the farm and the baskets need; one is registered at a time.
class MetaPlotFillObjectRefs final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MetaPlotFillObjectRefs>& type);
  static MetaPlotFillObjectRefs* Instance();
  Engine::Node* GetBucketCoinSpwanMarker() const { return bucketCoinSpawnMarker.Get(); }
  Engine::Node* GetTLCCompletePanel() const { return TLCCompletePanel.Get(); }
  // None when the level panel or the kind's basket is missing.
  Engine::Node* GetBucketObjectForType(E_META_ITEM_TYPE kind) const;

  Core::Ref<Engine::Node> bucketCoinSpawnMarker;
  Core::Ref<Engine::Node> TLCCompletePanel;
  Core::Ref<PlotFillLevelInfoView> LevelInfoView;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

class ProcessPlotFillSpinResult final : public injection::Signal<> {};
class OnLoadNewLevelSignal final : public injection::Signal<> {};
class OnUpdateLevelSignal final : public injection::Signal<> {};
class ResetPlotFillLevelSignal final : public injection::Signal<> {};
class OnTapPanelClickedSignal final : public injection::Signal<bool> {};
class StartFarmAnimSignal final : public injection::Signal<> {};
class FarmAnimCompleteSignal final : public injection::Signal<> {};
class UpdatePlotBucketInfoSignal final : public injection::Signal<E_META_ITEM_TYPE> {};
class OnTapCompleteSignal final : public injection::Signal<> {};
class PlotFillRewardPanelClosed final : public injection::Signal<> {};
class PlotFillLevelCompletionSignal final : public injection::Signal<bool> {};
class ShowPlotFillFtue final : public injection::Signal<std::int32_t> {};
class PlotFillFtueClosed final : public injection::Signal<> {};
class ShowPlotFillLevelRewardPanel final : public injection::Signal<std::shared_ptr<MetaPlotFillRewardVO>> {};
// A sowing or level completion whose request failed or whose reply could not be played: the screen gives
// the player the buttons back.
class PlotFillMoveFailedSignal final : public injection::Signal<> {};

class MetagamePlotFill final : public MetaGameBinder {
 public:
  static void Describe(Core::TypeTable<MetagamePlotFill>& type);
  void Inject(IVBNetworkService& network) { networkService = &network; }
  void InstallBindings(Core::Container& container) override;
  void InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) override;
  void InitSpinService() override;
  std::int32_t GetFTUEInfoCount() const override { return MetaPlotFillConstants::NUM_OF_FTUE_SCREENS; }
  void UnbindInjections() override;

 private:
  Core::Ref<Core::Container> container;
  IVBNetworkService* networkService = nullptr;
};

class InitMetaPlotFillCommand final : public InitMetaGameCommand {
 public:
  static void Describe(Core::TypeTable<InitMetaPlotFillCommand>& type);
  void Init(MetaPlotFillModel& model, MetaGameObjectRefs& refs) {
    plotFillModel = &model;
    metaGameObjectRefs = &refs;
  }

 protected:
  void ExtractConfigData() override;

 private:
  MetaPlotFillModel* plotFillModel = nullptr;
  MetaGameObjectRefs* metaGameObjectRefs = nullptr;
};

class ShowMetaPlotFillCommand final : public MetaGameShowCommand {
 public:
  static void Describe(Core::TypeTable<ShowMetaPlotFillCommand>& type);
  void Init(InitMetaGameSignal& init, MetaPlotFillModel& model) {
    initMetaGameSignal = &init;
    plotFillModel = &model;
  }
  void Execute() override;

 private:
  InitMetaGameSignal* initMetaGameSignal = nullptr;
  MetaPlotFillModel* plotFillModel = nullptr;
};

class MetaPlotFillSpinResultCommand final : public MetaGameSpinResultCommand {
 public:
  static void Describe(Core::TypeTable<MetaPlotFillSpinResultCommand>& type);
  void Init(NodeStatus& nodeStatus, MetaPlotFillModel& plotFillModel,
            ProcessPlotFillSpinResult& processResult, OnMetaFTUEPopupClosed& onFTUEPopupClosed,
            PlotFillMoveFailedSignal& moveFailed);
  void Execute() override;

 private:
  void ProcessMetagame();
  void Failed(const std::exception& error);

  NodeStatus* nodeStatus = nullptr;
  MetaPlotFillModel* plotFillModel = nullptr;
  ProcessPlotFillSpinResult* processResult = nullptr;
  videobingo::OnMetaFTUEPopupClosed* onFTUEPopupClosed = nullptr;
  PlotFillMoveFailedSignal* moveFailed = nullptr;
  std::shared_ptr<MetaPlotFillSpinResultVO> result;
};

// A sowing (a tap, true) or the level's completion (false).
class OnMetaPlotFillNodeCompletionCommand final : public OnMetaProgressNodeComplete {
 public:
  static void Describe(Core::TypeTable<OnMetaPlotFillNodeCompletionCommand>& type);
  void Init(bool isTapCall, CollectionsModel& collectionsModel, PlotFillMoveFailedSignal& moveFailed);
  void Execute() override;
  // The request's root for the move on the level.
  static std::shared_ptr<MetaPlotFillMiniGameRoot> BuildRoot(bool isTapCall, std::int32_t level);

 protected:
  Core::Routine DispatchResult(std::shared_ptr<IMetaSpinResultVO> result, bool hasException,
                               bool checkForIntroMilestone) override;

 private:
  bool isTapCall = false;
  MetaPlotFillModel* plotFillModel = nullptr;
  CollectionsModel* collectionsModel = nullptr;
  PlotFillMoveFailedSignal* moveFailed = nullptr;
};

class SaveMetaPlotFillDataCommand final : public MetaGameSaveProgressCommand {
 public:
  static void Describe(Core::TypeTable<SaveMetaPlotFillDataCommand>& type);
  void Execute() override;
};

class UpdateMetaPlotFillSessionStateCommand final : public UpdateMetaGameSessionStateCommand {
 public:
  static void Describe(Core::TypeTable<UpdateMetaPlotFillSessionStateCommand>& type) {
    type.Base<UpdateMetaGameSessionStateCommand>();
  }

 protected:
  bool RequestTypedState() override;
};

void Register(Core::TypeRegistry& registry);

}  // namespace com::qorgames::videobingo::meta::plotFill
