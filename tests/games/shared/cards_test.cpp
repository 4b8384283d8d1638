/*
 * Covers the card game helpers from the deck up: dealing and shuffling, names and argument errors,
 * bonuses on cards, ranking a hand and drawing its replacements, and the metrics that games
 * record. Cards are shared by reference between a deck, a hand and the test, so holds, bonuses and
 * highlights set on one side are seen on the other. The draw test swaps in a fixed byte source for
 * the shared random generator and has to remove it again at its end.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "games/shared/cards/cards.h"
#include "games/shared/cards/metrics.h"
#include "games/shared/cards/poker_hand.h"
#include "games/shared/secure_random.h"
#include "games/shared/validation.h"
#include "support/runtime_test.h"

namespace Games::Shared::Cards {
namespace {

using R = CardRank;
using S = CardSuit;

class CardsTest : public Testing::RuntimeTest {};

TEST_F(CardsTest, ANewDeckIsInOrderAndAShuffleKeepsEveryCard) {
  Deck deck;
  // Only 51 cards are drawn, because the 52nd draw would reshuffle and break the order being
  // checked.
  for (std::int32_t i = 0; i < 51; ++i)
    EXPECT_EQ(static_cast<std::int32_t>(deck.GetNextCard()->CardIndex()), i);
  deck.Shuffle();
  // Count is the number of cards dealt since the last shuffle, so it returns to 0 here, and to 1
  // when the 52nd draw below reshuffles and deals.
  EXPECT_EQ(deck.Count(), 0);
  std::set<std::int32_t> seen;
  for (int i = 0; i < 51; ++i) seen.insert(static_cast<std::int32_t>(deck.GetNextCard()->CardIndex()));
  EXPECT_EQ(seen.size(), 51u);
  deck.GetNextCard();  // the 52nd reshuffles
  EXPECT_EQ(deck.Count(), 1);
}

TEST_F(CardsTest, NamesAndNumbers) {
  const Card ace(S::Spades, R::Ace);
  EXPECT_EQ(ace.Face(), CardFace::Ace);
  EXPECT_EQ(ace.CardIndex(), Cards::AceOfSpades);
  EXPECT_EQ(CardUtils::GetCardDescription(Cards::TwoOfClubs), "Two of Clubs");
  EXPECT_EQ(CardUtils::GetCardDescription(&ace), "Ace of Spades");
  EXPECT_EQ(CardUtils::GetCardRankDisplayName(R::Six, true), "Sixes");
  // The other card is a separate object, so equality goes by suit and rank and not by identity.
  EXPECT_TRUE(ace.Equals(std::make_shared<Card>(S::Spades, R::Ace).get()));
  EXPECT_FALSE(ace.Equals(nullptr));
  // Caught by hand rather than with EXPECT_THROW, since the message and the parameter name are
  // checked too. The rank 15 is one above the ace, the highest allowed.
  try {
    CardUtils::GetCardRankDisplayName(static_cast<R>(15), false);
    FAIL();
  } catch (const ArgumentOutOfRangeError& error) {
    EXPECT_EQ(error.Message(), "Value must be <= 14");
    EXPECT_EQ(error.ParamNameOf(), "rank");
  }
  EXPECT_THROW(CardUtils::GetCardSuitDisplayName(static_cast<const Card*>(nullptr)), ArgumentNullError);
  Card held(S::Hearts, R::Ten);
  held.Hold = held.IsHighlightCard = true;
  held.Bonus = 25;
  // Reset clears the hold and the highlight but leaves the bonus as it was.
  held.Reset();
  EXPECT_FALSE(held.Hold || held.IsHighlightCard);
  EXPECT_EQ(held.Bonus, 25);
}

TEST_F(CardsTest, BonusesGoOnlyToFreeCardsOutsideTheHand) {
  Deck deck;
  const std::vector<CardRef> hand(deck.Cards().begin(), deck.Cards().begin() + 5);
  // 47 cards lie outside the hand, so 40 bonuses find a free card each time. A bonus landing twice
  // on one card would leave fewer than 40 cards marked with exactly 10.
  for (int i = 0; i < 40; ++i) deck.AddBonus(10, hand);
  std::int32_t marked = 0;
  for (const CardRef& card : deck.Cards()) marked += card->Bonus == 10 ? 1 : 0;
  EXPECT_EQ(marked, 40);
  for (const CardRef& card : hand) EXPECT_EQ(card->Bonus, 0);
}

// One hand with its expected result; lit says, position by position, which cards the evaluation
// must highlight.
struct Evaluation {
  std::vector<std::pair<S, R>> cards;
  PokerHandResult result;
  std::string message;
  std::vector<bool> lit;
};

TEST_F(CardsTest, HandsAreRankedDescribedAndLit) {
  // The cases show the rules at their edges. An ace counts low in ace to five, which is then
  // five-high, but a straight does not wrap from king through ace to two. A pair of tens is
  // described and lit yet ranks as None, and jacks are the lowest pair that wins. Two pairs are
  // named lower rank first, a full house with its triple first.
  const std::vector<Evaluation> cases = {
      {{{S::Hearts, R::Ten},
        {S::Hearts, R::Jack},
        {S::Hearts, R::Queen},
        {S::Hearts, R::King},
        {S::Hearts, R::Ace}},
       PokerHandResult::RoyalFlush,
       "Royal Flush",
       {1, 1, 1, 1, 1}},
      {{{S::Clubs, R::Ace},
        {S::Clubs, R::Two},
        {S::Clubs, R::Three},
        {S::Clubs, R::Four},
        {S::Clubs, R::Five}},
       PokerHandResult::StraightFlush,
       "Five-high Straight Flush",
       {1, 1, 1, 1, 1}},
      {{{S::Clubs, R::Ace},
        {S::Hearts, R::Two},
        {S::Clubs, R::Three},
        {S::Clubs, R::Four},
        {S::Clubs, R::Five}},
       PokerHandResult::Straight,
       "Five-high Straight",
       {1, 1, 1, 1, 1}},
      {{{S::Clubs, R::Jack},
        {S::Hearts, R::Queen},
        {S::Clubs, R::King},
        {S::Clubs, R::Ace},
        {S::Clubs, R::Two}},
       PokerHandResult::None,
       "Ace high",
       {0, 0, 0, 1, 0}},
      {{{S::Clubs, R::Ten},
        {S::Hearts, R::Ten},
        {S::Clubs, R::King},
        {S::Spades, R::Four},
        {S::Clubs, R::Two}},
       PokerHandResult::None,
       "Pair of Tens",
       {1, 1, 0, 0, 0}},
      {{{S::Clubs, R::Jack},
        {S::Hearts, R::Jack},
        {S::Clubs, R::King},
        {S::Spades, R::Four},
        {S::Clubs, R::Two}},
       PokerHandResult::JacksOrBetter,
       "Pair of Jacks",
       {1, 1, 0, 0, 0}},
      {{{S::Clubs, R::King},
        {S::Hearts, R::Three},
        {S::Clubs, R::Three},
        {S::Spades, R::King},
        {S::Clubs, R::Two}},
       PokerHandResult::TwoPair,
       "Two Pair, Threes and Kings",
       {1, 1, 1, 1, 0}},
      {{{S::Clubs, R::Three},
        {S::Hearts, R::Three},
        {S::Clubs, R::King},
        {S::Spades, R::King},
        {S::Hearts, R::King}},
       PokerHandResult::FullHouse,
       "Full House, Kings over Threes",
       {1, 1, 1, 1, 1}},
      {{{S::Clubs, R::Three},
        {S::Hearts, R::Three},
        {S::Spades, R::Three},
        {S::Spades, R::King},
        {S::Hearts, R::King}},
       PokerHandResult::FullHouse,
       "Full House, Threes over Kings",
       {1, 1, 1, 1, 1}},
      {{{S::Clubs, R::Ace},
        {S::Hearts, R::Ace},
        {S::Spades, R::Ace},
        {S::Diamonds, R::Ace},
        {S::Hearts, R::Two}},
       PokerHandResult::FourOfAKind,
       "Four Aces",
       {1, 1, 1, 1, 0}},
      {{{S::Hearts, R::Two},
        {S::Hearts, R::Four},
        {S::Hearts, R::Eight},
        {S::Hearts, R::Nine},
        {S::Hearts, R::King}},
       PokerHandResult::Flush,
       "King-high Flush",
       {1, 1, 1, 1, 1}},
  };
  for (const Evaluation& item : cases) {
    PokerHand hand;
    Deck deck;
    hand = PokerHand(deck, 5);
    std::vector<CardRef> cards;
    for (const auto& [suit, rank] : item.cards) cards.push_back(std::make_shared<Card>(suit, rank));
    // The hand gets the same card objects that the local vector keeps, so the highlights it sets
    // can be read from the vector afterwards.
    hand.SetCards(cards);
    EXPECT_EQ(hand.EvaluateHand(), item.result) << item.message;
    EXPECT_EQ(hand.WinningMsg, item.message);
    for (std::size_t i = 0; i < 5; ++i)
      EXPECT_EQ(cards[i]->IsHighlightCard, item.lit[i]) << item.message << i;
  }
}

TEST_F(CardsTest, TheDrawReplacesOnlyTheCardsNotHeldAndBonusesPayOnlyWinningHands) {
  std::vector<std::uint8_t> bytes(2000, 0);
  // A fixed byte source makes the shuffle repeatable, and the index wraps round so that it cannot
  // run out. The lambda refers to the local bytes, so it must not outlive this test.
  SecureRandom::SetByteSource([&bytes, i = std::size_t{0}]() mutable { return bytes[i++ % bytes.size()]; });
  Deck deck;
  PokerHand hand(deck, 5);
  hand.GetFirstHand();
  const std::vector<CardRef> first = hand.GetCards();
  first[1]->Hold = first[3]->Hold = true;
  // The first hand took the deck's cards 0 to 4, so the next three are 5 to 7. They are noted
  // before the draw and must fill the free places 0, 2 and 4 in that order.
  std::vector<CardRef> next = {deck.Cards()[5], deck.Cards()[6], deck.Cards()[7]};
  hand.GetSecondHand();
  EXPECT_EQ(hand.GetCards()[0], next[0]);
  EXPECT_EQ(hand.GetCards()[1], first[1]);
  EXPECT_EQ(hand.GetCards()[2], next[1]);
  EXPECT_EQ(hand.GetCards()[4], next[2]);
  for (const CardRef& card : hand.GetCards()) card->Bonus = 5;
  hand.EvaluateHand();
  // Five cards with a bonus of 5 make 25, paid only if the hand ranks as something; the expected
  // value follows whichever hand was dealt.
  EXPECT_EQ(hand.GetBonusAmount(), hand.GetHandResult() == PokerHandResult::None ? 0 : 25);
  // Drops the lambda before the bytes it refers to go out of scope, as the source is shared beyond
  // this test.
  SecureRandom::SetByteSource({});
}

TEST(MetricsTest, ValuesCommitAndPropertiesCombineExactly) {
  using namespace Metrics;
  MetricValue value(10);
  value.Add(5);
  // The text gives the current value and, in brackets, the change since the last commit: 10 + 5 is
  // 15, changed by 5.
  EXPECT_EQ(value.ToString(), "15 (+5)");
  value.Commit();
  EXPECT_FALSE(value.Changed());
  MetricValue wrapped(10);
  wrapped.Set(3);
  // The delta is an unsigned 64-bit number, so going from 10 down to 3 wraps round to 2^64 - 7.
  EXPECT_EQ(wrapped.Delta(), std::uint64_t(0) - 7);
  MetricValue halves;
  halves.Add(2.5f);
  halves.Add(3.5f);
  // Six is what rounding halves to even gives, 2 + 4; rounding halves up would give 7 and cutting
  // them off 5.
  EXPECT_EQ(halves.Current, 6u);
  // A negative amount is refused by Add, although Set accepts a value lower than the current one.
  EXPECT_THROW(halves.Add(-1), ArgumentOutOfRangeError);
  // Above 2^24, where single precision would lose the last digit.
  const MetricValue big(16777217);
  MetricValue sum;
  sum.Add(&big);
  EXPECT_EQ(sum.Current, 16777217u);

  const MetricValue five(5), eight(8), four(4), zero(0), three(3);
  // Each property kind combines an update in its own way: the highest goes from 5 to 8 and ignores
  // 4, the lowest goes from 5 to 3, and a streak of 8 falls to 0 when updated with zero.
  HighestGameEventProperty highest(&five);
  highest.UpdateProperty(&eight);
  EXPECT_EQ(highest.Value().Current, 8u);
  highest.UpdateProperty(&four);
  EXPECT_EQ(highest.Value().Current, 8u);
  LowestGameEventProperty lowest(&five);
  lowest.UpdateProperty(&three);
  EXPECT_EQ(lowest.Value().Current, 3u);
  EXPECT_TRUE(lowest.ShouldPersist());
  ConsecutiveGameEventProperty streak(&eight);
  streak.UpdateProperty(&zero);
  EXPECT_EQ(streak.Value().Current, 0u);
  AccumulativeGameEventProperty total(std::uint64_t{0});
  // A total still at zero is not worth persisting, unlike the lowest value of 3 above.
  EXPECT_FALSE(total.ShouldPersist());
  // The copy has its own value: adding 3 to it leaves the original total at 0.
  auto copy = total.Copy();
  copy->UpdateProperty(&three);
  EXPECT_EQ(copy->Value().Current, 3u);
  EXPECT_EQ(total.Value().Current, 0u);
  EXPECT_EQ(GameEventCardProperties::ResultFullHouse.Name, "Hand_FullHouse");
}

}  // namespace
}  // namespace Games::Shared::Cards
