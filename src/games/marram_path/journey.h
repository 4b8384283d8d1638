#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/container.h"
#include "core/event.h"
#include "core/ordered_map.h"
#include "core/timer.h"
#include "engine/input/pointer.h"
#include "engine/scene/component.h"
#include "host/network_services.h"
#include "slots/autoplay/autoplay.h"
#include "slots/bets/bet_model.h"
#include "slots/common_features/game_state.h"
#include "slots/math_model/init_parser.h"
#include "slots/providers/providers.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/spin/spin_service.h"

// The journey of Marram Path: collectibles fill a bar, a full bar moves the heroine one node along the map,
// the node's prizes are picked, and the major nodes start free spins with the boosters won on the way.
namespace Qor::Slots::MarramPath {

namespace MRPConstants {
inline constexpr char STICKY_WILDS_KEY[] = "stickyWilds";
inline constexpr char X_KEY[] = "x";
inline constexpr char Y_KEY[] = "y";
inline constexpr char VALUE_KEY[] = "value";
inline constexpr char STICKY_WILDS_BY_BET_KEY[] = "stickyWildsByBet";
inline constexpr char SORREL_JOURNEY_KEY[] = "sorrelsjourneyvalues";
inline constexpr char PROGRESS_BAR_KEY[] = "progressBar";
inline constexpr char AVERAGE_BET_FOR_FEATURE[] = "averageCoinValueForFeature";
inline constexpr char PROGRESS_BAR_COMPLETION_PRIZE_KEY[] = "progressBarCompletionPrize";
inline constexpr char NODE_KEY[] = "node";
inline constexpr char JOURNEY_COMPLETED_TIMES_KEY[] = "journeyCompletedTimes";
inline constexpr char JOURNEY_COMPLETED_TIMES[] = "journeyCompletedTimes";
inline constexpr char PICKED_PRIZES[] = "pickedPrizes";
inline constexpr char UNPICKED_PRIZES[] = "availablePrizes";
inline constexpr char PRIZE_TYPE[] = "prizeType";
inline constexpr char PRIZE_TYPE_TOKENS[] = "TOKENS";
inline constexpr char PROGRESS_BAR_SIZE[] = "progressBarSize";
inline constexpr char NODE_INDEX[] = "thesorRelJourneyNode";
inline constexpr char NON_TOKEN_PRIZES_FROM_LAST_MAJOR_NODE[] = "nonTokenPrizesWonFromLastMajorNode";
inline constexpr char PERSISTED_TOKEN_PRIZES_FROM_LAST_MAJOR_NODE[] = "persistedNonTokenWonPrizes";
inline constexpr char PERSISTED_PAST_NON_TOKEN_PRIZES[] = "persistedPastNonTokenWonPrizes";
inline constexpr char TYPE[] = "type";
inline constexpr char BOOSTERS_INFO[] = "nonTokenPrizesForMajorLevels";
inline constexpr char AVERAGE_BET_VALUES[] = "averageBetValues";
inline constexpr char AVERAGE_BET_FOR_PROGRESS_BAR[] = "averageBetForProgressBar";
inline constexpr char AVERAGE_BET_FOR_LEVEL[] = "averageBetForLevel";
inline constexpr char AVERAGE_BET_FOR_PROGRESS_BAR_WIN[] = "averageBetValueForProgressBarWin";
inline constexpr char SPIN_COUNTER[] = "spinCounter";
inline constexpr char WIN_MULTIPLIER[] = "progressBarWinMultiplier";
inline constexpr char FREE_SPIN_EXTRA_COUNT[] = "freespinsExtraCount";
inline constexpr char FREE_SPIN_STICKY_WILDS[] = "freespinsStickyWilds";
inline constexpr char FREE_SPIN_ROYALS_REMOVED[] = "freespinsRoyalsRemoved";
inline constexpr char FREE_SPIN_WILD_MULTIPLIER[] = "freespinsWildPayNX";
inline constexpr char FREE_SPIN_EXTRA_WILDS[] = "freespinsExtraWilds";
inline constexpr char SPIN_COUNT_FOR_THIRD_NODE[] = "spinsFor3rdNodeFreespins";
inline constexpr char SPIN_COUNT_FOR_SEVENTH_NODE[] = "spinsFor7thNodeFreespins";
inline constexpr char SPIN_COUNT_FOR_TWELFTH_NODE[] = "spinsFor12thNodeFreespins";
inline constexpr char SPIN_COUNT_FOR_EIGHTEENTH_NODE[] = "spinsFor18thNodeFreespins";
inline constexpr char SPIN_COUNT_FOR_TWENTY_FIFTH_NODE[] = "spinsFor25thNodeFreespins";
inline constexpr char SPIN_COUNT_FOR_THIRTY_THIRD_NODE[] = "spinsFor33rdNodeFreespins";
inline constexpr char SPIN_COUNT_FOR_FORTY_SECOND_NODE[] = "spinsFor42ndNodeFreespins";
inline constexpr char TOKENS[] = "TOKENS";
inline constexpr char EXTRA_FREE_SPINS_UNDERSCORE[] = "EXTRA_FREESPINS";
inline constexpr char STICKY_WILDS_UNDERSCORE[] = "STICKY_WILDS";
inline constexpr char EXTRA_WILDS_UNDERSCORE[] = "EXTRA_WILDS";
inline constexpr char EXTRA_FREE_SPINS[] = "EXTRA FREESPINS";
inline constexpr char STICKY_WILDS[] = "STICKY WILDS";
inline constexpr char EXTRA_WILDS[] = "EXTRA WILDS";
inline constexpr char WILD_PAYS_NX_NO_UNDERSCORE[] = "WILD PAYS NX";
inline constexpr char WILD_PAYS_NX[] = "WILD_PAYS_NX";
inline constexpr char NX[] = "NX";
inline constexpr char LEVEL_PREFIX[] = "LEVEL ";
inline constexpr char WILD_SYMBOL_ID[] = "W";
inline constexpr char STICKY_WILD_SYMBOL_ID[] = "Y";
inline constexpr char TRIGGER_COLLECTION_KEY[] = "TriggerCollection";
inline constexpr char TRIGGER_COLLECTION_COMPLETED_KEY[] = "TriggerCollectionCompleted";
inline constexpr char TRIGGER_LOOP[] = "TriggerLoop";
inline constexpr char TRIGGER_UNLOCK[] = "TriggerUnlock";
inline constexpr char TRIGGER_UNLOCK_IDLE[] = "TriggerUnlocked";
inline constexpr char TRIGGER_LOCK[] = "TriggerLock";
inline constexpr char TRIGGER_DISAPPEAR[] = "TriggerDisapper";
inline constexpr char TRIGGER_APPEAR[] = "TriggerAppear";
inline constexpr char TRIGGER_INTRO[] = "TriggerIntro";
inline constexpr char TRIGGER_OUTRO[] = "TriggerOutro";
inline constexpr char TRIGGER_PRESSED[] = "Pressed";
inline constexpr char TRIGGER_SIMPLE_REVEAL[] = "TriggerSimpleReveal";
}  // namespace MRPConstants

inline constexpr char kBaseGame[] = "BASEGAME";
inline constexpr char kRespins[] = "RESPINS";
inline constexpr int kNodesPerLevel = 42;

// Nodes that may be missing from a scene are left alone.
void SetText(const Core::Ref<Engine::Node>& node, std::string text);
void Trigger(const Core::Ref<Engine::Node>& node, const char* trigger);
void SetText(Engine::Node& node, std::string text);
void Trigger(Engine::Node& node, const char* trigger);

// Neither the base game nor the respins: free spins, which the title never names.
bool IsFeatureState(const std::string& state);

enum class PrizeWinType { TokenOnlyWin = 0, BoosterOnlyWin = 1, ComboWin = 2 };

struct PickObjectInfoVO {
  std::string PrizeType;
  std::int64_t PickValue = 0;
  bool operator==(const PickObjectInfoVO&) const = default;
};

// Reads the prizes of a list of {type key, "value"}; entries without both are left out.
std::vector<PickObjectInfoVO> ReadPrizes(const Core::Value& list, std::string_view typeKey);

class IMRPProgressBar {
 public:
  virtual ~IMRPProgressBar() = default;
  virtual void InitializeProgressBar(std::int32_t level, std::vector<std::int64_t> sizes) = 0;
  virtual std::int64_t CurrentProgressBarSize() const = 0;
  virtual std::int64_t CurrentLevel() const = 0;
  virtual void SetCurrentLevel(std::int32_t level) = 0;
  virtual void SetBar(std::int64_t value, bool isInit) = 0;
  virtual void SetMax() = 0;
  virtual void ResetAnimationTriggers() = 0;
  virtual void SetAnimationTrigger(const std::string& trigger) = 0;
  // Where the flying collectibles land.
  virtual Engine::Vec3 CollectibleTargetPosition() const = 0;
};

// The bar beside the reels. It grows across, and shows how many collectibles it holds.
class MRPProgressBar final : public Engine::Component, public IMRPProgressBar {
 public:
  static void Describe(Core::TypeTable<MRPProgressBar>& type);

