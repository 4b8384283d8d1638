// A pattern names a layout of symbols, as in "S,J-A-!B-#-*": one part for each reel, separated by "-", and in
// each part alternatives, separated by ",". Besides a symbol id, an alternative may be
//
//   *    any symbol
//   #    any symbol but a blank
//   F$   a reel without blanks (only for SymbolCombinationHelper)
//   !B   any symbol but B (only for the conditions that read the spin result)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "slots/paytable/models.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"

namespace Qor::Slots::Reels::Utils {

using Alternatives = std::vector<std::string>;
using NumberOfReels = Core::Named<int, "NumberOfReels">;

// Reads reels or stops written as "0,2,4"; throws for a piece that is no number.
std::vector<int> ParseIndexList(std::string_view text, Core::EmptyParts empty = Core::EmptyParts::Keep);

namespace SymbolCombinationParser {

inline std::vector<std::string> GetCombinationsPerReel(std::string_view reelCombinations) {
  return Core::Split(reelCombinations, '-');
}
inline Alternatives GetSymbolsPerCombination(std::string_view symbolCombinations) {
  return Core::Split(symbolCombinations, ',');
}
// The alternatives of every reel.
std::vector<Alternatives> Parse(std::string_view pattern);

inline bool IsNot(std::string_view symbol) {
  return Core::Contains(symbol, "!");
}
inline std::string RemoveNot(std::string_view symbol) {
  return Core::Replace(symbol, "!", "");
}
inline bool IsAny(std::string_view symbol) {
  return symbol == "*";
}
inline bool IsAnyButBlank(std::string_view symbol) {
  return symbol == "#";
}

}  // namespace SymbolCombinationParser

// Tests patterns against the tiles that stand on the stopped reels.
class SymbolCombinationHelper final : public Core::Object {
 public:
  SymbolCombinationHelper(IVisibleStoppedTilesModel& stoppedTiles, IPaylinesModel& paylinesModel,
                          IWinDataProvider& winData, const GameSymbolsSet& symbolSet,
                          NumberOfReels numberOfReels);

  // An empty pattern always matches.
  bool HasSymbolCombinationOnReels(std::string_view symbolCombinations, bool isWin) const;
  // Here "#" asks for a symbol anywhere on its reel, not on the payline's row.
  bool HasSymbolCombinationsOnPayLines(std::string_view symbolCombinations) const;
  // Only lines that cover every reel count.
  bool HasSymbolCombinationsOnWinLines(std::string_view symbolCombinations) const;

  static bool IsFullStack(std::string_view symbolId) { return symbolId == "F$"; }
  static bool IsWildcard(std::string_view symbolId) { return SymbolCombinationParser::IsAny(symbolId); }
  static bool IsNonBlankWildcard(std::string_view symbolId) {
    return SymbolCombinationParser::IsAnyButBlank(symbolId);
  }
  // Throws for a symbol that is not in the catalogue.
  bool IsSymbolNotBlank(const std::string& symbolId) const;
  bool HasFullStackOnReel(int reelIndex) const;
  bool HasNonBlankSymbolOnReel(int reelIndex) const;
  bool IsSymbolOnCoord(const std::string& symbolId, int x, int y) const;
  bool AllReelsPartOfWinLine(const WinLineVO& winLineVo) const;

 private:
  bool MatchesPayline(const std::vector<Alternatives>& parts, const std::vector<int>& payline) const;
  bool MatchesWinCell(const Alternatives& part, GridCoord cell) const;

  IVisibleStoppedTilesModel& stoppedTiles;
  IPaylinesModel& paylinesModel;
  IWinDataProvider& winData;
  const GameSymbolsSet& symbolSet;
  int numberOfReels;
};

}  // namespace Qor::Slots::Reels::Utils
