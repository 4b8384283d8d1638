/*
 * Holds the reel strips of the game, grouped into grids by id, with one grid current at a time. A
 * strip is a list of symbol ids read as a ring, so a stop plus a height gives the symbols of a
 * column. Grids are added and the current id is set before the strips are read; after that, strips
 * can be edited, saved and reset. Stops and strips share their order, so entry 2 of the stops
 * belongs to strip 2.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "core/ordered_map.h"
#include "slots/symbols/symbol_modifiers.h"

namespace Qor::Slots::Reels::Models {

// A lock-and-spin game has more reels than strips: one reel of a single row for each cell of its grid.
using HasLocknSpinFeature = Core::Named<bool, "HasLocknSpinFeature">;

// Thrown by whatever needs the current grid when no strips are stored under its id.
struct NoReelSymbolsForIdException : std::runtime_error {
  using runtime_error::runtime_error;
};

// An index brought into a strip of that length, so that -1 is the last entry. Throws for an empty strip.
int WrapStripIndex(int index, int length);

// One reel strip.
struct ReelSymbolsProvider {
  ReelSymbolsProvider() = default;
  explicit ReelSymbolsProvider(std::vector<std::string> symbols) : symbols(std::move(symbols)) {}

  int Size() const { return static_cast<int>(symbols.size()); }
  int WrapIndex(int index) const { return WrapStripIndex(index, Size()); }
  // The index wraps. The reference points into the strip, so it must not be kept across a removal
  // or another change of the list.
  const std::string& GetSymbol(int index) const;
  std::vector<std::string> GetSymbolsFromIndex(int reelStop, int amount) const;
  // The index must lie within the strip; it throws otherwise.
  void RemoveSymbol(int symbolIndex);
  // Strips are equal when they hold the same symbols in the same order; a rotated strip counts as
  // different.
  bool operator==(const ReelSymbolsProvider&) const = default;

  std::vector<std::string> symbols;
};

using ReelGridSet = std::vector<ReelSymbolsProvider>;

// The strips of every reel grid. Whatever takes no grid id works on the current grid.
class IReelsModel {
 public:
  virtual ~IReelsModel() = default;

  // Replaces the whole set if the id is already stored.
  virtual void AddReelGridReelSymbols(const std::string& reelGridSetId, ReelGridSet reelSymbols) = 0;
  // Refers to the stored strips themselves, so later edits show through it.
  virtual const ReelGridSet& GetReelGridSet() const = 0;
  // One stop for each strip, not for each lock-and-spin cell: the cells of a column share theirs.
  virtual void SetDefaultReelStops(std::vector<int> defaultReelStops) = 0;
  // Whether any grid is stored.
  virtual bool HasReelGridSet() const = 0;
  // Wraps the index. The only read that applies the game's symbol modifier.
  virtual std::string GetSymbolOnReel(int reelIndex, int symbolIndex) const = 0;
  virtual const std::vector<int>& GetInitialReelStops() const = 0;
  virtual int GetInitialSymbolIndexForReel(int reelIndex) const = 0;
  // The id is not checked here; an unknown one shows up as an exception at the next read of the
  // grid.
  virtual void SetReelGridId(const std::string& reelGridId) = 0;
  // Counts strips, so a lock-and-spin game with 5 strips and 15 cells gives 5.
  virtual int GetNumberOfReels() const = 0;
  virtual int GetNumberOfSymbolsOnReel(int reelIndex) const = 0;
  // Does not wrap the index.
  virtual void ReplaceSymbolInReel(int reelNumber, int symbolIndex, const std::string& symbol) = 0;
  // Covers the strips of every grid, but neither the current id nor the initial stops.
  virtual void SaveReelsState() = 0;
  virtual void ResetReelsStateFromSaved() = 0;
  virtual std::vector<std::string> GetReelGridIds() const = 0;
  virtual std::string GetReelGridId() const = 0;
  // Here, as in the edits, a reel is the number of a strip and is not folded for lock-and-spin.
  // The symbols come back as stored.
  virtual std::vector<std::vector<std::string>> GetReelGridForStops(
      const std::vector<int>& reelStops, const std::vector<int>& reelHeights) const = 0;
  virtual std::vector<std::string> GetReelSymbolsForStop(int reel, int reelStop, int reelHeight) const = 0;
  virtual void RemoveSymbolFromReel(int reel, int symbolIndex) = 0;
};

class ReelsModel final : public Core::Object, public IReelsModel {
 public:
  static void Describe(Core::TypeTable<ReelsModel>& type);
  // Must run before GetSymbolOnReel, which calls the modifier stored here, and before
  // lock-and-spin reels beyond the strips are read.
  void Init(Symbols::ModifySymbolID modifySymbolIdMethod, HasLocknSpinFeature hasLocknSpinFeature);

  const ReelSymbolsProvider& GetReelSymbols(int reelIndex) const;

  void AddReelGridReelSymbols(const std::string& reelGridSetId, ReelGridSet reelSymbols) override;
  const ReelGridSet& GetReelGridSet() const override;
  void SetDefaultReelStops(std::vector<int> stops) override { initalReelStops = std::move(stops); }
  bool HasReelGridSet() const override { return !reelGridSets.empty(); }
  std::string GetSymbolOnReel(int reelIndex, int symbolIndex) const override;
  const std::vector<int>& GetInitialReelStops() const override { return initalReelStops; }
  int GetInitialSymbolIndexForReel(int reelIndex) const override;
  void SetReelGridId(const std::string& id) override { reelGridId = id; }
  int GetNumberOfReels() const override;
  int GetNumberOfSymbolsOnReel(int reelIndex) const override { return GetReelSymbols(reelIndex).Size(); }
  void ReplaceSymbolInReel(int reelNumber, int symbolIndex, const std::string& symbol) override;
  void SaveReelsState() override;
  void ResetReelsStateFromSaved() override;
  std::vector<std::string> GetReelGridIds() const override;
  std::string GetReelGridId() const override { return reelGridId; }
  std::vector<std::vector<std::string>> GetReelGridForStops(
      const std::vector<int>& reelStops, const std::vector<int>& reelHeights) const override;
  std::vector<std::string> GetReelSymbolsForStop(int reel, int reelStop, int reelHeight) const override;
  void RemoveSymbolFromReel(int reel, int symbolIndex) override;

 private:
  // The strip a reel reads from: its column in a lock-and-spin game, otherwise the reel index
  // itself.
  int StripOf(int reelIndex) const;
  // Gives a strip of the current grid for changing in place; the save is a separate copy and is
  // not touched.
  ReelSymbolsProvider& EditStrip(int reel);

  // The current grid until SetReelGridId is called.
  std::string reelGridId = "BASEGAME";
  Core::OrderedMap<std::string, ReelGridSet> reelGridSets;
  // Written only by SaveReelsState, so one save can serve several resets.
  Core::OrderedMap<std::string, ReelGridSet> savedReelGridSets;
  std::vector<int> initalReelStops;
  Symbols::ModifySymbolID modifySymbolId;
  bool hasLocknSpin = false;
};

}  // namespace Qor::Slots::Reels::Models

namespace Qor::Slots {
using Reels::Models::IReelsModel;
using Reels::Models::ReelSymbolsProvider;
}  // namespace Qor::Slots