  void InitializeProgressBar(std::int32_t level, std::vector<std::int64_t> sizes) override;
  std::int64_t CurrentProgressBarSize() const override;
  std::int64_t CurrentLevel() const override { return currentLevel; }
  void SetCurrentLevel(std::int32_t level) override;
  void SetBar(std::int64_t value, bool isInit) override;
  void SetMax() override;
  void ResetAnimationTriggers() override;
  void SetAnimationTrigger(const std::string& trigger) override;
  Engine::Vec3 CollectibleTargetPosition() const override;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void Show(float width);
  // The bar's effects play one at a time: a trigger set clears those set before it.
  void SetBarTrigger(const char* trigger);

  Core::Ref<Engine::Node> progressBar;
  Core::Ref<Engine::Node> collectibleTargetTransform;
  Core::Ref<Engine::Node> progressBarAnimator;
  Core::Ref<Engine::Node> houseAnimator;
  Core::Ref<Engine::Node> countText;
  Core::Ref<Engine::Node> levelText;
  float maxWidth = 300;
  float fillDuration = 0.5f;
  std::vector<std::int64_t> progressBarSizes;
  std::int32_t currentLevel = 0;
  std::int64_t shownValue = 0;
  float shownHeight = 0;
  float from = 0;
  float target = 0;
  float elapsed = -1;
};

// What the app is told of a node reached, rebuilt once the reels of each base-game spin stand.
struct MilestoneAnalyticsVO {
  std::int64_t TokensWon = 0;
  std::int64_t CurrentLevel = 0;
  std::int64_t CurrentMileStone = 0;
  std::int64_t TotalCollectionsForMilestone = 0;
  std::string AverageBetForMilestone;
  std::string AverageBetForCurrentLevel;
  std::string WinMultiplier;
  std::int64_t FreeSpinsWon = 0;
  std::int64_t TotalSpinsMadeToReachTheMileStone = 0;
  std::string PickReward;
};

class IMRPCollectionsModel {
 public:
  virtual ~IMRPCollectionsModel() = default;
  virtual std::int64_t AverageBet() const = 0;
  virtual std::int64_t ProgressBar() const = 0;
  virtual std::int64_t Level() const = 0;
  virtual void SetLevel(std::int64_t level) = 0;
  virtual std::int64_t Node() const = 0;
  virtual void SetNode(std::int64_t node) = 0;
  virtual bool NodeCompleted() const = 0;
  virtual void SetNodeCompleted(bool completed) = 0;
  virtual std::int64_t ProgressBarCompletionPrize() const = 0;
  virtual void ResetSpinCounter() = 0;
  // None before the first base-game spin.
  virtual const std::optional<MilestoneAnalyticsVO>& GetMilestoneAnalyticsData() const = 0;
};

// The journey's values of the latest base-game spin, and the bar that follows them once the reels stand.
class MRPCollectionsPresenter final : public Core::Object, public IMRPCollectionsModel {
 public:
  static void Describe(Core::TypeTable<MRPCollectionsPresenter>& type);
  void Init(ISpinDataProvider& spinData, Reels::IReelsContainerPM& reels, IMRPProgressBar& bar,
            ISpinService& spinService, Core::Container& container);

