/*
 * Turns pattern texts into lists of alternatives and tests them against the tiles on the stopped
 * reels. A test takes one of two routes: along the configured paylines, where row numbers pick the
 * tiles, or along the spin's win lines, where the winning cells do. Either way one fitting line is
 * enough, and each tile looked at needs just one fitting alternative. The pattern is parsed anew
 * for every test, so no result is kept between calls.
 */
#include "slots/reels/symbol_combinations.h"

#include <algorithm>

#include "core/numbers.h"

namespace Qor::Slots::Reels::Utils {

std::vector<int> ParseIndexList(std::string_view text, Core::EmptyParts empty) {
  std::vector<int> indexes;
  // With Keep, the default, the empty piece in "0,,2" reaches ParseInt32 too, and the whole list
  // is refused.
  for (const std::string& piece : Core::Split(text, ',', empty)) indexes.push_back(Core::ParseInt32(piece));
  return indexes;
}

// Splits by "-" first and by "," second, so "S,J-*" becomes {{"S", "J"}, {"*"}}. The outer index
// is the reel.
std::vector<Alternatives> SymbolCombinationParser::Parse(std::string_view pattern) {
  std::vector<Alternatives> parts;
  for (const std::string& part : GetCombinationsPerReel(pattern))
    parts.push_back(GetSymbolsPerCombination(part));
  return parts;
}

SymbolCombinationHelper::SymbolCombinationHelper(IVisibleStoppedTilesModel& stoppedTiles,
                                                 IPaylinesModel& paylinesModel, IWinDataProvider& winData,
                                                 const GameSymbolsSet& symbolSet, NumberOfReels numberOfReels)
    : stoppedTiles(stoppedTiles),
      paylinesModel(paylinesModel),
      winData(winData),
      symbolSet(symbolSet),
      numberOfReels(numberOfReels.value) {}

bool SymbolCombinationHelper::HasSymbolCombinationOnReels(std::string_view symbolCombinations,
                                                          bool isWin) const {
  if (symbolCombinations.empty()) return true;
  return isWin ? HasSymbolCombinationsOnWinLines(symbolCombinations)
               : HasSymbolCombinationsOnPayLines(symbolCombinations);
}

bool SymbolCombinationHelper::HasSymbolCombinationsOnPayLines(std::string_view symbolCombinations) const {
  const std::vector<Alternatives> parts = SymbolCombinationParser::Parse(symbolCombinations);
  // Checked up front because MatchesPayline leaves at the first reel that fails and could hide a
  // pattern that is too short. With five reels, "S-S-S" reports index 4 for a size of 3. Parts
  // beyond the last reel are ignored.
  if (Core::Count(parts) < numberOfReels) Core::ThrowIndexOutOfRange(numberOfReels - 1, parts.size());
  return std::ranges::any_of(paylinesModel.Paylines(),
                             [&](const std::vector<int>& payline) { return MatchesPayline(parts, payline); });
}

bool SymbolCombinationHelper::HasSymbolCombinationsOnWinLines(std::string_view symbolCombinations) const {
  const std::vector<Alternatives> parts = SymbolCombinationParser::Parse(symbolCombinations);
  const auto matches = [&](GridCoord cell) { return MatchesWinCell(Core::At(parts, cell.x), cell); };
  return std::ranges::any_of(winData.GetWinLines(), [&](const WinLineVO& line) {
    // The coverage test comes first: all_of is true for a line without coordinates, which would
    // otherwise match every pattern. If a line has two cells on one reel, both must fit that
    // reel's part.
    return AllReelsPartOfWinLine(line) && std::ranges::all_of(line.WinCoordinates, matches);
  });
}

bool SymbolCombinationHelper::IsSymbolNotBlank(const std::string& symbolId) const {
  return !symbolSet.IsBlank(symbolId);
}

// True for a reel that gives no tiles, since all_of holds for an empty range;
// HasNonBlankSymbolOnReel is false for the same reel.
bool SymbolCombinationHelper::HasFullStackOnReel(int reelIndex) const {
  return std::ranges::all_of(stoppedTiles.GetTilesOnReel(reelIndex),
                             [this](const auto& tile) { return IsSymbolNotBlank(tile->SymbolId()); });
}

bool SymbolCombinationHelper::HasNonBlankSymbolOnReel(int reelIndex) const {
  return std::ranges::any_of(stoppedTiles.GetTilesOnReel(reelIndex),
                             [this](const auto& tile) { return IsSymbolNotBlank(tile->SymbolId()); });
}

bool SymbolCombinationHelper::IsSymbolOnCoord(const std::string& symbolId, int x, int y) const {
  return stoppedTiles.GetTileForCoord({x, y})->SymbolId() == symbolId;
}

bool SymbolCombinationHelper::AllReelsPartOfWinLine(const WinLineVO& winLineVo) const {
  for (int reel = 0; reel < numberOfReels; ++reel) {
    if (std::ranges::count(winLineVo.WinCoordinates, reel, &GridCoord::x) == 0) return false;
  }
  return true;
}

bool SymbolCombinationHelper::MatchesPayline(const std::vector<Alternatives>& parts,
                                             const std::vector<int>& payline) const {
  // The payline holds one row per reel: with {1, 0, 2}, a plain id for reel 2 is compared with the
  // tile at x 2, y 2. The first reel without a fitting alternative settles the answer.
  for (int reel = 0; reel < numberOfReels; ++reel) {
    const auto matches = [&](const std::string& token) {
      // The special tokens are handled before the comparison of ids, and neither of these two
      // reads the payline's row.
      if (IsFullStack(token)) return HasFullStackOnReel(reel);
      if (IsNonBlankWildcard(token)) return HasNonBlankSymbolOnReel(reel);
      return IsWildcard(token) || IsSymbolOnCoord(token, reel, Core::At(payline, reel));
    };
    if (std::ranges::none_of(Core::At(parts, reel), matches)) return false;
  }
  return true;
}

bool SymbolCombinationHelper::MatchesWinCell(const Alternatives& part, GridCoord cell) const {
  const std::string& symbol = stoppedTiles.GetTileForCoord(cell)->SymbolId();
  return std::ranges::any_of(part, [&](const std::string& token) {
    if (IsFullStack(token)) return HasFullStackOnReel(cell.x);
    // Unlike on a payline, "#" looks at the winning cell itself, so a non-blank tile elsewhere on
    // the reel does not help.
    if (IsNonBlankWildcard(token)) return IsSymbolNotBlank(symbol);
    return IsWildcard(token) || token == symbol;
  });
}

}  // namespace Qor::Slots::Reels::Utils
