/*
 * Builds and shuffles a 52-card deck in which twos are wild, deals a hand and its replacements,
 * and scores it. A two carries rank -1, and holding, sorting, counting and highlighting all depend
 * on that value. GetFirstHand must run before GetSecondHand, which swaps only cards that are not
 * held. EvaluateHand combines the flush, straight and group results into one hand, leaving a
 * message, a number and highlighted cards. Deck and hand share the card objects, so a flag set on
 * a dealt card is also set in the deck.
 */
#include "games/deuces_wild/cards.h"

#include <algorithm>
#include <cstdlib>

#include "games/shared/secure_random.h"

namespace Games::DeucesWild {

const std::array<std::int64_t, 11> DW::BETS = {10,    50,    100,    500,    1000,   5000,
                                               10000, 50000, 100000, 500000, 1000000};

DWDeck::DWDeck() {
  for (const char suit : {'h', 's', 'c', 'd'}) {
    for (std::int32_t rank = 2; rank <= 14; ++rank)
      mDeck.push_back(std::make_shared<DWCard>(rank == 2 ? -1 : rank, suit));
  }
}

void DWDeck::Shuffle() {
  Shared::ListExtentsions::Shuffle(mDeck);
  mCount = 0;
}

DWCardRef DWDeck::GetNextCard() {
  // GetFirstHand shuffles at the start of each round, so this matters only when 51 cards are drawn
  // without a new first hand.
  if (mCount > 50) Shuffle();
  return mDeck[static_cast<std::size_t>(mCount++)];
}

void DWHand::GetFirstHand() {
  mDeck->Shuffle();
  for (DWCardRef& card : mHand) {
    card = mDeck->GetNextCard();
    card->Reset();
    // Wilds start out held. This follows Reset so that the reset cannot undo it.
    card->mHold = card->mRank == -1;
  }
}

void DWHand::GetSecondHand() {
  for (DWCardRef& card : mHand) {
    if (card->mHold) continue;
    card = mDeck->GetNextCard();
    card->Reset();
  }
}

std::int32_t DWHand::getWildCount() const {
  return static_cast<std::int32_t>(
      std::ranges::count_if(mHand, [](const DWCardRef& card) { return card->mRank == -1; }));
}

bool DWHand::IsFlush() const {
  const auto natural = std::ranges::find_if(mHand, [](const DWCardRef& card) { return card->mRank != -1; });
  // A hand of nothing but wilds has no suit to disagree with.
  if (natural == mHand.end()) return true;
  const char suit = (*natural)->mSuit;
  return std::ranges::all_of(
      mHand, [suit](const DWCardRef& card) { return card->mRank == -1 || card->mSuit == suit; });
}

// Returns the top rank of the straight, 0 for none, and a negative rank when the hand has wilds.
// Expects ascending ranks, so wilds come first. With -1 5 6 8 9 the gap from 6 to 8 uses the one
// wild, giving -9.
std::int32_t DWHand::IsStraight(const std::vector<std::int32_t>& sorted) const {
  const std::int32_t wilds = getWildCount();
  const auto lowAt = std::ranges::find_if(sorted, [](std::int32_t rank) { return rank != -1; });
  const std::int32_t low = lowAt == sorted.end() ? -1 : *lowAt;
  const std::int32_t high = sorted.back();
  std::int32_t spare = wilds;
  std::int32_t failedAt = -1;
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i - 1] == -1 || sorted[i] == -1) continue;
    const std::int32_t difference = sorted[i] - sorted[i - 1];
    if (difference == 1) continue;
    // A gap costs one wild per missing rank; a difference of 0 is a pair, which breaks the
    // straight.
    if (difference != 0 && spare >= difference - 1) {
      spare -= difference - 1;
      continue;
    }
    failedAt = static_cast<std::int32_t>(i);
    break;
  }
  std::int32_t top = 0;
  if (failedAt < 0) {
    // Unused wilds extend the top, capped at the ace: -1 -1 11 12 13 reaches 15, cut to 14.
    top = std::min(high + spare, 14);
  } else {
    const bool atLastPair = failedAt == static_cast<std::int32_t>(sorted.size()) - 1;
    const std::int32_t fourth = sorted[sorted.size() - 2];
    // The ace may also sit below the three. With -1 3 4 5 14 only the step from 5 to 14 fails, so
    // the top is 5; the second case covers hands such as -1 -1 3 4 14, where a wild stands for the
    // five.
    const bool aceLow =
        atLastPair && high == 14 && (fourth == 5 || (fourth <= 5 && low >= 2 && low <= 4 && spare >= 1));
    if (!aceLow) return 0;
    top = 5;
  }
  return wilds != 0 ? -top : top;
}