  std::int64_t AverageBet() const override { return averageBet; }
  std::int64_t ProgressBar() const override { return progressBar; }
  std::int64_t Level() const override { return level; }
  void SetLevel(std::int64_t value) override { level = value; }
  std::int64_t Node() const override { return node; }
  void SetNode(std::int64_t value) override { node = value; }
  bool NodeCompleted() const override { return nodeCompleted; }
  void SetNodeCompleted(bool completed) override { nodeCompleted = completed; }
  std::int64_t ProgressBarCompletionPrize() const override { return completionPrize; }
  void ResetSpinCounter() override { spinCounter = 0; }
  const std::optional<MilestoneAnalyticsVO>& GetMilestoneAnalyticsData() const override {
    return milestoneAnalyticsVo;
  }
  // Set while the baskets fly: the bar follows when the last has landed, not when the reels stop.
  bool WaitForFlights = false;

  void OnSpinDataUpdated();
  void UpdateProgression();

 private:
  bool IsMiniGameTriggered() const;
  void UpdateSorrelData(const Core::Value& values);
  void LoadAverageBet(const Core::Value& values);
  void LoadFeatureAverageBet(const Core::Value& values);
  void LoadMilestoneData();
  std::int64_t GetFreeSpinsWon() const;
  std::int64_t GetTotalTokensWonFromFreeSpins() const;

  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<IMRPProgressBar> bar;
  Core::Ref<ISpinService> spinService;
  // The map, the picker and the free spins' handler need this model themselves, so they are found late.
  Core::Ref<Core::Container> container;
  std::optional<MilestoneAnalyticsVO> milestoneAnalyticsVo;
  std::int64_t averageBet = 0;
  std::int64_t progressBar = 0;
  std::int64_t level = 0;
  std::int64_t node = 0;
  bool nodeCompleted = false;
  bool pickerTriggered = false;
  std::int64_t completionPrize = 0;
  std::int64_t completionAverageBet = 0;
  std::int64_t levelAverageBet = 0;
  std::int64_t spinCounter = 0;
  std::string progressBarWinMultiplier;
  bool hasCollectibles = false;
};

// The boosters won toward the current major node, which the milestone popups tick.
class IMRPProgressionData {
 public:
  virtual ~IMRPProgressionData() = default;
  virtual void SyncPickedPrizesInfo() = 0;
  virtual void InitAlreadyPickedPrizes(const std::vector<PickObjectInfoVO>& prizes) = 0;
  virtual void InitPreviousNodeProgressionData(std::int32_t index,
                                               const std::vector<PickObjectInfoVO>& prizes) = 0;
  virtual std::int32_t GetTotalBoostersUnlockedCount() const = 0;
  virtual std::int32_t GetCurrentPopupIndex() const = 0;
  virtual void ResetData() = 0;

