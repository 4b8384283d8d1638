// The magic scatter of Pinecrest-2 and Nettle Coin: coins lock on a grid with a token prize or a jackpot,
// the backend counts the respins, and once they run out every locked coin flies into a running total that
// the title shows and credits. Each title sets its grid's rows and its differences on the view.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/object.h"
#include "core/routine.h"
#include "engine/animation/animator.h"
#include "engine/content/template.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "games/shared/magic_scatter/coin.h"
#include "games/shared/magic_scatter/panel.h"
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
  // Only the grid's marks: every cell is free again.
  void ResetFeature();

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
  // Nettle Coin's coins on the last reel draw attention as their prizes show.
  bool attendsLastReel = false;

 private:
  const Core::Value& Values() const;
  std::int32_t Respins() const;
  bool InGrid(std::int32_t x, std::int32_t y) const;
  std::int32_t& Mark(std::int32_t x, std::int32_t y);
  Engine::Vec3 CellPosition(std::int32_t x, std::int32_t y) const;
  void FillLockedSYmbolInfo();
  void AddOverlay(const LockedSymbolInfo& info);
  void LabelCoins(const std::vector<LockedSymbolInfo>& coins, std::int32_t reelIndex);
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
  // The copy of each reel grid that the round has written to, by its id.
  std::map<std::string, std::vector<std::vector<std::string>>> savedReelGrids;
  std::int64_t prizeAccumaltor = 0;
  std::int64_t JackPotAccumaltor = 0;
  std::int32_t collectionCOunter = 0;
  std::int32_t countOfcoin = 0;
  bool MagicScatterStarted = false;
};

}  // namespace Qor::Slots::MagicScatter
