/*
 * Answers yes-or-no questions about the symbols of the spin result, mostly by reading the grid as
 * columns: first index the reel, second the row. The symbol conditions share the two counting
 * helpers, while the payline and win conditions share Matches, which tests one cell against the
 * pattern part of its reel. Apart from the regex, which is kept after its first use, nothing is
 * cached, so each call to isMet reflects the data the providers hold at that moment.
 */
#include "slots/reels/conditions.h"

#include <algorithm>

#include "core/numbers.h"

namespace Qor::Slots::Reels::Conditions {

namespace Parser = Utils::SymbolCombinationParser;

// Compares whole ids, so "A" does not count an entry such as "AA".
int SymbolCondition::CountOnReel(int reel) const {
  return static_cast<int>(std::ranges::count(Core::At(spinData.GetReelGridSymbols(), reel), symbol));
}

int SymbolCondition::CountOnReels(int firstReel, int endReel) const {
  int count = 0;
  // A negative first reel is treated as 0. When endReel is not beyond the start the loop never
  // runs and the count is 0.
  for (int reel = std::max(firstReel, 0); reel < endReel; ++reel) count += CountOnReel(reel);
  return count;
}

bool HasSymbolOnReelCondition::isMet() {
  if (!isWholeStack) return CountOnReel(reel) > 0;
  // The looser test of the two: the symbol only has to be contained in each entry. A column
  // without entries passes, since all_of holds for an empty range.
  return std::ranges::all_of(Core::At(spinData.GetReelGridSymbols(), reel),
                             [this](const std::string& entry) { return Core::Contains(entry, symbol); });
}

bool HasSymbolOnAnyReelAfterReelCondition::isMet() {
  return CountOnReels(reel, Core::Count(spinData.GetReelGridSymbols())) > 0;
}

HasNumberOfSymbolsOnReelsCondition::HasNumberOfSymbolsOnReelsCondition(OperatorType comparison, int number,
                                                                       bool onePerReel, std::string symbol,
                                                                       const std::string& reels,
                                                                       ISpinDataProvider& spinData)
    : SymbolCondition(std::move(symbol), spinData),
      comparison(comparison),
      number(number),
      onePerReel(onePerReel),
      reels(Utils::ParseIndexList(reels)) {}

bool HasNumberOfSymbolsOnReelsCondition::isMet() {
  int count = 0;
  // With onePerReel a reel adds at most 1. If the listed reels hold 2, 0 and 1 of the symbol, the
  // count is 2 instead of 3, which makes it the number of reels that have the symbol.
  for (const int reel : reels) count += onePerReel ? std::min(CountOnReel(reel), 1) : CountOnReel(reel);
  switch (comparison) {
    case OperatorType::EqualTo:
      return count == number;
    case OperatorType::LessThan:
      return count < number;
    case OperatorType::GreaterThan:
      return count > number;
  }
  // Reached only when the operator holds a value outside the three enumerators, because each case
  // above returns.
  throw std::out_of_range("Unknown operator " + Core::EnumName(comparison));
}

LinePatternCondition::LinePatternCondition(const std::string& combination, ISpinDataProvider& spinData,
                                           const GameSymbolsSet& symbolSet)
    : symbolsCombinations(Parser::Parse(combination)), spinData(spinData), symbolSet(symbolSet) {}

// The part is picked by the cell's reel, so the pattern needs a part for each reel that a caller
// asks about.
bool LinePatternCondition::Matches(GridCoord cell) const {
  const Utils::Alternatives& part = Core::At(symbolsCombinations, cell.x);
  const std::string& symbol = Core::At(Core::At(spinData.GetReelGridSymbols(), cell.x), cell.y);
  // A single negation switches the whole part to exclusion, and its plain tokens are then ignored.
  // A part of "not A" and "B" accepts C as well as B and refuses only A.
  if (std::ranges::any_of(part, Parser::IsNot)) {
    return std::ranges::none_of(part, [&](const std::string& token) {
      return Parser::IsNot(token) && Parser::RemoveNot(token) == symbol;
    });
  }
  return std::ranges::any_of(part, [&](const std::string& token) {
    // A blank cell fails the any-but-blank test but can still pass through the last comparison,
    // when the part names the blank's id itself.
    return Parser::IsAny(token) || (Parser::IsAnyButBlank(token) && !symbolSet.IsBlank(symbol)) ||
           token == symbol;
  });
}

bool HasSymbolCombinationOnPaylinesCondition::isMet() {
  // One fully matching payline is enough. A payline stores one row per reel, so entry 2 is the row
  // on reel 2, and it needs at least numberOfReels entries.
  return std::ranges::any_of(paylinesModel.Paylines(), [this](const std::vector<int>& payline) {
    for (int reel = 0; reel < numberOfReels; ++reel) {
      if (!Matches({reel, Core::At(payline, reel)})) return false;
    }
    return true;
  });
}

bool HasSymbolCombinationOnWinCondition::isMet() {
  return std::ranges::any_of(winData.GetWinLines(), [this](const WinLineVO& line) {
    // Only the cells of the win are tested, so a win on reels 0 to 2 ignores the pattern's later
    // parts. A line without coordinates counts as a match.
    return std::ranges::all_of(line.WinCoordinates, [this](GridCoord cell) { return Matches(cell); });
  });
}

bool HasSymbolCombinationOnSpinResult::isMet() {
  // Runs over the pattern's parts, not the grid's reels: three parts on a five-reel grid leave the
  // last two reels unchecked.
  for (int reel = 0; reel < Core::Count(parts); ++reel) {
    const std::vector<std::string>& column = Core::At(spinData.GetReelGridSymbols(), reel);
    const auto matches = [&column](const std::string& token) {
      if (Parser::IsNot(token)) return std::ranges::count(column, Parser::RemoveNot(token)) == 0;
      return Parser::IsAny(token) || std::ranges::count(column, token) > 0;
    };
    // One fitting alternative satisfies the part, and negations get no priority here, unlike in
    // Matches. "Not A" beside "not B" is met by a reel that lacks either one. A part with no
    // alternatives fails the condition.
    if (std::ranges::none_of(Core::At(parts, reel), matches)) return false;
  }
  return true;
}

bool HasSymbolCombinationOnPaylinesRegexCondition::isMet() {
  // Built on the first check and reused afterwards, so later checks skip the construction.
  if (!combinationRegex) combinationRegex.emplace(combination);
  return std::ranges::any_of(paylinesModel.Paylines(), [this](const std::vector<int>& payline) {
    std::string text;
    int reel = 0;
    // The position in the payline gives the reel and the value gives the row. Ids "A", "10" and
    // "K" become "A10K", so an expression can also match across the border of two ids.
    for (const int row : payline) text += Core::At(Core::At(spinData.GetReelGridSymbols(), reel++), row);
    return combinationRegex->IsMatch(text);
  });
}

bool HasFreeGameSymbolOnAttentionReelsSoFarCondition::isMet() {
  const std::vector<int>& reels = attention.Reels();
  const auto last = std::ranges::find(reels, untilReel);
  if (last == reels.end()) return true;
  // The range includes untilReel itself. With attention reels 0, 2, 4 and untilReel 2, reels 0 and
  // 2 must each report a row of 0 or more; a negative row means no symbol.
  return std::all_of(reels.begin(), last + 1,
                     [this](int reel) { return attention.GetRowFreeGameSymbol(reel) >= 0; });
}

}  // namespace Qor::Slots::Reels::Conditions