  Core::Event<std::int32_t, const std::set<std::string>&> OnDataUpdated;
  Core::Event<std::int32_t, std::int32_t> OnPreviousNodesDataUpdated;
};

// The milestone popup that a node number belongs to: 0 for the 3rd node up to 6 for the 42nd.
std::int32_t PopupIndexOf(std::int64_t node);

class MRPProgressionData final : public Core::Object, public IMRPProgressionData {
 public:
  MRPProgressionData(ISpinDataProvider& spinData, IMRPCollectionsModel& collections);

  void SyncPickedPrizesInfo() override;
  void InitAlreadyPickedPrizes(const std::vector<PickObjectInfoVO>& prizes) override;
  void InitPreviousNodeProgressionData(std::int32_t index,
                                       const std::vector<PickObjectInfoVO>& prizes) override;
  std::int32_t GetTotalBoostersUnlockedCount() const override {
    return static_cast<std::int32_t>(alreadyPickedInfo.size());
  }
  std::int32_t GetCurrentPopupIndex() const override { return PopupIndexOf(collections.Node()); }
  void ResetData() override;

 private:
  void OnSpinDataUpdated();

  ISpinDataProvider& spinData;
  IMRPCollectionsModel& collections;
  std::vector<PickObjectInfoVO> allPickedInfo;
  std::vector<PickObjectInfoVO> alreadyPickedInfo;
  std::set<std::string> boostersWonSet;
};

class MRPProgressionMapView;

class IMRPProgressionMapModel {
 public:
  virtual ~IMRPProgressionMapModel() = default;
  virtual void RegisterView(MRPProgressionMapView& view) = 0;
  virtual void ShowMap() = 0;
  virtual void HideMap() = 0;
  virtual void AdvanceToNextNode(Core::Action<> onComplete) = 0;
  virtual void OpenMilestoneInfoPopup() = 0;
  virtual std::int64_t CurrentNodeIndex() const = 0;
  virtual bool ShouldResetMap() const = 0;
  virtual void InitMapNode(std::int32_t index) = 0;
  virtual void OnLevelComplete() = 0;

