// The flow's reel steps: the server's grid written into the strips, the reels put back on a saved spin, the
// drawing order of tall symbols, and the conditions on the game state, the picker and symbol counts.
#include <random>

#include "core/random.h"
#include "core/text.h"
#include "core/type_registry.h"
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "games/larkmere/data.h"
#include "games/larkmere/models.h"
#include "games/larkmere/register_parts.h"
#include "games/larkmere/wilds.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/reels_model.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/sequences/decisions.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Larkmere {

using namespace LMConstants;

// Grid row i of a reel stopped at s shows strip index (i + s - 1) mod n.
int StripIndexOf(int row, int stop, int length, int offset) {
  // An empty strip has no valid index, and the remainder below would divide by zero, so 0 is
  // returned instead.
  if (length <= 0) return 0;
  // In C++ the remainder keeps the sign of its left side, so one % is not enough. With row 0, stop
  // 0, offset -1 and length 30 the first % gives -1, adding 30 gives 29, and the second % keeps
  // 29, the last symbol of the strip. For row 2 and stop 10 the result is 11, and the added length
  // is removed again.
  return ((row + stop + offset) % length + length) % length;
}

namespace {

// Splits at commas and drops empty pieces: "W,,K," gives W and K, and an empty text gives an empty
// list. Spaces are not trimmed, so "W, K" yields " K", which matches no symbol id written without
// the space.
std::vector<std::string> SplitSymbols(const std::string& text) {
  std::vector<std::string> symbols;
  std::size_t start = 0;
  // The test is <= and not < because a trailing comma leaves start equal to the size. substr
  // accepts that position and returns an empty piece, which is then dropped.
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::string part =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!part.empty()) symbols.push_back(part);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return symbols;
}

// Writes each row of the result's grid to the strip position that the reel's stop and the offset
// select, after passing the symbol through symbolFor. The callback gets reel, row and symbol, and
// runs before this function returns, so it may capture locals by reference.
void WriteGrid(const SpinResultVO& result, IReelsModel& reels, int offset,
               const std::function<std::string(int, int, const std::string&)>& symbolFor) {
  for (int reel = 0; reel < reels.GetNumberOfReels(); ++reel) {
    // A reel that lacks either a symbol column or a stop is skipped and keeps its strip, while the
    // reels after it are still written.
    if (!Core::HasIndex(result.ReelGridSymbols, reel) || !Core::HasIndex(result.ReelStops, reel)) continue;
    const auto& column = result.ReelGridSymbols[static_cast<std::size_t>(reel)];
    const int length = reels.GetNumberOfSymbolsOnReel(reel);
    for (int row = 0; row < Core::Count(column); ++row) {
      const std::string symbol = symbolFor(reel, row, column[static_cast<std::size_t>(row)]);
      reels.ReplaceSymbolInReel(
          reel, StripIndexOf(row, result.ReelStops[static_cast<std::size_t>(reel)], length, offset), symbol);
    }
  }
}

// The reels land on the server's grid. A wild that the server puts under a wandering wild shows as a low
// symbol, which the wandering wild covers.
class LMLoadSymbolsFromSpinResponseTask final : public Sequences::AbstractTask {
 public:
  // The low symbols that can stand in for a covered wild. The list must not be empty, since an
  // entry is picked from it by index.
  static inline const std::vector<std::string> RandomSymbolsArray{"A", "K", "Q", "J"};

  LMLoadSymbolsFromSpinResponseTask(ISpinDataProvider& spinData, IReelsModel& reels,
                                    ILMWonderingWildFeature& wilds)
      : spinData(spinData), reels(reels), wilds(wilds) {}
  void Execute() override {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    if (result) {
      // Set before WriteGrid asks for strip lengths and replaces symbols, so both happen with the
      // result's grid id in place.
      reels.SetReelGridId(result->ReelGridId);
      const bool base = result->GameState == BASE_GAME_STATE;
      // Offset -1 puts row 0 one position before the stop: a reel stopped at 10 has its first grid
      // row written to index 9.
      WriteGrid(*result, reels, -1, [&](int reel, int row, const std::string& symbol) {
        // A symbol is kept unless all three hold: the spin is outside the base game, the symbol is
        // W, and a wandering wild stands on that cell. In a free spin, a W at reel 2, row 1
        // becomes A, K, Q or J only if ContainsWildAt finds a wild at (2, 1).
        if (base || symbol != "W" ||
            !wilds.ContainsWildAt({static_cast<float>(reel), static_cast<float>(row)}))
          return symbol;
        return RandomSymbolsArray[random.Index(RandomSymbolsArray.size())];
      });
    }
    // Reached without a result too, so the flow moves on with the strips unchanged instead of
    // waiting on this task.
    Complete();
  }

