// The bonus-token machine plays the shared cards, deck and jacks-or-better evaluator; these are its own
// tables: the pay multipliers, the bet ladder and the rank names.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "games/shared/poker/table.h"

#include "games/shared/cards/cards.h"
#include "games/shared/cards/poker_hand.h"

namespace Games::QuarryPoker {

using Shared::Cards::Card;
using Shared::Cards::CardRank;
using Shared::Cards::CardRef;
using Shared::Cards::CardSuit;
using Shared::Cards::Deck;
using Shared::Cards::HandOf;
using Shared::Cards::PokerHand;
using Shared::Cards::PokerHandResult;
using QvpCards = std::vector<CardRef>;

struct Qvp {
  static constexpr std::int32_t JacksOrBetter = 1;
  static constexpr std::int32_t TwoPairs = 2;
  static constexpr std::int32_t ThreeOfKind = 3;
  static constexpr std::int32_t Straight = 4;
  static constexpr std::int32_t Flush = 6;
  static constexpr std::int32_t FullHouse = 9;
  static constexpr std::int32_t FourOfKind = 20;
  static constexpr std::int32_t StraightFlush = 50;
  static constexpr std::int32_t RoyalStraightFlush = 250;
  static const std::array<std::int64_t, 12> BETS;
  static constexpr const std::array<std::string, 15>& CardNames = Shared::Poker::kRankNames;
  static constexpr const std::array<std::string, 15>& CardNamesPl = Shared::Poker::kRankNamesPlural;

  static std::int32_t GetPokerResultModifier(PokerHandResult result);
  // The cell of a multiplier in the three-by-three pay table; -1 for none.
  static std::int32_t GetPayoutKey(std::int32_t payout);
};

}  // namespace Games::QuarryPoker
