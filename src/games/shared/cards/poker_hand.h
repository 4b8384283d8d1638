// A five-card hand: dealt from a deck, held, drawn and classified.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/enum.h"
#include "games/shared/cards/cards.h"

namespace Games::Shared::Cards {

// The wild-card results are the deuces machine's and the reports'; this evaluator never gives them.
CORE_ENUM(PokerHandResult, None, JacksOrBetter, TwoPair, ThreeOfAKind, Straight, Flush, FullHouse,
          FourOfAKind, StraightFlush, FiveOfAKind, WildRoyalFlush, RoyalFlush);

// Top count, top rank, second count, second rank.
using SameCards = std::array<std::int32_t, 4>;

class PokerHand {
 public:
  PokerHand() = default;
  PokerHand(Deck& deck, std::int32_t numCards);

  const std::vector<CardRef>& GetCards() const { return cards; }
  // Forces a hand; the hand size stays.
  void SetCards(std::vector<CardRef> newCards) { cards = std::move(newCards); }
  PokerHandResult GetHandResult() const { return handResult; }

  // Shuffles and deals afresh.
  void GetFirstHand();
  // Replaces every card that is not held, in position order.
  void GetSecondHand();
  // Sets the result, the description and the highlight of the cards that make it; never clears a highlight.
  PokerHandResult EvaluateHand();
  // The bonus tokens on all the hand's cards, when it wins.
  std::int32_t GetBonusAmount() const;

  bool IsFlush() const;
  static bool IsStraight(const std::vector<CardRef>& sorted);
  static CardRef GetHighCard(const std::vector<CardRef>& sorted);
  SameCards GetSameCards();
  // A first rank above 14 marks every card.
  void SetHighlightCards(std::int32_t rank1, std::int32_t rank2);
  void resetCardCount();

  std::string WinningMsg;

 private:
  Deck* deck = nullptr;
  std::vector<CardRef> cards;
  std::int32_t numCards = 0;
  std::array<std::int32_t, 15> sameCardCount{};
  PokerHandResult handResult = PokerHandResult::None;
};

}  // namespace Games::Shared::Cards