 private:
  ISpinDataProvider& spinData;
  IReelsModel& reels;
  ILMWonderingWildFeature& wilds;
  Core::Random random{std::random_device()()};
};

// Writes the grid as it came, with no swap for covered wilds and without touching the grid id. The
// offset comes from the flow: for a reel stopped at 10, offset 0 writes row 0 to index 10 and
// offset -1 to index 9.
class LMReplaceTilesTask final : public Sequences::AbstractTask {
 public:
  LMReplaceTilesTask(std::int32_t offset, IReelsModel& reels, ISpinDataProvider& spinData)
      : offset(offset), reels(reels), spinData(spinData) {}
  void Execute() override {
    if (const SpinResultPtr result = spinData.CurrentSpinResult())
      WriteGrid(*result, reels, offset, [](int, int, const std::string& symbol) { return symbol; });
    Complete();
  }

 private:
  std::int32_t offset;
  IReelsModel& reels;
  ISpinDataProvider& spinData;
};

// Puts the reels back on the stops of the saved spin, not the current one. With no saved spin it
// completes and leaves the reels alone.
class LMRestoreReelsFromSavedReelsTask final : public Sequences::AbstractTask {
 public:
  LMRestoreReelsFromSavedReelsTask(bool rebuild, ISpinScheduler& scheduler, ISpinDataProvider& spinData)
      : rebuild(rebuild), scheduler(scheduler), spinData(spinData) {}
  void Execute() override {
    if (const SpinResultPtr saved = spinData.SavedSpinResult()) {
      // The stops are forced first and the tiles model is rebuilt second, from the same stops, so
      // the two agree. With rebuild off only the stops change.
      scheduler.ForceReelStops(saved->ReelStops);
      if (rebuild) scheduler.RestoreTilesModel(saved->ReelStops);
    }
    Complete();
  }

 private:
  bool rebuild;
  ISpinScheduler& scheduler;
  ISpinDataProvider& spinData;
};

// A tile whose node has no SortingGroup is left as it is, so callers need not check for one.
void SetOrder(ITileView& tile, int order) {
  if (auto* group = tile.TileNode().Get<Engine::SortingGroup>()) group->sortingOrder = order;
}

class LMResetSymbolLayeringTask final : public Sequences::AbstractTask {
 public:
  LMResetSymbolLayeringTask(std::string symbols, IReelsModel& reels, SymbolSortingOrderMap& orders,
                            Reels::IReelsContainerPM& container)
      : symbols(SplitSymbols(symbols)), reels(reels), orders(orders), container(container) {}
  void Execute() override {
    const std::vector<TileList> tiles = container.GetCurrentTilesInReels();
    const std::vector<int>& initial = reels.GetInitialReelStops();
    for (int reel = 0; reel < Core::Count(tiles); ++reel) {
      // A reel without an initial stop counts from 0.
      const int start = Core::HasIndex(initial, reel) ? initial[static_cast<std::size_t>(reel)] : 0;
      for (int position = 0; position < Core::Count(tiles[static_cast<std::size_t>(reel)]); ++position) {
        const Core::Ref<ITileView>& tile =
            tiles[static_cast<std::size_t>(reel)][static_cast<std::size_t>(position)];
        // Empty places and symbols not named in the flow keep their order. An empty symbol list
        // therefore changes nothing.
        if (!tile || std::ranges::count(symbols, tile->SymbolId()) == 0) continue;
        // Position and strip index both raise the order. With base 100, start 10 and tiles at
        // indexes 10, 11 and 12 in positions 0, 1 and 2, the orders are 100, 102 and 104, so a
        // later tile draws over an earlier one.
        SetOrder(*tile,
                 orders.GetBaseSortingOrderForSymbol(tile->SymbolId()) + position + tile->Index() - start);
      }
    }
    Complete();
  }

 private:
  std::vector<std::string> symbols;
  IReelsModel& reels;
  SymbolSortingOrderMap& orders;
  Reels::IReelsContainerPM& container;
};

