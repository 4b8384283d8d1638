// What a card pays for the patterns it completes, in bets per card: one, two and three patterns pay a table's
// own entries, and a card of more is a triple with a mega bingo for each pattern beyond three.
#pragma once

#include <array>
#include <cstdint>

namespace Games::Shared::Bingo {

struct PatternPayTable {
  // Bets per card for a single, a double and a triple bingo.
  std::array<std::int64_t, 3> byCount{};
  // What each pattern beyond three adds to the triple.
  std::int64_t megaEach = 0;

  // 0 for no pattern or fewer.
  std::int64_t Multiplier(std::int32_t patterns) const;
  // How many patterns a multiplier pays for: the first of the single, double and triple that it equals, else
  // a triple and the whole megas in the rest (none when a mega pays nothing). 0 for one below the triple that
  // is none of the three.
  std::int32_t PatternsPaidBy(std::int64_t multiplier) const;
};

}  // namespace Games::Shared::Bingo
