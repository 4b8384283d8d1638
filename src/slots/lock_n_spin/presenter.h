/*
 * Defines the respin feature's data, its numbering of cells and the interface through which
 * sequence tasks reach it. Replies become LockedSymbolVO entries under the configured keys, and
 * the presenter holds these in two maps, one for the latest reply's new symbols and one for those
 * locked so far. The view has to be registered before the calls that forward to it. A cell's reel
 * number is the base reel count plus its CellIndex.
 */
#pragma once

#include <map>
#include <optional>
#include "slots/jackpots/hud.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/spin_scheduler.h"

namespace Qor::Slots::CommonModules::LockSpin {

class LockSpinFeatureView;
class LockSpinSymbolView;

// The order is fixed: TierOf subtracts from the number, and the id tables in the presenter and the
// view are indexed by it.
CORE_ENUM(JackpotType, None, Tokens, Mini, Minor, Major, Grand);
// The feature locks a symbol at the chosen event of its reel. The first one is the configuration's
// default.
CORE_ENUM(ReelEventType, BounceBackStarted, ReelStopped);
CORE_ENUM(PopUpType, Intro, Outro);

// Also the width of the feature's grid, and the most rows that it may have.
inline constexpr int BaseGameReelsCount = 5;

// The place of a cell among the cell reels, whose reel numbers follow those of the base game.
constexpr int CellIndex(GridCoord cell) {
  // Counts row by row, so column 3 of row 2 is 3 + 5 * 2 = 13.
  return cell.x + BaseGameReelsCount * cell.y;
}
// Among the fixed jackpots.
constexpr int TierOf(JackpotType type) {
  // Mini gives 0 and Grand 3. None and Tokens come out negative and aren't tiers.
  return static_cast<int>(type) - 2;
}
// Ignores case.
std::optional<JackpotType> ParseJackpotType(const std::string& name);

struct LockSpinFeatureConfig {
  static void Describe(Core::TypeTable<LockSpinFeatureConfig>& type);

  int ReelsCount = 0;
  int MaxRespins = 0;
  // Fillers for cells without a lock symbol. Needs at least one id, in upper case.
  std::vector<std::string> NonLockSpinSymbols;
  std::vector<std::string> CustomFeatures;
  std::string LockedSymbolsKey;
  // The keys under which an entry holds its column and, for Y, its row.
  std::string X;
  std::string Y;
  std::string TokensKey;
  std::string SymbolTypeKey;
  // Symbols of this type show their amount, the others the name of their type.
  std::string TokenSymbolJackpotType;
  // TokensWon requires this key in the reply, whereas the remaining count may be absent.
  std::string RespinsWinKey;
  std::string RespinsRemainingKey;
  // Ids on the reel strips. The static ids further down name pool objects for locked symbols.
  std::string BaseGameTokensSymbolId;
  std::string BaseGameMiniSymbolId;
  std::string BaseGameMinorSymbolId;
  std::string BaseGameMajorSymbolId;
  std::string BaseGameGrandSymbolId;
  std::string TokenStaticSymbolId;
  std::string MiniStaticSymbolId;
  std::string MinorStaticSymbolId;
  std::string MajorStaticSymbolId;
  std::string GrandStaticSymbolId;
  std::string CollectionPrefabName;
  LockSpin::ReelEventType ReelEventType{};
};

struct LockedSymbolVO {
  GridCoord Cell() const { return {XCord, YCord}; }

  int XCord = 0;
  int YCord = 0;
  std::int64_t Tokens = 0;
  std::string SymbolType;
  Core::Value CustomFeaturesDataMap = Core::Value::Map();
};

// Respins in which symbols lock on a grid of one-cell reels. The backend decides everything.
class ILockSpinModel {
 public:
  virtual ~ILockSpinModel() = default;

  virtual void RegisterView(LockSpinFeatureView& view) = 0;
  // Only for symbols that the latest reply newly listed.
  virtual bool IsSymbolLocked(int x, int y) const = 0;
  virtual void ShowFeaturePopup(PopUpType) {}
  virtual void OnFeatureStart() = 0;
  virtual void StartCollections(Core::Action<> onComplete) = 0;
  virtual void OnFeatureEnd() = 0;
  virtual std::int64_t TokensWon() const = 0;
  // These two throw for a cell without one.
  virtual LockSpinSymbolView& GetLockedSymbolAtCord(GridCoord cell) const = 0;
  virtual const LockedSymbolVO& GetLockedSymbolInfoAtCord(GridCoord cell) const = 0;
  virtual std::vector<Core::Ref<LockSpinSymbolView>> AllLockedSymbols() const = 0;
  virtual Core::Value GetCustomPropertyObjectForSymbol(const std::string& key, GridCoord cell) const = 0;
  virtual void SetSpinAnimationConfigs(Core::Action<> complete) = 0;
};

class LockSpinPresenter final : public Core::Object, public ILockSpinModel {
 public:
  LockSpinPresenter(const LockSpinFeatureConfig& config, ISpinDataProvider& spinData, IReelsModel& strips,
                    Jackpot::JackpotPresenter* jackpots, IReelsContainerPM& reels,
                    IReelsGridStateModel& gridState, IVisibleStoppedTilesModel& stoppedTiles);

  void RegisterView(LockSpinFeatureView& newView) override;
  bool IsSymbolLocked(int x, int y) const override { return currentSpinLockedSymbols.contains({x, y}); }
  void OnFeatureStart() override;
  void StartCollections(Core::Action<> onComplete) override;
  void OnFeatureEnd() override;
  std::int64_t TokensWon() const override;
  LockSpinSymbolView& GetLockedSymbolAtCord(GridCoord cell) const override;
  const LockedSymbolVO& GetLockedSymbolInfoAtCord(GridCoord cell) const override {
    return currentSpinLockedSymbols.at(cell);
  }
  std::vector<Core::Ref<LockSpinSymbolView>> AllLockedSymbols() const override;
  Core::Value GetCustomPropertyObjectForSymbol(const std::string& key, GridCoord cell) const override;
  void SetSpinAnimationConfigs(Core::Action<> complete) override;

 private:
  void OnSpinDataUpdated();
  void ReadLockedSymbol(const Core::Value& entry);
  void UpdateReelSymbols();
  void UpdateReelState(bool entering);
  std::string StripSymbolFor(GridCoord cell, const std::string& shown) const;
  std::string RandomFiller() const;
  void OnSpinStarted();
  void OnSpinCompleted();
  void OnIndividualReelStop(int reel);
  void OnFeatureReelStop(int reel);
  // Every symbol that the latest reply newly listed.
  void LockSymbols();
  void Lock(const LockedSymbolVO& symbol);

  LockSpinFeatureConfig config;
  ISpinDataProvider& spinData;
  IReelsModel& strips;
  Core::Ref<Jackpot::JackpotPresenter> jackpots;
  IReelsGridStateModel& gridState;
  IVisibleStoppedTilesModel& stoppedTiles;
  Core::Ref<LockSpinFeatureView> view;
  // Refilled with each reply. It leaves out cells that were locked before the reply came.
  std::map<GridCoord, LockedSymbolVO> currentSpinLockedSymbols;
  // Grows during the feature and is emptied at its end.
  std::map<GridCoord, LockedSymbolVO> allLockedSymbols;
  // Holds the handlers of the spin under way; clearing it unsubscribes them.
  Core::Scope duringSpin{this};
  Core::Scope duringFeature{this};
};

}  // namespace Qor::Slots::CommonModules::LockSpin