  Core::Event<std::int32_t> OnMapInitialised;
};

// The last unlocked node of the map: -1 while none of this level is.
class MRPProgressionMapPresenter final : public Core::Object, public IMRPProgressionMapModel {
 public:
  void RegisterView(MRPProgressionMapView& view) override { this->view = view; }
  void ShowMap() override;
  void HideMap() override;
  void AdvanceToNextNode(Core::Action<> onComplete) override;
  void OpenMilestoneInfoPopup() override;
  std::int64_t CurrentNodeIndex() const override { return nodeIndex; }
  bool ShouldResetMap() const override { return nodeIndex > kNodesPerLevel - 2; }
  void InitMapNode(std::int32_t index) override;
  void OnLevelComplete() override;

 private:
  Core::Ref<MRPProgressionMapView> view;
  std::int32_t nodeIndex = -1;
};

// A node of the map: locked, unlocking, or unlocked from the start.
class IMRPNodeView {
 public:
  virtual ~IMRPNodeView() = default;
  virtual void Lock() = 0;
  virtual void Unlock(bool isInit) = 0;
};

// The node views of the two kinds behave alike; the scene decides which node carries which.
class MilestoneNodeView : public Engine::Component, public IMRPNodeView {
 public:
  static void Describe(Core::TypeTable<MilestoneNodeView>& type);
  void Lock() override;
  void Unlock(bool isInit) override;

  Core::Ref<Engine::Node> animator;

 private:
  void OnStart() override;
  void Set(const char* trigger);
};

class MRPMajorMilestoneView final : public MilestoneNodeView {};
class MRPMinorMilestoneView final : public MilestoneNodeView {};

// A milestone popup's count of the boosters unlocked for it.
class MRPInfoPopupView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MRPInfoPopupView>& type);
  void Init(IMRPProgressionData& data);
  void OnLevelCompleted();

  std::int32_t popupIndex = 0;
  Core::Ref<Engine::Node> counterText;

 private:
  Core::Ref<IMRPProgressionData> data;
};

// One booster line of a milestone popup: it turns green and takes a tick once its booster is won.
class MRPInfoPopupTextView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MRPInfoPopupTextView>& type);
  void Init(IMRPProgressionData& data);
  void OnLevelCompleted();

  std::int32_t popupIndex = 0;
  std::string featureKey;
  std::int32_t CheckMarkUnicode = 80;
  Core::Ref<Engine::Node> txt;
};

