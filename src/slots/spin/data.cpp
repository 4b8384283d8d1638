/*
 * Implements the helpers of the spin values: reading cells, counting ways, merging winning cells,
 * and text for display. WithCoordinates and Of return new values, whereas OverrideReelStop changes
 * the result in place, which its other holders see too.
 */
#include "slots/spin/data.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/numbers.h"
#include "core/text.h"

namespace Qor::Slots::Services::Data {

void GridCoord::Describe(Core::TypeTable<GridCoord>& type) {
  type.Field("x", &GridCoord::x)
      .Field("y", &GridCoord::y)
      .ShortForm([](GridCoord& cell, const Core::Value& pair) {
        // Accepts a pair such as [2, 1] as x 2 and y 1. For other shapes it returns false and
        // leaves the cell untouched.
        if (!pair.IsArray() || pair.Size() != 2) return false;
        cell = {pair.Items()[0].ToInt32(), pair.Items()[1].ToInt32()};
        return true;
      });
}

std::int32_t WinLineVO::CalculatedWays() const {
  std::map<std::int32_t, std::int64_t> cellsByReel;
  // Cells are counted as listed, so a repeated one counts twice. Two cells on reel 0, one on reel
  // 1 and three on reel 2 make 2 * 1 * 3 = 6 ways.
  for (const GridCoord& cell : WinCoordinates) ++cellsByReel[cell.x];
  std::int64_t ways = 1;
  for (const auto& [reel, cells] : cellsByReel) ways = Core::SaturatingMultiply(ways, cells);
  return Core::Saturate<std::int32_t>(ways);
}

WinLineVO WinLineVO::WithCoordinates(std::vector<GridCoord> newWinCoordinates) const {
  // Copies the rest as it is: Ways and WinValue are not recomputed for the new cells.
  WinLineVO line = *this;
  line.WinCoordinates = std::move(newWinCoordinates);
  return line;
}

std::string WinLineVO::ToString() const {
  std::string text = (IsJackpot ? "WinLine Jackpot (" : "WinLine (") + PaylineID + " - " + SymbolID + "): ";
  for (const GridCoord& cell : WinCoordinates) text += Core::Format("({0},{1})", cell.x, cell.y);
  return text;
}

std::vector<GridCoord> DistinctCoordinates(const std::vector<WinLineVO>& winLines) {
  std::vector<GridCoord> cells;
  std::set<GridCoord> seen;
  for (const WinLineVO& line : winLines) {
    for (const GridCoord& cell : line.WinCoordinates) {
      // The set only tests for repeats, since iterating it would give sorted cells; the vector
      // keeps the order in which they first appeared.
      if (seen.insert(cell).second) cells.push_back(cell);
    }
  }
  return cells;
}

void SpinResultVO::OverrideReelStop(std::int32_t reelIndex, std::int32_t stopValue) {
  if (Core::HasIndex(ReelStops, reelIndex)) Core::At(ReelStops, reelIndex) = stopValue;
}

std::string SpinResultVO::ToString() const {
  const std::string stops = "Reelstops: " + Core::Join(ReelStops, ",");
  if (ReelGridSymbols.empty()) return stops;
  std::vector<std::string> reels;
  for (const auto& reel : ReelGridSymbols) reels.push_back("[" + Core::Join(reel, ",") + "]");
  return stops + "; ReelGridSymbols: [" + Core::Join(reels, ",") + "]";
}

GameSessionVO GameSessionVO::Of(std::vector<SpinResultPtr> spinResultVos, std::int64_t totalCreditsWon) {
  GameSessionVO session{.GameSessionWin = totalCreditsWon, .SpinResults = std::move(spinResultVos)};
  // Reads the session's own list, because the parameter has been moved from. A null result among
  // them throws MissingObjectError when it is reached.
  session.TumblingOccurs = std::ranges::any_of(
      session.SpinResults, [](const SpinResultPtr& spin) { return spin->TumblingOccurs; });
  return session;
}

}  // namespace Qor::Slots::Services::Data
