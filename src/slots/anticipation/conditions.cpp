/*
 * Decides from the symbol grid of the current spin result whether an anticipation applies. The
 * conditions all rest on FirstRowWithSymbol, which searches one reel, and differ in how they
 * combine its answers over reels and rules. They store no outcome, so each isMet call reads the
 * grid again.
 */
#include "slots/anticipation/conditions.h"

#include <algorithm>
#include <map>

#include "core/numbers.h"
#include "slots/logging/log.h"

namespace Qor::Slots::GameFeatures::Anticipation {
namespace {

// An empty reel list must be refused first, because all_of over no reels is true and such a rule
// would hold on every spin.
bool AnticipationRuleHolds(const AnticipationConfiguration& rule, const ISpinDataProvider& spinData) {
  const std::vector<int>& reels = rule.ReelIndexesTriggeringAnticipation;
  return !reels.empty() && std::ranges::all_of(reels, [&](int reel) {
    return FirstRowWithSymbol(spinData, reel, rule.Symbol) >= 0;
  });
}

}  // namespace

int FirstRowWithSymbol(const ISpinDataProvider& spinData, int reelIndex, const std::string& symbol) {
  const SymbolGrid& grid = spinData.GetReelGridSymbols();
  if (!Core::HasIndex(grid, reelIndex)) {
    Log::ERROR("The spin result has no reel {0}", reelIndex);
    return -1;
  }
  const std::vector<std::string>& rows = Core::At(grid, reelIndex);
  const auto found = std::ranges::find(rows, symbol);
  return found != rows.end() ? static_cast<int>(found - rows.begin()) : -1;
}

bool HasAnyFreespinsOnReelsCondition::isMet() {
  // With rules A on reels {0, 1} and B on {1, 2}, reel 1 may show A or B, while reel 0 needs A and
  // reel 2 needs B.
  std::map<int, bool> satisfied;
  for (const AnticipationConfiguration& rule : model.AnticipationConfigurations()) {
    for (const int reel : rule.ReelIndexesTriggeringAnticipation) {
      // The lookup inserts false for a new reel. A reel once found true is not searched again, so
      // a later rule cannot undo it.
      if (!satisfied[reel]) satisfied[reel] = FirstRowWithSymbol(spinData, reel, rule.Symbol) >= 0;
    }
  }
  return std::ranges::all_of(satisfied, [](const auto& reel) { return reel.second; });
}

bool HasFreespinsOnReelsCondition::isMet() {
  return std::ranges::any_of(model.AnticipationConfigurations(),
                             [this](const auto& rule) { return AnticipationRuleHolds(rule, spinData); });
}

bool FixedAnticipationRuleCondition::isMet() {
  return AnticipationRuleHolds(rule, spinData);
}

}  // namespace Qor::Slots::GameFeatures::Anticipation
