/*
 * Turns spin records into win lines with grid coordinates. PopulateWinData builds the grid of the
 * record's own stops, matches multiplier outcomes to cells on it, resolves ways and payline wins
 * on a grid that may continue an earlier cascade, and appends scatter wins last. It then stores
 * the spin in previous, and a base-game bonus trigger also in beforeFreeSpins, for the next call
 * to read. A skipped or repeated record would therefore give the next cascade the wrong starting
 * grid.
 */
#include "slots/partner/win_data_parser.h"

#include <algorithm>

#include "core/format.h"
#include "core/numbers.h"

namespace Qor::Slots::Apex5 {
namespace {

constexpr std::string_view kWaysOutcome = "WaysOutcome";
constexpr std::string_view kPaylineOutcome = "PaylineOutcome";
constexpr std::string_view kScatterOutcome = "ScatterOutcome";
constexpr std::string_view kRandomMultiplierOutcome = "RandomMultiplierOutcome";

// Searches down each reel in turn.
std::optional<GridCoord> FindCellFrom(GridCoord start, const NumberGrid& grid, std::int32_t symbol) {
  for (std::int32_t reel = start.x; reel < Core::Count(grid); ++reel) {
    // Only the starting reel begins at start.y; later reels begin at row 0. A start.y past the end
    // of its reel just skips that reel.
    for (std::int32_t row = reel == start.x ? start.y : 0; row < Core::Count(grid[reel]); ++row) {
      if (grid[reel][row] == symbol) return GridCoord{reel, row};
    }
  }
  return std::nullopt;
}

}  // namespace

NumberGrid Apex5WinDataParser::GridOf(const SpinRecord& spinRecord) const {
  const NumberGrid& strips =
      spinRecord.bonus ? initConfig.GetBonusReelStrips() : initConfig.GetBasegameReelStrips();
  return finalGrid.GetFinalPositionGrid(spinRecord.stops, spinRecord.replacement, strips);
}

WinDataVO Apex5WinDataParser::PopulateWinData(const SpinRecord& spinRecord) {
  const NumberGrid ownGrid = GridOf(spinRecord);
  const Multipliers multipliers = HandleMultiplierOutcomes(spinRecord, ownGrid);

  WinDataVO wins{.TotalWin = spinRecord.creditsWon, .TumblingOccurs = spinRecord.tumblingOccurs};
  NumberGrid grid = ownGrid;
  for (const SpinOutcome& outcome : spinRecord.outcomes) {
    if (outcome.type != kWaysOutcome && outcome.type != kPaylineOutcome) continue;
    // Runs for the first paying line only, since the list is not empty after it, and later lines
    // share the grid. Without a ways or payline outcome, grid stays the record's own.
    if (wins.WinLines.empty()) grid = CalculateTumblingFinalPositionGrid(spinRecord, ownGrid);
    wins.WinLines.push_back(ReelsLine(outcome, grid, spinRecord.bonus, multipliers));
  }
  substitutions.SetSpinSubstitutions(multipliers.substitutions);
  // Scatter lines wait for a second pass: one added earlier would fill WinLines and keep the check
  // above from computing the tumbling grid.
  for (const SpinOutcome& outcome : spinRecord.outcomes) {
    if (outcome.type == kScatterOutcome) wins.WinLines.push_back(ScatterLine(outcome));
  }

  // Must follow the loops above, because CalculateTumblingFinalPositionGrid reads the preceding
  // spin from previous.
  previous = PlayedSpin{std::move(grid), wins.GetAllWinCoords(), spinRecord.bonus, spinRecord.bonusTriggered,
                        spinRecord.tumblingOccurs};
  // This copy outlives the free spins, each of which overwrites previous.
  if (spinRecord.bonusTriggered && !spinRecord.bonus) beforeFreeSpins = previous;
  return wins;
}

Apex5WinDataParser::Multipliers Apex5WinDataParser::HandleMultiplierOutcomes(const SpinRecord& record,
                                                                             const NumberGrid& grid) const {
  Multipliers found;
  GridCoord resumeAt;
  std::int32_t counter = 0;
  for (const SpinOutcome& outcome : record.outcomes) {
    if (outcome.type != kRandomMultiplierOutcome) continue;
    // The counter advances for each multiplier outcome, even one whose symbol is then not found on
    // the grid.
    const std::optional<std::int32_t> wildReel = FindWildCharacter(grid, counter++, outcome.multiplier);
    const std::optional<GridCoord> cell = FindCellFrom(resumeAt, grid, outcome.symbol);
    if (!cell) continue;

    // Resuming one row lower keeps two outcomes of the same symbol off one cell. With symbol 7 at
    // {1, 0} and {1, 2}, the first takes {1, 0}, the search resumes at {1, 1}, and the second
    // takes {1, 2}.
    resumeAt = {cell->x, cell->y + 1};
    if (std::ranges::count(found.symbols, outcome.symbol) == 0) found.symbols.push_back(outcome.symbol);
    // The symbol has been noted by now, so ways wins still learn of it; only the substitution
    // needs a reel.
    if (!wildReel) continue;
    found.substitutions.push_back({.Name = symbols.GetSymbolForId(outcome.winningType).Name,
                                   .ReelIndex = *wildReel,
                                   .Multiplier = outcome.multiplier,
                                   .Coord = *cell});
  }
  return found;
}

std::optional<std::int32_t> Apex5WinDataParser::FindWildCharacter(const NumberGrid& grid,
                                                                  std::int32_t wildCharacterCounter,
                                                                  std::int32_t multiplier) const {
  std::int32_t matches = 0;
  for (std::int32_t reel = 0; reel < Core::Count(grid); ++reel) {
    for (const std::string& name : symbols.GetNames(grid[reel])) {
      for (const Symbols::SubstitutionVO& entry : replacements.GetSubstitutionList()) {
        if (entry.Name == name && entry.Multiplier == multiplier) ++matches;
      }
    }
    // The total runs on from reel to reel. With one match on reel 1 and two on reel 3, counter 0
    // returns 1 (1 > 0), while counters 1 and 2 return 3, where the total reaches 3.
    if (matches > wildCharacterCounter) return reel;
  }
  return std::nullopt;
}

NumberGrid Apex5WinDataParser::CalculateTumblingFinalPositionGrid(const SpinRecord& record,
                                                                  const NumberGrid& grid) const {
  if (!previous) return grid;
  // A cascade that the bonus interrupted goes on after it.
  if (beforeFreeSpins && beforeFreeSpins->tumblingOccurs && previous->bonus && !record.bonus) {
    return finalGrid.GetTumblingFinalPositionGrid(grid, beforeFreeSpins->grid, beforeFreeSpins->winCoords);
  }
  // A spin that triggered the bonus is not continued here, so the first free spin shows its own
  // stops; beforeFreeSpins covers the return to the base game.
  if (previous->tumblingOccurs && !previous->bonusTriggered) {
    return finalGrid.GetTumblingFinalPositionGrid(grid, previous->grid, previous->winCoords);
  }
  return grid;
}

WinLineVO Apex5WinDataParser::ReelsLine(const SpinOutcome& outcome, const NumberGrid& grid, bool bonus,
                                        const Multipliers& multipliers) const {
  WinLineVO line{.SymbolID = symbols.GetSymbolForId(outcome.winningType).Name,
                 .WinValue = outcome.creditsValue,
                 .WinsInARow = outcome.ofAKindCount,
                 .WinningType = outcome.winningType,
                 .Ways = outcome.numberOfWays};
  if (outcome.type == kWaysOutcome) {
    line.PaylineID = Core::ToText(outcome.numberOfWays);
    line.WinCoordinates = finalGrid.GetWinningCoordinatesForReelStops(
        grid, outcome.winningType, outcome.ofAKindCount, outcome.rightToLeft, bonus, multipliers.symbols);
  } else {
    line.PaylineID = Core::ToText(outcome.paylineIndex);
    line.WinCoordinates =
        finalGrid.GetWinningCoordinatesForPayline(grid, outcome.winningType, outcome.paylineIndex, bonus);
  }
  return line;
}

WinLineVO Apex5WinDataParser::ScatterLine(const SpinOutcome& outcome) const {
  WinLineVO line{.SymbolID = symbols.GetSymbolForId(outcome.winningType).Name,
                 .PaylineID = "-1",
                 .WinValue = outcome.creditsValue,
                 .WinsInARow = outcome.ofAKindCount,
                 .IsScatterOutcome = true};
  // The record itself lists scatter positions, reel first and then row, so no grid is searched.
  for (const auto& pair : outcome.pairs)
    line.WinCoordinates.push_back({Core::At(pair, 0), Core::At(pair, 1)});
  return line;
}

}  // namespace Qor::Slots::Apex5
