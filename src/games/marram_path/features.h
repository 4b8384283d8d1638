#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/ordered_map.h"
#include "core/timer.h"
#include "core/type_registry.h"
#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "games/marram_path/journey.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/bets/bet_model.h"
#include "slots/bets/bet_up.h"
#include "slots/common_features/pooling.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/win_lines/loopers.h"
#include "slots/win_presentation/win_sequence.h"

// Marram Path's wilds: the sticky wilds that each bet keeps in the base game, the boosters that free spins
// start with, and the wilds that pay a multiple.
namespace Qor::Slots::MarramPath {

struct StickyWildsConfig {
  std::int64_t X = 0;
  std::int64_t Y = 0;
  // Spins left.
  std::int64_t Value = 0;
};

// A sticky wild in play: where it stands and what the reply said of it.
struct StickyWildDataVO {
  Engine::Vec2 Cord{};
  StickyWildsConfig Config;
};

// One overlay from the pool "StickyWild": a wild that stays, with its spins left.
class MRPStickyWildSymbolView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MRPStickyWildSymbolView>& type);
  void Init(WinSequence::IWinSequenceModel& winSequence, Reels::IReelsContainerPM& reels,
            Core::Container& container);

  void OnAppear();
  // Goes back to the pool when it is shown and has no spins left; says whether it went.
  bool HideSymbol();
  void UpdateValue(std::int64_t newValue, bool isNew, GridCoord cord);
  void AnimateSymbol(const char* trigger);
  void ShowCounter(bool shown);
  // Back to rest: the animation starts over from its first state.
  void ToggleAnimator();
  // While shown, a skip of the win and the next spin put the overlay back to rest.
  void ToggleEventSubscription(bool subscribe);

  std::int64_t value = 0;
  GridCoord Cord{};

 private:
  void OnEnable() override { ToggleEventSubscription(true); }
  void OnDisable() override { ToggleEventSubscription(false); }

  Core::Ref<Engine::Node> valueText;
  Core::Ref<Engine::Node> counter;
  Core::Ref<WinSequence::IWinSequenceModel> winSequenceModel;
  Core::Ref<Reels::IReelsContainerPM> reelsContainer;
  // The pool that made the overlay, found when it goes back.
  Core::Ref<Core::Container> container;
  bool subscribed = false;
  Core::Scope events{this};
};

class MRPStickyWildsView;

class IMRPStickyWildsModel {
 public:
  virtual ~IMRPStickyWildsModel() = default;
  virtual void RegisterView(MRPStickyWildsView& view) = 0;
  virtual void ShowStickyWilds() = 0;
  virtual void UpdateStickyWilds() = 0;
  virtual void HideStickyWilds() = 0;
  virtual void InitialiseStickyWilds(const std::map<std::string, Core::Value>& byBet) = 0;
  virtual void ShowInitialStickyWilds() = 0;
  virtual MRPStickyWildSymbolView* ContainsStickyWildAt(GridCoord cord) const = 0;
  virtual void ToggleActiveWildsState(bool active) = 0;
  virtual void ToggleActiveWildsAnimator() = 0;
};

// The sticky wilds of each coin value: new ones from the base game's replies, shown, counted down and taken
// off when their spins are over; a change of bet shows those of the new coin value.
class MRPStickyWildsPresenter final : public Core::Object, public IMRPStickyWildsModel {
 public:
  static void Describe(Core::TypeTable<MRPStickyWildsPresenter>& type);
  void Init(ISpinDataProvider& spinData, IBetModel& bets);

  void RegisterView(MRPStickyWildsView& registered) override { view = registered; }
  void ShowStickyWilds() override;
  void UpdateStickyWilds() override;
  void HideStickyWilds() override;
  void InitialiseStickyWilds(const std::map<std::string, Core::Value>& byBet) override {
    initialStickies = byBet;
  }
  void ShowInitialStickyWilds() override;
  MRPStickyWildSymbolView* ContainsStickyWildAt(GridCoord cord) const override;
  void ToggleActiveWildsState(bool active) override;
  void ToggleActiveWildsAnimator() override;

  std::map<std::int64_t, std::vector<StickyWildDataVO>>& CurrentlyActiveSymbols() { return active; }