// The journey map over the reels: the level's 42 nodes on a strip that the player drags sideways and that
// pans by itself to keep the heroine in view, the level's caption, and one popup per major milestone with the
// boosters its free spins carry.
class MRPProgressionMapView final : public Engine::Component,
                                    public Engine::IPressHandler,
                                    public Engine::IDragHandler {
 public:
  static void Describe(Core::TypeTable<MRPProgressionMapView>& type);
  void Init(IMRPProgressionMapModel& map, CommonModules::SlotGameStateManager& gameState,
            GameFeatures::Autoplay::IAutoSpinModel& autoSpins, IMRPProgressionData& data,
            IMRPProgressBar& bar, Core::SignalBus& bus);

  void ShowMap(bool force);
  void HideMap();
  void ToggleButtonsInteractivity(bool active);
  void OnMapStateUpdated(std::int32_t index, Core::Action<> onComplete);
  void OpenRespectiveInfoPopup();
  void OnLevelComplete();
  void OnClickMap() { ShowMap(true); }
  void OnClickMilestoneInfo(std::int32_t index);
  void OnCloseMilestoneInfo(std::int32_t index);
  void HideAllPopups(std::int32_t index);

  // The content's horizontal range, as last computed.
  float MinX() const { return minX; }
  float MaxX() const { return maxX; }
  bool Panning() const { return panning; }

  std::vector<Core::Ref<Engine::Node>> mapNodes;
  Core::Ref<Engine::Node> pannableObjectsParent;
  Core::Ref<Engine::Node> mapGroup;
  Core::Ref<Engine::Node> brackenAnimator;
  float waitTimeForPickerToShow = 0.5f;
  std::vector<Core::Ref<Engine::Node>> listOfMileStoneAnimator;
  std::vector<Core::Ref<Engine::Node>> nodePlaceholders;
  Core::Ref<Engine::Node> closeButton;
  Core::Ref<Engine::Node> levelInfoButton;
  std::vector<Core::Ref<Engine::Node>> milestoneInfoButtons;
  std::vector<Core::Ref<Engine::Node>> milestonePopupCloseButtons;
  Core::Ref<Engine::Node> levelText;
  std::vector<Core::Ref<MRPInfoPopupTextView>> textViews;
  std::vector<Core::Ref<MRPInfoPopupView>> popupViews;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnPress(const Engine::Pointer& pointer) override;
  void OnRelease(const Engine::Pointer& pointer) override;
  void OnDrag(const Engine::Pointer& pointer) override;
  void OnMapInitialised(std::int32_t index);
  void OnBackKey();
  void ComputeBounds();
  void StartPan();
  // The heroine's place across the view: 0 at its left edge, 1 at its right.
  float HeroineViewportX() const;
  void ApplyContentX(float x);
  void PlaceHeroine(std::int32_t index);
  IMRPNodeView* NodeView(std::int32_t index) const;
  void SwitchButtonsInteractivity(std::int32_t index, bool value);
  void ResetPopupTriggers();
  bool IsIdle() const;

  Core::Ref<IMRPProgressionMapModel> map;
  Core::Ref<CommonModules::SlotGameStateManager> gameState;
  Core::Ref<GameFeatures::Autoplay::IAutoSpinModel> autoSpins;
  Core::Ref<IMRPProgressionData> data;
  Core::Ref<IMRPProgressBar> bar;
  Core::Ref<Core::SignalBus> signals;
  Engine::Vec2 currentPos{0};
  float minX = 0;
  float maxX = 0;
  bool panning = false;
  bool panStarted = false;
  Engine::Vec2 dragFrom{0};
  Core::Handle move;
};

// The booster lines of one major milestone.
struct BoosterInfoVo {
  static void Describe(Core::TypeTable<BoosterInfoVo>& type);
  std::vector<Core::Ref<Engine::Node>> BoostersList;
};

class MRPDynamicLevelNotificationView;