// Reorders a single reel among the stopped, visible tiles, whereas the reset task goes through all
// reels. Numbering restarts at each symbol's own base.
class LMUpdateSymbolLayeringTask final : public Sequences::AbstractTask {
 public:
  LMUpdateSymbolLayeringTask(std::int32_t reel, std::string symbols, IVisibleStoppedTilesModel& tiles,
                             SymbolSortingOrderMap& orders)
      : reel(reel), symbols(SplitSymbols(symbols)), tiles(tiles), orders(orders) {}
  void Execute() override {
    for (const std::string& symbol : symbols) {
      int k = 0;
      for (const Core::Ref<ITileView>& tile : tiles.GetTilesWithSymbolIDOnReel(reel, symbol)) {
        // An empty entry still uses up a number: with base 50 and the middle of three tiles
        // missing, the others get 50 and 52.
        if (tile) SetOrder(*tile, orders.GetBaseSortingOrderForSymbol(symbol) + k);
        ++k;
      }
    }
    Complete();
  }

 private:
  std::int32_t reel;
  std::vector<std::string> symbols;
  IVisibleStoppedTilesModel& tiles;
  SymbolSortingOrderMap& orders;
};

// Totals one symbol over a range of reels, both ends included, in the current result. With reels 0
// to 2 holding 1, 2 and 0 of it, a count of 3 is met and a count of 4 is not.
class LMSymbolsCountTillReelCondition final : public Sequences::AbstractCondition {
 public:
  LMSymbolsCountTillReelCondition(std::int32_t from, std::int32_t upTo, std::string symbol,
                                  std::int32_t count, ISpinDataProvider& spinData)
      : from(from), upTo(upTo), symbol(std::move(symbol)), count(count), spinData(spinData) {}
  bool isMet() override {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    int found = 0;
    if (result) {
      // A negative start is raised to 0 and the end is cut at the last column, so a range wider
      // than the grid counts just the reels that exist.
      for (int reel = std::max(from, 0); reel <= upTo && reel < Core::Count(result->ReelGridSymbols); ++reel)
        found += static_cast<int>(
            std::ranges::count(result->ReelGridSymbols[static_cast<std::size_t>(reel)], symbol));
    }
    // Without a result nothing is found, so the condition fails for any count above 0 and holds
    // for 0.
    return found >= count;
  }

 private:
  std::int32_t from;
  std::int32_t upTo;
  std::string symbol;
  std::int32_t count;
  ISpinDataProvider& spinData;
};

// Keeps the labels under it drawn afresh. This engine's labels lay their text out again whenever it changes,
// so only the list is kept.
class ForceUpdateLabels final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ForceUpdateLabels>& type) { type.Base<Component>(); }

 private:
  void OnStart() override {
    // Cleared first so that a repeated start doesn't list the same labels twice. Inactive children
    // are included, since they may be shown later.
    texts.clear();
    for (Engine::Label* label : GetNode().GetAllInChildren<Engine::Label>(Engine::Inactive::Include))
      texts.emplace_back(*label);
  }

  std::vector<Core::Ref<Engine::Label>> texts;
};

}  // namespace

// Each parameter list follows the leading constructor arguments of its class in order and type,
// with the services after them. Reordering a constructor means reordering its list here.
void RegisterReelTasks(Core::TypeRegistry& registry) {
  registry.Add<ForceUpdateLabels>();
  RFKTask<LMLoadSymbolsFromSpinResponseTask>(registry, "LMLoadSymbolsFromSpinResponseTask");
  RFKTask<LMReplaceTilesTask>(registry, "LMReplaceTiles", {RFKParameter<std::int32_t>("ReelStop Offset")});
  RFKTask<LMRestoreReelsFromSavedReelsTask>(registry, "LMRestoreReelsFromSavedReelsTask",
                                            {RFKParameter<bool>("ShouldRebuildVisibleTiles")});
  RFKTask<LMResetSymbolLayeringTask>(registry, "LMResetSymbolLayering",
                                     {RFKParameter<std::string>("symbols")});
  // The registered name differs from the class name, as it does for LMReplaceTiles and
  // LMResetSymbolLayering, so search for the text when tracing a step of the flow back to its
  // code.
  RFKTask<LMUpdateSymbolLayeringTask>(
      registry, "LMFixSymbolLayeringTask",
      {RFKParameter<std::int32_t>("reel"), RFKParameter<std::string>("symbols")});
  RFKCondition<LMSymbolsCountTillReelCondition>(
      registry, "LMSymbolsCountTillReelCondition",
      {RFKParameter<std::int32_t>("From reel"), RFKParameter<std::int32_t>("Up to reel"),
       RFKParameter<std::string>("Symbol Id"), RFKParameter<std::int32_t>("Count")});
}

}  // namespace Qor::Slots::Larkmere