 private:
  void OnSpinDataUpdated();
  void OnBetChanged();
  std::int64_t CoinValue() const { return bets->CurrentCoinValue(); }

  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<IBetModel> bets;
  Core::Ref<MRPStickyWildsView> view;
  std::vector<StickyWildsConfig> fresh;
  std::map<std::int64_t, std::vector<StickyWildDataVO>> active;
  std::map<std::string, Core::Value> initialStickies;
  std::int64_t shownCoinValue = -1;
};

class MRPStickyWildsView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MRPStickyWildsView>& type);
  void Init(MRPStickyWildsPresenter& model, CommonModules::Pooling::IPoolManager& pool,
            ITilesGridInfoModel& grid, Reels::IReelsContainerPM& reels, IBetModel& bets);

  void ShowStickyWilds(const std::vector<StickyWildsConfig>& wilds, std::int64_t coinValue);
  void CountDown(std::int64_t coinValue);
  // Returns the overlays of that coin value that have no spins left to the pool, and takes them off the
  // presenter's wilds in play.
  void HideWilds(std::int64_t coinValue);
  // Shows the overlays of the new coin value only; says whether the old one had any.
  bool SwitchBet(std::int64_t coinValue);
  void SetActive(std::int64_t coinValue, bool shown);
  MRPStickyWildSymbolView* At(std::int64_t coinValue, GridCoord cord) const;
  void ShowStickyWildStateChangedNotification();
  // Every saved overlay, of every coin value, back to rest.
  void ToggleActiveWildsAnimator();

 private:
  void OnStart() override;

  Core::Ref<MRPStickyWildsPresenter> presenter;
  Core::Ref<CommonModules::Pooling::IPoolManager> pool;
  Core::Ref<ITilesGridInfoModel> grid;
  Core::Ref<Engine::Node> notification;
  float notificationDismissTime = 2.5f;
  Core::Ref<IBetModel> bets;
  std::map<std::int64_t, std::vector<Core::Ref<MRPStickyWildSymbolView>>> stickyWildsForCurrentBet;
  Core::Handle dismiss;
};

CORE_ENUM(BoosterType, StickyWilds, ExtraSpins, RoyalsRemoved, WildsAdded, WildMultiplier);

struct BoosterVO {
  static void Describe(Core::TypeTable<BoosterVO>& type);
  std::string boosterKey;
  // "'X'" stands for the count.
  std::string boosterValue;
  BoosterType boosterType = BoosterType::StickyWilds;
};

// The boosters of a major node's free spins, in the order of the intro's lines.
struct MajorNodeBoostersVO {
  static void Describe(Core::TypeTable<MajorNodeBoostersVO>& type);
  std::vector<BoosterVO> boostersInfo;
};

enum class Booster { None = 0, StickyWild = 1, WildMultiplier = 2, All = 3 };

class MRPFreeGamesStickyWildFeatureView;

class IMRPFreeSpinsFeatureHandler {
 public:
  virtual ~IMRPFreeSpinsFeatureHandler() = default;
  virtual void RegisterView(MRPFreeGamesStickyWildFeatureView& view) = 0;
  virtual const Core::OrderedMap<std::string, bool>& CurrentNodeBoosterData() const = 0;
  virtual std::int64_t FreeSpinsWon() const = 0;
  virtual std::int64_t RemainingFreeSpins() const = 0;
  virtual std::int64_t TokensWon() const = 0;
  virtual const std::vector<GridCoord>& StickyWildCords() const = 0;
  virtual std::int64_t WildMultiplier() const = 0;
  virtual void ActivateBoosters() = 0;
  virtual void DeActivateBoosters() = 0;
  virtual void UpdateSpinCounter() = 0;
  virtual MRPStickyWildSymbolView* ContainsStickyWildAt(GridCoord cell) const = 0;
  virtual void PlayWildWinSfx() = 0;

  Core::Event<Booster> OnBoostersActivated;
};

// Reads the boosters that a triggering spin grants, as lines for the intro: granted or not, each with its
// count, or the major node's usual count when it was not won.
class MRPFreeSpinsFeatureHandler final : public Core::Object, public IMRPFreeSpinsFeatureHandler {
 public:
  static void Describe(Core::TypeTable<MRPFreeSpinsFeatureHandler>& type);
  void Init(ISpinDataProvider& spinData, MRPDynamicBoosterUpdaterView& boosterTexts,
            IMRPCollectionsModel& collections);

