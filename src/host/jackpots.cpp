/*
 * Matches a spin's win patterns against the triggers of a tier.
 */
#include "host/jackpots.h"

#include "core/numbers.h"

namespace Qor::Services::ProgressiveJackpot {

Core::Value ProgressiveJackpotTierConfigModel::FindWinningPattern(const Core::Value& winPatterns) const {
  // Trigger order counts before pattern order: with triggers J, K and matching patterns K, J, the
  // J pattern is returned.
  for (const JackpotTierTrigger& trigger : Triggers) {
    for (const Core::Value& pattern : winPatterns.Items()) {
      const bool isSymbol = pattern["symbol"] == Core::Value(trigger.Symbol);
      if (isSymbol && Core::Count(pattern["winCoords"].Items()) == trigger.Ocurrences) return pattern;
    }
  }
  return {};
}

}  // namespace Qor::Services::ProgressiveJackpot
