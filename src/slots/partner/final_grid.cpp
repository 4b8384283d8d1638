/*
 * Works out which symbols a partner spin shows and which cells a win covers. Stops and strips
 * become a grid of symbol numbers first; the win searches then walk that grid reel by reel and
 * return coordinates. Ways wins compare strip numbers, while payline wins compare basic types, and
 * each has its own rule for wilds. The methods are const and keep no result between calls, so a
 * tumbling caller has to pass in the previous grid and its winning cells.
 */
#include "slots/partner/final_grid.h"

#include <algorithm>

#include "core/numbers.h"
#include "slots/reels/reels_model.h"

namespace Qor::Slots::Apex5 {

NumberGrid FinalStopsGridModel::GetFinalPositionGrid(const Numbers& reelStops,
                                                     const Numbers& reelReplacements,
                                                     const NumberGrid& reelStrips) const {
  NumberGrid grid(reelStops.size());
  for (std::int32_t reel = 0; reel < Core::Count(reelStops); ++reel) {
    const Numbers& strip = Core::At(reelStrips, reel);
    for (std::int32_t row = 0; row < gridInfo.GetReelTilesCount(reel); ++row) {
      // The stop plus the row can run past the strip's end: with 30 entries, stop 29 and row 1
      // give 30. The sum has to be wrapped first, because this subscript has no range check.
      const std::int32_t number =
          strip[Reels::Models::WrapStripIndex(reelStops[reel] + row, Core::Count(strip))];
      // With no replacements in the spin, a marker stays in the grid under its own number.
      // Otherwise the replacement list needs an entry for each reel that shows a marker.
      const bool isReplaced = !reelReplacements.empty() && std::ranges::count(replacementMarkers, number) > 0;
      grid[reel].push_back(isReplaced ? Core::At(reelReplacements, reel) : number);
    }
  }
  return grid;
}

NumberGrid FinalStopsGridModel::GetTumblingFinalPositionGrid(
    const NumberGrid& newGrid, const NumberGrid& previousGrid,
    const std::vector<GridCoord>& previousWinCoords) const {
  NumberGrid grid(previousGrid.size());
  for (std::int32_t reel = 0; reel < Core::Count(previousGrid); ++reel) {
    // Each winning cell may be listed only once. A duplicate would draw in a second new tile but
    // take out just one old one, and the reel would grow.
    const auto removed = std::ranges::count(previousWinCoords, reel, &GridCoord::x);
    // New tiles go in first, so they sit above the survivors, which keep their order. If the reel
    // was 4, 7, 7, 2 with wins in rows 1 and 2, and the new reel starts 9, 5, the result is 9, 5,
    // 4, 2.
    for (std::int32_t row = 0; row < removed; ++row)
      grid[reel].push_back(Core::At(Core::At(newGrid, reel), row));
    for (std::int32_t row = 0; row < Core::Count(previousGrid[reel]); ++row) {
      const bool hasWon = std::ranges::count(previousWinCoords, GridCoord{reel, row}) > 0;
      if (!hasWon) grid[reel].push_back(previousGrid[reel][row]);
    }
  }
  return grid;
}

std::vector<GridCoord> FinalStopsGridModel::GetWinningCoordinatesForReelStops(
    const Numbers& reelStops, std::int32_t symbol, std::int32_t ofAKindCount, bool rightToLeft,
    const Numbers& reelReplacements, const NumberGrid& reelStrips, bool bonus,
    const Numbers& multiplierSymbols) const {
  return GetWinningCoordinatesForReelStops(GetFinalPositionGrid(reelStops, reelReplacements, reelStrips),
                                           symbol, ofAKindCount, rightToLeft, bonus, multiplierSymbols);
}

std::vector<GridCoord> FinalStopsGridModel::GetWinningCoordinatesForReelStops(
    const NumberGrid& finalPositionGrid, std::int32_t symbol, std::int32_t ofAKindCount, bool rightToLeft,
    bool bonus, const Numbers& multiplierSymbols) const {
  // The symbol table is asked only about numbers that match neither list, so just those must be
  // known to it.
  const auto wins = [&](std::int32_t number) {
    return number == symbol || std::ranges::count(multiplierSymbols, number) > 0 ||
           IsWaysWild(symbols.GetSymbolForId(number).Name, bonus);
  };
  std::vector<GridCoord> cells;
  const std::int32_t reelCount = Core::Count(finalPositionGrid);
  // Only reels with a match use up the count. For a count of 3 and matches on reels 0, 1 and 3,
  // the search passes over reel 2 and stops after reel 3. A count of zero gives no cells.
  for (std::int32_t step = 0, reelsLeft = ofAKindCount; step < reelCount && reelsLeft > 0; ++step) {
    const std::int32_t reel = rightToLeft ? reelCount - 1 - step : step;
    const std::size_t cellsBefore = cells.size();
    for (std::int32_t row = 0; row < Core::Count(finalPositionGrid[reel]); ++row) {
      if (wins(finalPositionGrid[reel][row])) cells.push_back({reel, row});
    }
    // Several matching cells on one reel still count as one reel.
    if (cells.size() > cellsBefore) --reelsLeft;
  }
  return cells;
}

std::vector<GridCoord> FinalStopsGridModel::GetWinningCoordinatesForPayline(
    const NumberGrid& finalPositionGrid, std::int32_t payLineSymbolType, std::int32_t paylineId,
    bool isBonus) const {
  const Numbers& payline = Core::At(paylines.Paylines(), paylineId);
  std::vector<GridCoord> cells;
  for (std::int32_t reel = 0; reel < Core::Count(payline); ++reel) {
    const Apex5SymbolVO& shown =
        symbols.GetSymbolForId(Core::At(Core::At(finalPositionGrid, reel), payline[reel]));
    // The run ends at the first reel that fits neither way. No count limits it, so it can be
    // longer than the outcome says.
    if (shown.BasicType != payLineSymbolType && !IsPaylineWild(shown.Name, isBonus)) break;
    cells.push_back({reel, payline[reel]});
  }
  return cells;
}

// In the bonus, a game must name both of its wilds for either to count.
bool FinalStopsGridModel::IsWaysWild(const std::string& name, bool bonus) const {
  if (winLines.wildSymbolIdBasegame.empty() || (bonus && winLines.wildSymbolIdFreegames.empty()))
    return false;
  return name == winLines.wildSymbolIdBasegame || (bonus && name == winLines.wildSymbolIdFreegames);
}

// Scatter bucks continue a payline as wilds do.
bool FinalStopsGridModel::IsPaylineWild(const std::string& name, bool bonus) const {
  const auto isEither = [&](const std::string& baseGameId, const std::string& freeGamesId) {
    // An unset id must not match a symbol without a name. Unlike the ways rule, either id works
    // here without the other.
    return !name.empty() && (name == baseGameId || (bonus && name == freeGamesId));
  };
  return isEither(winLines.wildSymbolIdBasegame, winLines.wildSymbolIdFreegames) ||
         (scatterBucks && isEither(scatterBucks->sbSymbolIdBasegame, scatterBucks->sbSymbolIdFreegames));
}

}  // namespace Qor::Slots::Apex5