  void RegisterView(MRPFreeGamesStickyWildFeatureView& registered) override;
  const Core::OrderedMap<std::string, bool>& CurrentNodeBoosterData() const override { return lines; }
  std::int64_t FreeSpinsWon() const override { return freeSpinsWon; }
  std::int64_t RemainingFreeSpins() const override;
  std::int64_t TokensWon() const override;
  const std::vector<GridCoord>& StickyWildCords() const override { return stickyWildCords; }
  std::int64_t WildMultiplier() const override { return wildMultiplier; }
  void ActivateBoosters() override;
  void DeActivateBoosters() override;
  void UpdateSpinCounter() override;
  MRPStickyWildSymbolView* ContainsStickyWildAt(GridCoord cell) const override;
  void PlayWildWinSfx() override;

 private:
  static constexpr char StickyWildBoosterKey[] = "freespinsStickyWilds";
  static constexpr char WildMultiplierBoosterKey[] = "freespinsWildPayNX";

  void OnSpinDataUpdated();
  void AddBoosterToList(const BoosterVO& booster, std::int64_t threshold, std::int64_t count);

  std::vector<BoosterVO> boosters;
  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<MRPDynamicBoosterUpdaterView> updater;
  Core::Ref<IMRPCollectionsModel> collections;
  Core::Ref<MRPFreeGamesStickyWildFeatureView> view;
  Core::OrderedMap<std::string, bool> lines;
  Core::OrderedMap<std::string, bool> granted;
  std::vector<GridCoord> stickyWildCords;
  std::int64_t freeSpinsWon = 0;
  std::int64_t wildMultiplier = 0;
};

// What the screen shows while the boosters are on: the feature's bet, the journey's bar and the jackpots
// greyed out, the free spins' sticky wilds over their cells, and the free spins played.
class MRPFreeGamesStickyWildFeatureView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MRPFreeGamesStickyWildFeatureView>& type);
  void Init(IMRPFreeSpinsFeatureHandler& handler, CommonModules::Pooling::IPoolManager& pool,
            ITilesGridInfoModel& grid, IMRPCollectionsModel& collections, Bets::IBetUpModel& betUp,
            Audio::IAnimationDrivenAudioPlayerController& audio, IMRPProgressBar& progressBar,
            Core::Container& container);

  void OnBoostersDeActivated();
  void PlayWildWinSfx();
  void UpdateSpinCounter();
  MRPStickyWildSymbolView* GetWildAtCord(GridCoord cell) const;

  MajorNodeBoostersVO majorNodeBoostersVo;
  // The clip of a winning wild, by its id in the game's audio configuration.
  std::string wildSfxAudioSource;

 private:
  void OnBoosterActivated(Booster booster);
  void PlaceStickyWilds();
  void SetUnlockedJackpots(const char* trigger);

  Core::Ref<IMRPFreeSpinsFeatureHandler> handler;
  Core::Ref<CommonModules::Pooling::IPoolManager> pool;
  Core::Ref<ITilesGridInfoModel> grid;
  Core::Ref<IMRPCollectionsModel> collections;
  Core::Ref<Bets::IBetUpModel> betUp;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audioPlayer;
  Core::Ref<IMRPProgressBar> bar;
  Core::Ref<Engine::Node> avgBetGrp;
  Core::Ref<Engine::Node> avgBetText;
  Core::Ref<Engine::Node> progressBarAnimator;
  std::vector<Core::Ref<Engine::Node>> jackpotAnimators;
  Core::Ref<Engine::Node> freeSpinsText;
  std::vector<std::pair<GridCoord, Core::Ref<MRPStickyWildSymbolView>>> stickyWildsList;
};

// The pictures of the wild multipliers: the first stands for 2, the next for 3, and so on.
struct MultiplierConfig {
  static void Describe(Core::TypeTable<MultiplierConfig>& type);
  void LoadSpriteDataInMap();
  // None for a multiplier without a picture.
  Core::Own<Engine::Sprite> GetSpriteForMultiplier(std::int32_t multiplier) const;

  std::vector<Core::Own<Engine::Sprite>> multiplierSprites;
  std::map<std::int32_t, Core::Own<Engine::Sprite>> multiplierSpriteMap;
};

