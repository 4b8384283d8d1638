/*
 * Checks the tables of preset poker hands against the hand evaluator, the reading of their card
 * texts, and the editor's steps to the next rank or suit. Evaluate turns a preset into cards, lays
 * them in a five-card hand and returns the result, whose name is then compared with the label made
 * from the preset's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/enum.h"
#include "games/shared/cards/poker_hand.h"
#include "games/shared/poker/forced_hands.h"
#include "support/runtime_test.h"

namespace Games::Shared::Poker {
namespace {

using Cards::CardRank;
using Cards::CardSuit;
using Cards::PokerHandResult;

class ForcedHandsTest : public Testing::RuntimeTest {
 protected:
  PokerHandResult Evaluate(const ForcedHand& forced) {
    const std::vector<Cards::CardRef> cards = CardsOf(forced);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value; a wrong count
    // is reported with the preset's name and the evaluation still goes on.
    EXPECT_EQ(cards.size(), 5u) << forced.name;
    Cards::Deck deck;
    Cards::PokerHand hand(deck, 5);
    hand.SetCards(cards);
    return hand.EvaluateHand();
  }
};

// Each hand is the hand that its menu's label names, so a mistyped card shows as another rank.
TEST_F(ForcedHandsTest, EachHandMakesTheRankItIsListedUnder) {
  for (const ForcedHand& forced : kJacksOrBetterHands)
    EXPECT_EQ(Core::EnumName(Evaluate(forced)), ForcedHandLabel(forced.name)) << forced.name;
  // Only the first nine names turn into the name of a result. The hands below are looked up by
  // name and compared with a stated result, such as ACE_LOW_STRAIGHT with Straight.
  for (std::size_t index = 0; index < 9; ++index)
    EXPECT_EQ(Core::EnumName(Evaluate(kDiagnosticHands[index])),
              ForcedHandLabel(kDiagnosticHands[index].name));
  EXPECT_EQ(Evaluate(*FindForcedHand(kDiagnosticHands, "ACE_LOW_STRAIGHT")), PokerHandResult::Straight);
  // A pair of threes is too low to count and ends as None, the same as no pair at all.
  EXPECT_EQ(Evaluate(*FindForcedHand(kDiagnosticHands, "PAIR_OF_THREES")), PokerHandResult::None);
  EXPECT_EQ(Evaluate(*FindForcedHand(kDiagnosticHands, "NO_PAIR")), PokerHandResult::None);
}

TEST_F(ForcedHandsTest, CardsAreReadAsWrittenAndFreshEachTime) {
  // Seven words go in and four cards come out. "X" gives no card, "Wc" keeps its suit with rank
  // -1, and "10h" shows that a rank may take two characters.
  const std::vector<ForcedCard> wild = ForcedCardsOf({"X", "Wc 10h Ks 2d x9 Q"});
  ASSERT_EQ(wild.size(), 4u);  // "x9" and "Q" are no cards
  EXPECT_EQ(wild[0].rank, -1);
  EXPECT_EQ(wild[0].suit, 'c');
  EXPECT_EQ(wild[1].rank, 10);
  EXPECT_EQ(wild[2].rank, 13);
  EXPECT_EQ(wild[3].rank, 2);

  // An unknown or empty name gives no cards and raises no error.
  EXPECT_TRUE(ForcedHandOf(kJacksOrBetterHands, "FIVE_OF_A_KIND").empty());
  EXPECT_TRUE(ForcedHandOf(kJacksOrBetterHands, "").empty());
  const auto first = ForcedHandOf(kJacksOrBetterHands, "FULL_HOUSE");
  const auto second = ForcedHandOf(kJacksOrBetterHands, "FULL_HOUSE");
  ASSERT_EQ(first.size(), 5u);
  // The same preset yields new card objects on each call, so two hands never share a card.
  EXPECT_NE(first[0], second[0]);
  EXPECT_EQ(first[3]->Rank, CardRank::Ace);
  EXPECT_EQ(first[3]->Suit, CardSuit::Spades);
}

TEST_F(ForcedHandsTest, TheEditorStepsWrapAround) {
  const Cards::Card ace(CardSuit::Spades, CardRank::Ace);
  // Ace is followed by Two and Spades by Clubs, and the property that is not stepped keeps its
  // value.
  EXPECT_EQ(NextRankOf(ace)->Rank, CardRank::Two);
  EXPECT_EQ(NextRankOf(ace)->Suit, CardSuit::Spades);
  EXPECT_EQ(NextSuitOf(ace)->Suit, CardSuit::Clubs);
  EXPECT_EQ(NextSuitOf(ace)->Rank, CardRank::Ace);
  EXPECT_EQ(ForcedHandLabel("NATURAL_ROYAL_FLUSH"), "NaturalRoyalFlush");
}

}  // namespace
}  // namespace Games::Shared::Poker