// Returns the largest group's count and rank, then the second group's. Counts start at 1, so
// single cards never form a group. For 5 5 9 9 9 the fives come first and are pushed to second
// place by the nines: 3, 9, 2, 5.
std::array<std::int32_t, 4> DWHand::GetSameCards(const std::vector<std::int32_t>& sorted) {
  resetCardCount();
  for (const DWCardRef& card : mHand) {
    if (card->mRank != -1) ++sameCardCount[static_cast<std::size_t>(card->mRank)];
  }
  std::array<std::int32_t, 4> same = {1, 1, 1, 1};
  for (std::int32_t rank = 2; rank <= 14; ++rank) {
    const std::int32_t count = sameCardCount[static_cast<std::size_t>(rank)];
    if (count > same[0]) {
      same = {count, rank, same[0], same[1]};
    } else if (count > same[2]) {
      same[2] = count;
      same[3] = rank;
    }
  }
  const std::int32_t wilds = getWildCount();
  // Without a natural pair the wilds join the highest card: one wild with 3 5 9 12 makes two
  // twelves.
  if (wilds > 0 && same[0] == 1) {
    same[0] = wilds + 1;
    same[1] = sorted.back();
  } else if (wilds > 0) {
    same[0] += wilds;
  }
  return same;
}

void DWHand::HighlightWilds() {
  for (const DWCardRef& card : mHand) {
    if (card->mRank == -1) card->isHiLightCard = true;
  }
}

void DWHand::SetHiLightCards(std::int32_t group1, std::int32_t group2) {
  for (const DWCardRef& card : mHand) {
    // A group above 14 lights the whole hand and a second group of 0 means none. Wilds light up in
    // either case.
    if (group1 > 14 || card->mRank == -1 || card->mRank == group1 || (group2 != 0 && card->mRank == group2)) {
      card->isHiLightCard = true;
    }
  }
}

std::int32_t DWHand::EvaluateHand() {
  constexpr std::int32_t kAll = 99;
  std::vector<std::int32_t> sorted;
  for (const DWCardRef& card : mHand) sorted.push_back(card->mRank);
  std::ranges::sort(sorted);
  const std::int32_t highest = sorted.back();
  const auto name = [](std::int32_t rank) {
    return DW::CardNames[static_cast<std::size_t>(std::clamp(rank, 0, 14))];
  };
  const auto plural = [](std::int32_t rank) {
    return DW::CardNamesPl[static_cast<std::size_t>(std::clamp(rank, 0, 14))];
  };
  winningMsg = name(highest) + " high";
  // Stays 0 for a high card, a pair or two pair, which still get a message and highlights.
  winningNum = 0;
  const bool flush = IsFlush();
  const bool fourWild = IsFourWild();
  const std::int32_t straight = IsStraight(sorted);
  const auto [count, rank, count2, rank2] = GetSameCards(sorted);

  // Tested first because four wilds would also pass as a flush.
  if (fourWild) {
    winningMsg = "Four Wild Cards";
    winningNum = DW::FourWildCards;
    HighlightWilds();
    return winningNum;
  }
  if (flush) {
    // The sign tells the two royals apart: -14 was reached with wilds, 14 without.
    if (straight == -14) {
      winningMsg = "Wild Royal Flush";
      winningNum = DW::WildRoyalFlush;
    } else if (straight == 14) {
      winningMsg = "Royal Flush";
      winningNum = DW::RoyalStraightFlush;
    } else if (straight != 0) {
      winningMsg = name(std::abs(straight)) + "-high Straight Flush";
      winningNum = DW::StraightFlush;
    } else if (count == 4) {
      // Three wilds can make this in a suited hand: 2 2 2 5 11 has too wide a gap for a straight
      // but counts four elevens.
      winningMsg = "Four " + plural(rank);
      winningNum = DW::FourOfKind;
    } else if (count == 3 && count2 == 2) {
      winningMsg = "Full House, " + plural(rank) + " over " + plural(rank2);
      winningNum = DW::FullHouse;
    } else {
      winningMsg = name(highest) + "-high Flush";
      winningNum = DW::Flush;
    }
    SetHiLightCards(kAll, 0);
    return winningNum;
  }
  // The order decides: 2 2 6 7 8 also counts three eights, but the straight is tested earlier and
  // wins.
  if (count == 4) {
    winningMsg = "Four " + plural(rank);
    winningNum = DW::FourOfKind;
    SetHiLightCards(rank, 0);
  } else if (count == 5) {
    winningMsg = "Five " + plural(rank);
    winningNum = DW::FiveOfKind;
    SetHiLightCards(rank, 0);
  } else if (straight != 0) {
    winningMsg = name(std::abs(straight)) + "-high Straight";
    winningNum = DW::Straight;
    SetHiLightCards(kAll, 0);
  } else if (count == 2 && count2 == 2) {
    winningMsg = "Two Pair, " + plural(rank) + " and " + plural(rank2);
    SetHiLightCards(rank, rank2);
  } else if (count == 2) {
    winningMsg = "Pair of " + plural(rank);
    SetHiLightCards(rank, 0);
  } else if (count == 3 && count2 == 2) {
    winningMsg = "Full House, " + plural(std::max(rank, rank2)) + " over " + plural(std::min(rank, rank2));
    winningNum = DW::FullHouse;
    SetHiLightCards(rank, rank2);
  } else if (count == 3) {
    winningMsg = "Three " + plural(rank);
    winningNum = DW::ThreeOfKind;
    SetHiLightCards(rank, 0);
  } else {
    SetHiLightCards(highest, 0);
  }
  return winningNum;
}

}  // namespace Games::DeucesWild