// Paints the multiplier on each "WM" tile that the reels make while they spin.
class IMRPWildMultiplierModel {
 public:
  virtual ~IMRPWildMultiplierModel() = default;
  virtual std::int64_t MultiplierValue() const = 0;
};

// The face of a multiplier wild: the picture of the multiplier, popped in as the tile is made.
class MRPWildMultiplierSymbolView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MRPWildMultiplierSymbolView>& type);
  // Without a picture the face shows none.
  void UpdateMultiplier(const Core::Own<Engine::Sprite>& image);

  Core::Ref<Engine::Image> multiplierSpriteRenderer;
  Core::Ref<Engine::Animator> multiplierAnimator;
};

// Paints the multiplier on every multiplier wild that the reels make while they spin.
class MRPWildMultiplierPresenter final : public Core::Object, public IMRPWildMultiplierModel {
 public:
  static void Describe(Core::TypeTable<MRPWildMultiplierPresenter>& type);
  void Init(Reels::IReelsContainerPM& reels, IReelsGridStateModel& grid, IMRPFreeSpinsFeatureHandler& handler,
            const MultiplierConfig& config);
  std::int64_t MultiplierValue() const override { return handler->WildMultiplier(); }

 private:
  void OnTileCreated(int index, ITileView& tile);

  Core::Ref<IReelsGridStateModel> grid;
  Core::Ref<IMRPFreeSpinsFeatureHandler> handler;
  const MultiplierConfig* config = nullptr;
  Core::Scope spinning{this};
};

// The basket that flies from its cell to the bar.
class MRPFlyingSymbolView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MRPFlyingSymbolView>& type);
  // Teases where it stands, then flies to the target.
  void Fly(Engine::Vec3 target, Core::Action<> onComplete);

 private:
  void MoveSymbol(Engine::Vec3 target, Core::Action<> onComplete);
  void OnUpdate() override;

  float flySpeed = 1400;
  float teaseAnimDelay = 0.25f;
  Engine::Vec2 originalScale{1};
  Engine::Vec2 targetScale{0.45f};
  Engine::Vec3 originalRotation{0};
  Engine::Vec3 targetRotation{0};
  Engine::Vec3 start{};
  Engine::Vec3 end{};
  float elapsed = -1;
  float seconds = 0;
  Core::Action<> done;
  Core::Handle tease;
};

// Sends each basket of a base-game spin from its cell to the bar as its reel stops, one after the other on
// a reel, and has the bar follow when the last has landed.
class MRPCollectionsView final : public Engine::Component {
 public:
  static constexpr char StaticFlyingSymbolId[] = "F";

  static void Describe(Core::TypeTable<MRPCollectionsView>& type);
  void Init(MRPCollectionsPresenter& collections, ISpinDataProvider& spinData,
            Reels::IReelsContainerPM& reels, IReelsGridStateModel& grid, IVisibleStoppedTilesModel& tiles,
            CommonModules::Pooling::IPoolManager& pool, IMRPProgressBar& bar);
  // The node that a reel's baskets fly under: the view's own where the scene gives none.
  Engine::Node& GetParent(int reel);

 private:
  void OnSpinStarted();
  void OnReelStopped(int reel);
  void PopulateCollectionSymbolCords();
  void Launch(int reel, std::size_t next);
  void OnFlyComplete();

  std::vector<Core::Ref<Engine::Node>> reelParents;
  Core::Ref<MRPCollectionsPresenter> collections;
  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<IReelsGridStateModel> grid;
  Core::Ref<IVisibleStoppedTilesModel> tiles;
  Core::Ref<CommonModules::Pooling::IPoolManager> pool;
  Core::Ref<IMRPProgressBar> bar;
  std::map<int, std::vector<GridCoord>> collectionSymbolsCoords;
  int maxCollectibles = 0;
  int inFlight = 0;
  // Flights of an earlier spin still land, but no longer move the bar.
  int generation = 0;
  Core::Scope spinning{this};
  std::vector<Core::Handle> launches;
};

void RegisterFeatures(Core::TypeRegistry& registry);
// The title's part of lock-and-spin, a component of the scene.
void BindLockSpinExtension(Core::Container& container);
void RegisterLockSpin(Core::TypeRegistry& registry);
void RegisterBets(Core::TypeRegistry& registry);
void RegisterPresentation(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::MarramPath
