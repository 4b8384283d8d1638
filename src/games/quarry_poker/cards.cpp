/*
 * Turns a judged hand into its pay multiplier, and a multiplier into its pay-table cell: a full
 * house gives 9, and 9 gives cell 7.
 */
#include "games/quarry_poker/cards.h"

namespace Games::QuarryPoker {

// The array type fixes twelve entries, so a shorter list would still compile and end in bets of
// zero.
const std::array<std::int64_t, 12> Qvp::BETS = {10,     50,     100,     500,     1'000,     5'000,
                                                10'000, 50'000, 100'000, 500'000, 1'000'000, 5'000'000};

std::int32_t Qvp::GetPokerResultModifier(PokerHandResult result) {
  switch (result) {
    case PokerHandResult::JacksOrBetter:
      return JacksOrBetter;
    case PokerHandResult::TwoPair:
      return TwoPairs;
    case PokerHandResult::ThreeOfAKind:
      return ThreeOfKind;
    case PokerHandResult::Straight:
      return Straight;
    case PokerHandResult::Flush:
      return Flush;
    case PokerHandResult::FullHouse:
      return FullHouse;
    case PokerHandResult::FourOfAKind:
      return FourOfKind;
    case PokerHandResult::StraightFlush:
      return StraightFlush;
    case PokerHandResult::RoyalFlush:
      return RoyalStraightFlush;
    default:
      return 0;
  }
}

// The cases repeat the multipliers as plain numbers, so a multiplier changed in Qvp needs its case
// changed here too, or the lookup misses its cell.
std::int32_t Qvp::GetPayoutKey(std::int32_t payout) {
  switch (payout) {
    case 20:
      return 0;
    case 4:
      return 1;
    case 1:
      return 2;
    case 50:
      return 3;
    case 6:
      return 4;
    case 2:
      return 5;
    case 250:
      return 6;
    case 9:
      return 7;
    case 3:
      return 8;
    default:
      return -1;
  }
}

}  // namespace Games::QuarryPoker
