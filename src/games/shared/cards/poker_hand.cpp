/*
 * Deals a poker hand from a borrowed deck, swaps the cards that are not held, then ranks the
 * result and marks the cards that made it. The first deal must come before anything else, because
 * the card slots are empty pointers until then. Evaluation reads a fifth card by position, so it
 * needs a hand of five. It leaves its outcome in the result, the message and the highlight flags,
 * and the bonus total depends on that result.
 */
#include "games/shared/cards/poker_hand.h"

#include <algorithm>

namespace Games::Shared::Cards {
namespace {

std::int32_t RankOf(const CardRef& card) {
  return static_cast<std::int32_t>(card->Rank);
}

std::string Singular(std::int32_t rank) {
  return CardUtils::GetCardRankDisplayName(static_cast<CardRank>(rank), false);
}

std::string Plural(std::int32_t rank) {
  return CardUtils::GetCardRankDisplayName(static_cast<CardRank>(rank), true);
}

}  // namespace

// Keeps the deck's address, so the deck must outlive the hand.
PokerHand::PokerHand(Deck& deck, std::int32_t numCards)
    : deck(&deck), cards(static_cast<std::size_t>(numCards)), numCards(numCards) {}

void PokerHand::GetFirstHand() {
  handResult = PokerHandResult::None;
  // Shuffling first puts the hand and its replacements in one order, so a five-card game uses at
  // most 10 cards and repeats none.
  deck->Shuffle();
  for (std::int32_t i = 0; i < numCards; ++i) {
    cards[i] = deck->GetNextCard();
    // The deck's card objects are reused, so a hold or highlight from an earlier hand must be
    // cleared. Any bonus survives.
    cards[i]->Reset();
  }
}

void PokerHand::GetSecondHand() {
  for (std::int32_t i = 0; i < numCards; ++i) {
    // Held cards keep their position and are not reset, so their flags carry over.
    if (cards[i]->Hold) continue;
    cards[i] = deck->GetNextCard();
    cards[i]->Reset();
  }
}

bool PokerHand::IsFlush() const {
  for (std::size_t i = 1; i < cards.size(); ++i) {
    if (cards[i]->Suit != cards[i - 1]->Suit) return false;
  }
  return true;
}

// Expects ascending ranks; a repeated rank or a gap breaks the run.
bool PokerHand::IsStraight(const std::vector<CardRef>& sorted) {
  const std::size_t count = sorted.size();
  for (std::size_t i = 1; i < count; ++i) {
    const std::int32_t step = RankOf(sorted[i]) - RankOf(sorted[i - 1]);
    // For 2-3-4-5-A the break is the last step, 14 - 5 = 9, and is accepted. In 2-3-4-6-A it comes
    // one step earlier, at the 6, and is refused.
    if (step > 1 || step == 0) {
      // A-2-3-4-5: the ace sorts last.
      return i == count - 1 && sorted[0]->Rank == CardRank::Two && sorted[4]->Rank == CardRank::Ace;
    }
  }
  return true;
}

CardRef PokerHand::GetHighCard(const std::vector<CardRef>& sorted) {
  const bool aceLow =
      sorted[0]->Rank == CardRank::Two && sorted[4]->Rank == CardRank::Ace && IsStraight(sorted);
  // In A-2-3-4-5 the five is the high card, which also keeps that suited run from passing as a
  // royal flush.
  return aceLow ? sorted[3] : sorted[4];
}

void PokerHand::resetCardCount() {
  // Ranks index the array directly, so entries 0 and 1 are not used.
  for (std::int32_t rank = 2; rank <= 14; ++rank) sameCardCount[rank] = 0;
}

SameCards PokerHand::GetSameCards() {
  resetCardCount();
  for (const CardRef& card : cards) ++sameCardCount[RankOf(card)];
  // Holds the largest count and its rank, then the second count and its rank. Starting the counts
  // at 1 keeps single cards out.
  SameCards same = {1, 1, 1, 1};
  for (std::int32_t rank = 2; rank <= 14; ++rank) {
    const std::int32_t count = sameCardCount[rank];
    if (count > same[0]) {
      // The former leader moves to second place: 4-4-K-K-K goes from {2, 4, 1, 1} to {3, 13, 2,
      // 4}. Equal pairs do not displace each other, so the lower pair stays first.
      same = {count, rank, same[0], same[1]};
    } else if (count > same[2]) {
      same[2] = count;
      same[3] = rank;
    }
  }
  return same;
}

void PokerHand::SetHighlightCards(std::int32_t rank1, std::int32_t rank2) {
  for (const CardRef& card : cards) {
    // A first rank above 14 marks the whole hand, and a rank of 0 matches no card.
    if (rank1 > 14 || RankOf(card) == rank1 || RankOf(card) == rank2) card->IsHighlightCard = true;
  }
}

PokerHandResult PokerHand::EvaluateHand() {
  constexpr std::int32_t kAll = 99;
  // Sorts a copy of the pointers, so the cards on display keep their positions.
  std::vector<CardRef> sorted(cards.begin(), cards.begin() + numCards);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const CardRef& left, const CardRef& right) { return left->Rank < right->Rank; });
  const bool flush = IsFlush();
  const bool straight = IsStraight(sorted);
  const CardRef high = GetHighCard(sorted);
  const SameCards same = GetSameCards();
  const std::string highName = Singular(RankOf(high));
  WinningMsg = highName + " high";
  handResult = PokerHandResult::None;

  // Runs and flushes are tested first; five cards from one deck cannot form either and also hold a
  // pair.
  if (flush && straight && high->Rank == CardRank::Ace) {
    handResult = PokerHandResult::RoyalFlush;
    WinningMsg = "Royal Flush";
    SetHighlightCards(kAll, 0);
  } else if (flush && straight) {
    handResult = PokerHandResult::StraightFlush;
    WinningMsg = highName + "-high Straight Flush";
    SetHighlightCards(kAll, 0);
  } else if (flush) {
    handResult = PokerHandResult::Flush;
    WinningMsg = highName + "-high Flush";
    SetHighlightCards(kAll, 0);
  } else if (straight) {
    handResult = PokerHandResult::Straight;
    WinningMsg = highName + "-high Straight";
    SetHighlightCards(kAll, 0);
  } else if (same[0] == 2 && same[2] == 2) {
    handResult = PokerHandResult::TwoPair;
    WinningMsg = "Two Pair, " + Plural(same[1]) + " and " + Plural(same[3]);
    SetHighlightCards(same[1], same[3]);
  } else if (same[0] == 2) {
    // Ranks above 10 start at the jack. A lower pair still gets its message and highlight but
    // counts as no winning result.
    handResult = same[1] > 10 ? PokerHandResult::JacksOrBetter : PokerHandResult::None;
    WinningMsg = "Pair of " + Plural(same[1]);
    SetHighlightCards(same[1], 0);
  } else if (same[0] == 3 && same[2] == 2) {
    handResult = PokerHandResult::FullHouse;
    WinningMsg = "Full House, " + Plural(same[1]) + " over " + Plural(same[3]);
    SetHighlightCards(same[1], same[3]);
  } else if (same[0] == 3) {
    handResult = PokerHandResult::ThreeOfAKind;
    WinningMsg = "Three " + Plural(same[1]);
    SetHighlightCards(same[1], 0);
  } else if (same[0] == 4) {
    handResult = PokerHandResult::FourOfAKind;
    WinningMsg = "Four " + Plural(same[1]);
    SetHighlightCards(same[1], 0);
  } else {
    SetHighlightCards(RankOf(high), 0);
  }
  return handResult;
}

std::int32_t PokerHand::GetBonusAmount() const {
  // A losing hand earns no bonus; a winning one sums all its cards, including those not
  // highlighted.
  if (handResult == PokerHandResult::None) return 0;
  std::int32_t total = 0;
  for (const CardRef& card : cards) total += card->Bonus;
  return total;
}

}  // namespace Games::Shared::Cards
