// The fixed hands that a card table's cheats force at the next draw in development builds, and the labels
// under which their menus list them.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "games/shared/cards/cards.h"

namespace Games::Shared::Poker {

// A named hand of five cards, each written as its rank (2 to 10, J, Q, K, A, or W for a wild deuce) and its
// suit's letter (c, d, h, s), separated by spaces: "10h Jh Qh Kh Ah".
struct ForcedHand {
  std::string_view name;
  std::string_view cards;
};

// One card of a forced hand: the rank 2 to 14, -1 for a wild deuce, and the suit's letter.
struct ForcedCard {
  std::int32_t rank = 0;
  char suit = 0;
};

// The hands of a jacks-or-better table, in the order that its menu lists them.
inline constexpr std::array<ForcedHand, 9> kJacksOrBetterHands = {{
    {"ROYAL_FLUSH", "10h Jh Qh Kh Ah"},
    {"STRAIGHT_FLUSH", "6s 7s 8s 9s 10s"},
    {"FOUR_OF_A_KIND", "3s 3h 3d 3c Qd"},
    {"FULL_HOUSE", "9s 9h 9d As Ah"},
    {"FLUSH", "2h 6h 7h Jh Ah"},
    {"STRAIGHT", "7c 8h 9d 10c Jh"},
    {"THREE_OF_A_KIND", "Qc Qh Qs 3d 9c"},
    {"TWO_PAIR", "As Ah 8c 8h Kd"},
    {"JACKS_OR_BETTER", "Jh Jc 5h 9c Kh"},
}};

// The hands of the diagnostic reports: one of each paying rank of jacks or better, an ace-low straight, a
// pair of threes and a hand without a pair; their twos are natural.
inline constexpr std::array<ForcedHand, 12> kDiagnosticHands = {{
    {"ROYAL_FLUSH", "10h Jh Qh Kh Ah"},
    {"STRAIGHT_FLUSH", "5s 6s 7s 8s 9s"},
    {"FOUR_OF_A_KIND", "8c 8d 8h 8s 2c"},
    {"FULL_HOUSE", "Kc Kd Kh 4s 4c"},
    {"FLUSH", "2d 6d 9d Jd Kd"},
    {"STRAIGHT", "6c 7d 8h 9s 10c"},
    {"THREE_OF_A_KIND", "Qc Qh Qs 3d 9c"},
    {"TWO_PAIR", "4c 4h Ks Kd 9c"},
    {"JACKS_OR_BETTER", "Jc Jh 2s 6d 9c"},
    {"ACE_LOW_STRAIGHT", "Ac 2d 3h 4s 5c"},
    {"PAIR_OF_THREES", "3c 3h 7s 10d Qc"},
    {"NO_PAIR", "2c 5h 7s 10d Kc"},
}};

// The hand of that name in a table; none for a name that the table lacks.
const ForcedHand* FindForcedHand(std::span<const ForcedHand> hands, std::string_view name);
// The cards of a hand, in order; a card written wrongly is left out.
std::vector<ForcedCard> ForcedCardsOf(const ForcedHand& hand);
// Fresh cards of the hand (a wild deuce has no place among them and is left out).
std::vector<Cards::CardRef> CardsOf(const ForcedHand& hand);
// Fresh cards of the hand of that name in a table; none for a name that the table lacks.
std::vector<Cards::CardRef> ForcedHandOf(std::span<const ForcedHand> hands, std::string_view name);
// For the custom hand's editor: a fresh card of the same suit and the next rank (an ace wraps to a two), and
// one of the same rank and the next suit (spades wrap to clubs).
Cards::CardRef NextRankOf(const Cards::Card& card);
Cards::CardRef NextSuitOf(const Cards::Card& card);
// The menu's label of a hand's name: "ROYAL_FLUSH" is "RoyalFlush".
std::string ForcedHandLabel(std::string_view name);

}  // namespace Games::Shared::Poker
