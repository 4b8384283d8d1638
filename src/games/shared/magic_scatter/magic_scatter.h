// The magic scatter of Pinecrest-2 and Nettle Coin: coins lock on a grid with a token prize or a jackpot,
// the backend counts the respins, and once they run out every locked coin flies into a running total that
// the title shows and credits. Each title sets its grid's rows and its differences on the view.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/callback.h"
#include "core/numbers.h"
#include "core/object.h"
#include "core/routine.h"
#include "engine/animation/animator.h"
#include "engine/content/template.h"
#include "engine/render/label.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "slots/animation/count_up_tween.h"
#include "slots/animation/ticker.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/bets/bet_model.h"
#include "slots/game_integration/pause.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/reel_views.h"
#include "slots/reels/reels_model.h"
#include "slots/reels/spin_scheduler.h"

namespace Qor::Slots::MagicScatter {

class MagicScatterView;
class NTWinPresentaionView;

// One locked coin, at its column and at its row in the title's grid.
struct LockedSymbolInfo {
  void Upgrade() { isUpgraded = true; }

  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int64_t prize = 0;
  std::string jp = "NONE";
  bool isUpgraded = false;
};

// Reads the coins of a reply's "lockedSymbols"; entries that are not coins are left out.
std::vector<LockedSymbolInfo> ReadLockedSymbols(const Core::Value& list);

// What a title adds to the feature: Pinecrest-2's lock-and-spin grid binds it; a title without one leaves
// every hook empty.
class IMagicScatterTitle {
 public:
  virtual ~IMagicScatterTitle() = default;
  virtual void ShowJackpotPopUp(const std::string& jackpot) {}
  virtual void AddJackpotAmountToAnalyticsList(const std::string& jackpot, std::int64_t amount) {}
  virtual void OnFeatureCompleted() {}
  // A board whose cells are reels of their own: they join the reel container while it is shown, and a cell
  // whose coin locks spins no more. Cells are counted row by row from the board's first row.
  virtual void ShowFeatureReels(bool shown) {}
  virtual void LockFeatureCell(std::int32_t cell) {}
  // The title's HUD: its messages stop as the collection starts, and it flashes with each coin collected.
  virtual void TerminateMessageCirculation() {}
  virtual void SetHudTrigger(const std::string& trigger) {}
  // The world position of a board's cell: cell `y` of the board's line `x`; none for a title without one.
  virtual std::optional<Engine::Vec3> GetLockPosition(std::int32_t x, std::int32_t y) const { return {}; }
};

// The jackpots of fixed multiples of the total bet; the feature asks it what a jackpot coin is worth.
class IJackpotAmounts {
 public:
  virtual ~IJackpotAmounts() = default;
  virtual std::int64_t GetJackPotAmount(const std::string& id) const = 0;
};

// The coin: its prize or jackpot mark, dimming, and the flight of its trail into the total.
class NTMagicSymbolController final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<NTMagicSymbolController>& type);

  void Reset();
  void SetXY(std::int32_t x, std::int32_t y) {
    _x = x;
    _y = y;
  }
  // A coin worth nothing that has a list of stand-in texts shows one of them, drawn evenly, and keeps its
  // value.
  void SetPrizeValue(std::int64_t value);
  // Won or not: a jackpot coin without a prize shows its mark dimmed.
  void SetJackpotValue(const std::string& value, bool isActive);
  // The picture of the jackpot's mark, won or not.
  void SetJackpotSprite(const Core::Own<Engine::Sprite>& sprite);
  void ClearPrizeValue();
  void DImSymbol(bool val);
  void PlayAttention() { SetTrigger("TriggerAttention"); }
  void SetTargetPostion(Engine::Vec3 position) { _targetPos = position; }
  // The trail flies from the coin to the target; AnimationComplete gets the sequence number on arrival.
  void SetAndTrigger(std::int32_t sequenceNo);

  std::int64_t PrizeValue() const { return _prizeValue; }
  const std::string& Jackpot() const { return _jp; }
  void ClearJackpot() { _jp.clear(); }
  std::int32_t X() const { return _x; }
  std::int32_t Y() const { return _y; }
  bool IsUpgraded() const { return upgraded; }
  void SetUpgraded(bool value) { upgraded = value; }

  Core::Ref<Engine::Label> prizeText;
  Core::Ref<Engine::Label> jackpotText;
  Core::Ref<Engine::Node> jackpotActive;
  Core::Ref<Engine::Node> jackpotInactive;
  Core::Own<Engine::Template> particalObject;
  float flightSeconds = 0.3f;
  // How long the trail stays once it has arrived, for its sparkles to fade.
  float trailLingerSeconds = 0;
  std::vector<std::string> randomPrizeValues;
  Core::Action<std::int32_t> AnimationComplete;

 private:
  void SetTrigger(const char* trigger);

  Engine::Vec3 _targetPos{0};
  std::int64_t _prizeValue = 0;
  std::int32_t _x = 0;
  std::int32_t _y = 0;
  std::string _jp;
  bool upgraded = false;
};