// The milestone popups' booster lines and the level panel's free spins, from the init reply.
class MRPDynamicBoosterUpdaterView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MRPDynamicBoosterUpdaterView>& type);
  void Init(IMRPCollectionsModel& collections, Core::Container& instantiator);

  void UpdateSpinCounts(std::vector<std::vector<std::string>> counts);
  void UpdateBoosterInfo(std::vector<std::vector<std::string>> captions,
                         std::vector<Core::OrderedMap<std::string, std::int64_t>> defaults);
  const std::vector<Core::OrderedMap<std::string, std::int64_t>>& DefaultMajorNodeValues() const {
    return defaultMajorNodeValues;
  }
  const std::vector<std::string>& CaptionsOf(std::int32_t popup) const;
  // For each major node, its free spins at each level.
  const std::vector<std::vector<std::string>>& SpinCounts() const { return spinCounts; }
  // The level panel, made on first use.
  const MRPDynamicLevelNotificationView* Panel() const { return notificationsView.Get(); }

  // Makes the level panel on first use, and opens it at the player's level.
  void OnClickInfoButton();
  void OnClickNavigationArrows(bool isNext);
  void OnCloseLevelInfoPopup();

  std::vector<BoosterInfoVo> boosterInfoList;
  Core::Own<Engine::Template> levelNotificationPrefab;
  Core::Ref<Engine::Node> spawnParent;
  Core::Action<> OnClickCloseButton;
  Core::Action<bool> OnClickNavigationButtons;

 private:
  void Refresh();

  Core::Ref<IMRPCollectionsModel> collections;
  Core::Ref<Core::Container> instantiator;
  Core::Ref<Engine::Node> levelNotificationInstance;
  Core::Ref<MRPDynamicLevelNotificationView> notificationsView;
  std::vector<std::vector<std::string>> spinCounts;
  std::vector<std::vector<std::string>> boosterCaptions;
  std::vector<Core::OrderedMap<std::string, std::int64_t>> defaultMajorNodeValues;
  std::int32_t currentPageIndex = 0;
};

// The level panel: each major milestone's free spins at one level, the page dots and the level.
class MRPDynamicLevelNotificationView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MRPDynamicLevelNotificationView>& type);
  void Init(MRPDynamicBoosterUpdaterView& updater);

  // Each text with its 'X' replaced by the milestone's count; a milestone without one shows a dash.
  void UpdateTextWithCurrentLevelData(const std::vector<std::string>& spinCounts);
  void UpdatePaginationAndLevelData(std::int32_t currentIndex);
  void OnClickCloseButton();
  void OnClickPaginationButton(bool isNext);

  std::vector<Core::Ref<Engine::Node>> infoTexts;
  std::vector<Core::Ref<Engine::Node>> paginationFills;
  Core::Ref<Engine::Node> levelText;

 private:
  std::vector<std::string> defaultTexts;
  Core::Ref<MRPDynamicBoosterUpdaterView> boosterUpdater;
};

class IMRPStickyWildsModel;

// Reads the journey, the boosters and the free spins of each level from the game-init reply.
class MRPInitParser final : public Core::Object, public IInitParserPostprocessor {
 public:
  MRPInitParser(IMRPStickyWildsModel& stickyWilds, IMRPProgressBar& bar, IMRPProgressionMapModel& map,
                IMRPProgressionData& data, MRPDynamicBoosterUpdaterView& boosters,
                IMRPCollectionsModel& collections)
      : stickyWilds(stickyWilds),
        bar(bar),
        map(map),
        data(data),
        boosters(boosters),
        collections(collections) {}

  void Parse(const Core::Value& data) override;

 private:
  // The major nodes' boosters: the level panel's captions and the usual counts that free spins fall back on.
  void UpdateInfoPopupTexts(const Core::Value& majors);

  IMRPStickyWildsModel& stickyWilds;
  IMRPProgressBar& bar;
  IMRPProgressionMapModel& map;
  IMRPProgressionData& data;
  MRPDynamicBoosterUpdaterView& boosters;
  IMRPCollectionsModel& collections;
};

}  // namespace Qor::Slots::MarramPath
