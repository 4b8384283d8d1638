/*
 * Converts a card's pattern count to its payout multiplier and back, both from the same three
 * entries and mega increment.
 */
#include "games/shared/bingo/pay_table.h"

#include <limits>

namespace Games::Shared::Bingo {

std::int64_t PatternPayTable::Multiplier(std::int32_t patterns) const {
  if (patterns <= 0) return 0;
  if (patterns <= 3) return byCount[static_cast<std::size_t>(patterns - 1)];
  return byCount[2] + megaEach * (patterns - 3);
}

std::int32_t PatternPayTable::PatternsPaidBy(std::int64_t multiplier) const {
  for (std::size_t i = 0; i < byCount.size(); ++i) {
    if (multiplier == byCount[i]) return static_cast<std::int32_t>(i) + 1;
  }
  if (multiplier < byCount[2]) return 0;
  if (megaEach <= 0) return 3;
  // Division drops any remainder: with a triple of 10 and megas of 5, 22 gives (22 - 10) / 5 = 2
  // megas, so 5 patterns.
  const std::int64_t megas = (multiplier - byCount[2]) / megaEach;
  return megas > std::numeric_limits<std::int32_t>::max() - 3 ? std::numeric_limits<std::int32_t>::max()
                                                              : static_cast<std::int32_t>(3 + megas);
}

}  // namespace Games::Shared::Bingo