// The sparkles of a coin's trail as it flies into the total.
class CollectionEffectView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CollectionEffectView>& type);

  void StartCollection();
  void EndCollection();

  std::vector<Core::Ref<Engine::Particles>> sparkles;
};

// A pool of coin overlays, all made when it starts; the feature only shows, moves and hides them.
class NTObjectPooler final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<NTObjectPooler>& type);
  void OnCreate() override;

  // The first idle overlay, shown; none when every one is in use.
  Engine::Node* GetPooledObject();
  // Every overlay in use back to the pool, reset.
  void RecollectAllinPool();
  void Recollect(Engine::Node& pooled);

  Core::Own<Engine::Template> gameTemplate;
  std::int32_t PoolLimit = 0;

 private:
  Core::Ref<Engine::Node> PoolContainer;
  std::vector<Core::Ref<Engine::Node>> pooledObjects;
};

class NTWinPresnter final : public Core::Object {
 public:
  // The panel calls onCompleteCallback once the collection reports its last coin; the amount is not used.
  void Start(std::int64_t winAmount, Core::Action<> onCompleteCallback);
  void ActivatePanel();

  Core::Ref<NTWinPresentaionView> View;
};

// The feature's panel: it opens and closes, shows the running total and holds the show-win task's end.
class NTWinPresentaionView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<NTWinPresentaionView>& type);
  void Init(NTWinPresnter& presenter, Animation::ITicker* ticker);
  // A count-up of the shown amount that the ticker advances, for a panel that counts rather than jumps.
  void CountUp(std::int64_t from, std::int64_t to, float seconds);
  void SubscribeCountUpTweenToTicker(bool subscribe);

  void SetTopBarMsg(const std::string& count);
  void SetTopBarCustomMsg(const std::string& message);
  void ClearTopBar();
  void UpdateCollectionCounter(std::int32_t value);
  void SetHUDText(const std::string& message);
  void AnimateTopBar() { SetTrigger("TriggerFX"); }
  void HighLightTopBar() { SetTrigger("TriggerHighlight"); }
  void AnimateTopBar(std::int64_t value, bool isDone);
  void ShowWinAmount(std::int64_t winAmount);
  void ShowWin(Core::Action<> onCompleteCallback) { _onCompleteCallback = std::move(onCompleteCallback); }
  void ActivateThePanel(bool value);
  void TriggerAccumulation() { SetTrigger("TriggerAccumalation"); }
  // The running total grows on its own label.
  void PlayEnlargeAnimation(std::int64_t value);
  // The respin's counter pulses after a respin that locked a coin.
  void TriggerSpinCountHighlight();
  // The target of the row crack's animation event: the row's cover goes.
  void OnRowCrackComplete(std::int32_t row);
  // An animation's end may close the panel and release the show-win task as the collection's end does.
  void OnTweenComplete();

  Core::Ref<Engine::Animator> animator;
  Core::Ref<Engine::Label> topBar;
  Core::Ref<Engine::Label> collectionCounter;
  Core::Ref<Engine::Label> amountText;
  Core::Ref<Engine::Node> BackGroundPanel;
  Core::Ref<Engine::Label> AccumaltedCounterWinAmount;
  Core::Ref<Engine::Node> SpinCounterText;
  std::vector<Core::Ref<Engine::Node>> rows;
  std::string TOP_BAR_MSG;
  // Nettle Coin's panel carries the respins' messages and the count of locked coins; Pinecrest-2's does not.
  bool hasMessages = true;

 private:
  void SetTrigger(const char* trigger);

  void OnTick(float seconds);

  Core::Action<> _onCompleteCallback;
  Core::Ref<Animation::ITicker> _ticker;
  Animation::CountUpTween _countUpTween;
  bool _subscribedToTicker = false;
};

class NTTransitionAnimationView;

// Shows and hides the feature's transition, where the title's scene has one.
class NTTransitionAnimationPresenter final : public Core::Object {
 public:
  void AnimateTranstion();
  void ResetAnimateTranstion();

