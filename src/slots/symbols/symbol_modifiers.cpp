/*
 * Replaces two placeholder ids with randomly drawn symbols and passes other ids through. The
 * constructor sorts the symbol set into two lists of candidates, and each call draws from the list
 * of the placeholder it was given.
 */
#include "slots/symbols/symbol_modifiers.h"

#include <algorithm>

#include "core/runtime.h"

namespace Qor::Slots::Symbols {
namespace {

std::string DrawSymbolOr(const std::vector<std::string>& candidates, const std::string& placeholder) {
  // With no candidates the placeholder itself comes back, so no index is drawn from an empty list.
  if (candidates.empty()) return placeholder;
  return candidates[Core::SharedRandom().Index(candidates.size())];
}

}  // namespace

void RandomMathModelConfigVO::Describe(Core::TypeTable<RandomMathModelConfigVO>& type) {
  type.Field("ReelGridIds", &RandomMathModelConfigVO::ReelGridIds)
      .Field("RandomSymbolId", &RandomMathModelConfigVO::RandomSymbolId)
      .Field("RandomSymbolIdWithExclusions", &RandomMathModelConfigVO::RandomSymbolIdWithExclusions)
      .Field("Exclusions", &RandomMathModelConfigVO::Exclusions)
      .Field("NumberOfReels", &RandomMathModelConfigVO::NumberOfReels)
      .Field("NumberOfSymbolsPerReel", &RandomMathModelConfigVO::NumberOfSymbolsPerReel);
}

RandomMathModelSymbolIDModifier::RandomMathModelSymbolIDModifier(const RandomMathModelConfigVO& config,
                                                                 const GameSymbolsSet& symbolSet)
    : randSymbol(config.RandomSymbolId), randSymbolExcl(config.RandomSymbolIdWithExclusions) {
  for (const GameSymbolId& symbol : symbolSet.Symbols()) {
    if (!symbol.isRandomizable) continue;
    randList.push_back(symbol.id);
    // With randomizable symbols A, B and C and the exclusion B, randList holds A, B, C and
    // randListExcl holds A, C.
    if (std::ranges::count(config.Exclusions, symbol.id) == 0) randListExcl.push_back(symbol.id);
  }
}

std::string RandomMathModelSymbolIDModifier::ModifySymbolID(const std::string& symbolId, int) {
  // Checked first, so if both placeholders had the same id, the full list would be used.
  if (symbolId == randSymbol) return DrawSymbolOr(randList, symbolId);
  if (symbolId == randSymbolExcl) return DrawSymbolOr(randListExcl, symbolId);
  return symbolId;
}

}  // namespace Qor::Slots::Symbols
