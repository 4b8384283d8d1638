// The deuces wild machine's own cards: every two is wild and is held as rank -1.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/shared/poker/table.h"

namespace Games::DeucesWild {

struct DW {
  static constexpr const std::array<std::string, 15>& CardNames = Shared::Poker::kRankNames;
  static constexpr const std::array<std::string, 15>& CardNamesPl = Shared::Poker::kRankNamesPlural;
  // Multipliers of the bet.
  static constexpr std::int32_t ThreeOfKind = 1;
  static constexpr std::int32_t Straight = 2;
  static constexpr std::int32_t Flush = 3;
  static constexpr std::int32_t FullHouse = 4;
  static constexpr std::int32_t FourOfKind = 4;
  static constexpr std::int32_t StraightFlush = 10;
  static constexpr std::int32_t FiveOfKind = 16;
  static constexpr std::int32_t WildRoyalFlush = 25;
  static constexpr std::int32_t FourWildCards = 200;
  static constexpr std::int32_t RoyalStraightFlush = 800;
  static const std::array<std::int64_t, 11> BETS;
};

class DWCard {
 public:
  DWCard(std::int32_t rank, char suit) : mRank(rank), mSuit(suit) {}

  void ToggleHold() { mHold = !mHold; }
  void Reset() {
    mHold = false;
    isHiLightCard = false;
  }
  bool Equals(const DWCard& card) const { return card.mRank == mRank && card.mSuit == mSuit; }

  std::int32_t mRank;
  // 'h', 's', 'c' or 'd'.
  char mSuit;
  bool mHold = false;
  bool isHiLightCard = false;
  // No bonus is ever placed on a card of this machine.
  std::int32_t mBonus = 0;
};

using DWCardRef = std::shared_ptr<DWCard>;
using DWCards = std::vector<DWCardRef>;

class DWDeck {
 public:
  DWDeck();

  void Shuffle();
  // Reshuffles the whole deck once 51 cards have been dealt.
  DWCardRef GetNextCard();

  std::vector<DWCardRef> mDeck;
  std::int32_t mCount = 0;
};

class DWHand {
 public:
  DWHand() = default;
  explicit DWHand(DWDeck& deck) : mDeck(&deck), mHand(5) {}

  const DWCards& GetCards() const { return mHand; }
  void SetCards(DWCards cards) { mHand = std::move(cards); }
  // Shuffles and deals five; every dealt deuce is held.
  void GetFirstHand();
  void GetSecondHand();
  // The multiplier of the hand, with its message and the cards that make it lit.
  std::int32_t EvaluateHand();
  std::int32_t WinningNum() const { return winningNum; }
  const std::string& WinningMsg() const { return winningMsg; }
  std::int32_t GetBonusAmount() const { return 0; }

  bool IsFlush() const;
  bool IsFourWild() const { return getWildCount() == 4; }
  // The top rank of the straight, negated when a deuce is in the hand; 0 for none.
  std::int32_t IsStraight(const std::vector<std::int32_t>& sortedRanks) const;
  // Best count, best rank, second count, second rank; the deuces join the best group.
  std::array<std::int32_t, 4> GetSameCards(const std::vector<std::int32_t>& sortedRanks);
  void HighlightWilds();
  void SetHiLightCards(std::int32_t group1, std::int32_t group2);
  std::int32_t getWildCount() const;
  void resetCardCount() { sameCardCount.fill(0); }

 private:
  DWDeck* mDeck = nullptr;
  DWCards mHand;
  std::int32_t winningNum = 0;
  std::string winningMsg;
  std::array<std::int32_t, 15> sameCardCount{};
};

}  // namespace Games::DeucesWild