  Core::Ref<NTTransitionAnimationView> View;
};

class NTTransitionAnimationView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<NTTransitionAnimationView>& type);
  void Init(NTTransitionAnimationPresenter& presenter);

  void RunTransitionAnimation();
  void ResetTransitionAnimation();

  Core::Ref<Engine::Node> TransitionAnimationObject;
};

class NTMagicScatterPresenter final : public Core::Object {
 public:
  void Start();
  void Cleanup();
  void CollectCoins();
  void UpdatePrize();
  void DoReelSetCalculation();
  void UpdateCoinPrize(std::int32_t reelIndex);
  void UpdateMSCoinPrize(std::int32_t reelIndex);
  void SetGridForFeature();
  void EnableFeatureGrid();
  void DecrementRespin();
  void HideExtraReel();

  Core::Ref<MagicScatterView> View;
};

// The feature's state over a round: the grid's marks, the coins locked on it, the strips prepared for each
// stop, and the collection into the feature's win.
class MagicScatterView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MagicScatterView>& type);
  void Init(IReelsModel& reelsModel, ISpinDataProvider& spinDataProvider, IVisibleStoppedTilesModel& tiles,
            NTMagicScatterPresenter& presenter, NTWinPresnter& winPresenter,
            Audio::IAnimationDrivenAudioPlayerController* audio, IMagicScatterTitle* title,
            IJackpotAmounts* jackpots, ISpinScheduler* spinScheduler,
            GameIntegration::Model::IGamePauseModel* gamePauseModel);

  void IntializeMagicScatterFeature();
  void DoReelCalculation();
  void UpdateSymbolPrize();
  void UpdatePrize(std::int32_t reelIndex);
  void MSUpdatePrize(std::int32_t reelIndex);
  void SetGridForFeature();
  void EnableFeatureGrid();
  void DecrementRespin();
  // Writes the completed message on the panel, for a title that has one.
  void AnimateTopBar();
  // The HUD's way back to the base game, once the feature's win has been shown.
  void PlayExitAnimation();
  void RunCollectionEffect();
  void HideExtraReel();
  void CleanUp();

  std::int64_t GetAccumulatedPrize() const { return prizeAccumaltor; }
  std::int64_t GetAccumalatedJackpot() const { return JackPotAccumaltor; }
  std::int32_t LockedCount() const { return collectionCOunter; }
  bool IsLocked(std::int32_t x, std::int32_t y) const;
  bool IsStarted() const { return MagicScatterStarted; }
  // Of the coins locked after the result being prepared, on a board of reels: what a cell's coin shows (its
  // jackpot, or its prize), nothing for a cell without one.
  std::optional<std::string> GetPrizeValue(std::int32_t cell) const;
  std::string GetJackpotName(const std::string& jackpot) const { return jackpot; }
  std::string GetLockSymbolId(bool isUpgrade) const { return isUpgrade ? "y" : "x"; }
  bool IsLockedSymbol(std::int32_t x, std::int32_t y) const;
  bool IsUpgradeSymbol(std::int32_t x, std::int32_t y) const;
  // One of the fillers, drawn evenly.
  std::string GetRandomSymbol() const;
  // The mark of a jackpot: MINI, MINOR, MAJOR and GRAND in turn, and MINI's for any other name.
  const Core::Own<Engine::Sprite>& GetJPSprite(const std::string& JP, bool isActive) const;
  // A jackpot's name and mark on a coin, won when it carries a prize.
  void ShowJackpot(NTMagicSymbolController& coin, const std::string& jackpot, bool isActive) const;
  // Every strip symbol in upper case, or in lower case: the board's reels show the respins' forms.
  void ReplaceSymbolTOUpperLower(bool UpLow);
  std::int32_t SpinResultLockedCount() const { return Core::Count(_spinResultLockedSymbols); }

  // The grid's rows; the reels' first row is grid row `baseRowOffset`.
  std::int32_t firstRow = 0;
  std::int32_t lastRow = 2;
  std::int32_t baseRowOffset = 0;
  float cellWidth = 164;
  float cellHeight = 142;
  // The coins of a feature result are written into the strips so that the reels land on them.
  bool writesStrips = true;
  // A full grid with "grandJackpot" starts the total at the award.
  bool hasGrandJackpot = false;
  std::string coinSymbol = "X";
  Core::Ref<Engine::Node> overlayParent;
  Core::Own<Engine::Template> coinTemplate;
  Core::Own<Engine::Template> upgradeTemplate;
  Core::Ref<Engine::Node> targetTransForm;
  Core::Ref<Engine::Node> featureGrid;
  std::vector<Core::Ref<Engine::Node>> ListOfBaseGameReel;
  Core::Ref<Engine::Node> jackpotHUDParent;
  Core::Ref<Engine::Animator> hudAnimator;
  float timeInterval = 1;
  std::string completedMessage;
  // The board's cells are reels of their own: the base game's reels leave the reel container while it is
  // shown, and before each stop the strips' windows are written so that a locked cell shows its coin and no
  // other cell shows one.
  bool featureReels = false;
  Core::Ref<Reels::ReelContainerView> _ReelContainerView;
  // What stands in a window in place of a coin that is not locked.
  std::vector<std::string> symbols;
  // Overlays come from pools where the scene has them, an upgraded coin's from its own.
  Core::Ref<NTObjectPooler> ObjectPooler;
  Core::Ref<NTObjectPooler> upgradeObjectPooler;
  std::vector<Core::Own<Engine::Sprite>> _jackpotActiveSprites;
  // Flashes between the coins of the collection.
  Core::Ref<Engine::Node> _iceBurstObject;
  // Nettle Coin's way: coins collected at an even pace, each dimmed once its trail arrives while the total
  // grows on the panel; Pinecrest-2's collection holds while the game is paused and bursts between coins.
  bool dimsCollectedCoins = false;

 private:
  const Core::Value& Values() const;
  std::int32_t Respins() const;
  bool InGrid(std::int32_t x, std::int32_t y) const;
  std::int32_t& Mark(std::int32_t x, std::int32_t y);
  Engine::Vec3 CellPosition(std::int32_t x, std::int32_t y) const;
  void FillLockedSYmbolInfo();
  void AddOverlay(const LockedSymbolInfo& info);
  void LabelCoins(const std::vector<LockedSymbolInfo>& coins);
  void Refresh(const LockedSymbolInfo& info);
  void ChangeReelSet();
  void ResetReelSet();
  void WriteCoin(std::int32_t reel, std::int32_t row, const std::string& symbol);
  void UpdateReelSymbols();
  const LockedSymbolInfo* SpinResultCoinAt(std::int32_t x, std::int32_t y) const;
  std::vector<LockedSymbolInfo> ReadUpgradedCoins() const;
  void ShowBaseReels();
  // The overlays' places on a board of reels, cell by cell from its first row, as the title gives them.
  void FillPosFOrSymbol();
  std::optional<Engine::Vec3> getVectorPos(std::int32_t row, std::int32_t col) const;
  std::int64_t CoinValue(const LockedSymbolInfo& info) const;
  Core::Routine ExecuteCollection();
  Core::Routine ExecuteEvenCollection();
  void TrailComplete(std::int32_t no);
  void CollectionDone();
  void ShowIceBurst(bool shown);
  Engine::Node* TakeOverlay(bool upgraded);

  Core::Ref<IReelsModel> _reelsModel;
  Core::Ref<ISpinDataProvider> _spinDataProvider;
  Core::Ref<IVisibleStoppedTilesModel> _visibleTilesModel;
  Core::Ref<NTWinPresnter> _winPresenter;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> _AduioPlayer;
  Core::Ref<IMagicScatterTitle> _title;
  Core::Ref<IJackpotAmounts> _jackpots;
  Core::Ref<ISpinScheduler> _spinScheduler;
  Core::Ref<GameIntegration::Model::IGamePauseModel> _gamePauseModel;
  std::vector<LockedSymbolInfo> _spinResultLockedSymbols;
  std::vector<std::int32_t> savedReelStops;
  std::vector<std::optional<Engine::Vec3>> symbolInGridPos;
  std::string savedReelGridId;
  std::vector<std::int32_t> gridMarking;
  std::vector<LockedSymbolInfo> _CurrentLockedSymbolList;
  std::vector<std::vector<LockedSymbolInfo>> reelBasedLSArray;
  std::vector<std::vector<LockedSymbolInfo>> msreelBasedLSArray;
  std::vector<Core::Ref<NTMagicSymbolController>> WinningSymbolList;
  std::vector<Core::Ref<Engine::Node>> overlays;
  std::vector<std::vector<std::string>> reelsSetSaved;
  bool isReelSetSaved = false;
  std::int64_t prizeAccumaltor = 0;
  std::int64_t JackPotAccumaltor = 0;
  std::int32_t collectionCOunter = 0;
  std::int32_t countOfcoin = 0;
  bool MagicScatterStarted = false;
};

}  // namespace Qor::Slots::MagicScatter
