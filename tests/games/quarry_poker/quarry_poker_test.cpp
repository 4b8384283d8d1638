/*
 * Checks the video poker game at two levels: the model objects built directly against the
 * fixture's balance, ledger and report list, and the whole table opened as a scene and stepped
 * frame by frame. The model tests overwrite dealt cards or ranks so that a known hand is judged,
 * then compare pay, bonus tokens, reports and ledger entries. The table tests wait until a deal is
 * possible before acting, and close the table at the end. The ledger and the reports are shared by
 * all models built within one test, so their lists run on from one model to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/build.h"
#include "engine/ui/widgets.h"
#include "games/quarry_poker/buttons.h"
#include "games/quarry_poker/cards.h"
#include "games/quarry_poker/diagnostics.h"
#include "games/quarry_poker/machine.h"
#include "games/quarry_poker/model.h"
#include "games/quarry_poker/register.h"
#include "games/shared/messenger.h"
#include "games/shared/runtime_utils.h"
#include "support/games/poker_host.h"

namespace Games::QuarryPoker {
namespace {

using Qor::Services::NetworkServices::IBalanceModel;
using R = CardRank;
using S = CardSuit;

// Replaces the hand with newly made cards and evaluates it at once, because the win check that
// follows reads the evaluated result. The new cards are not in the deck, so tokens lying on the
// deck's cards are neither held nor used up by a forced hand.
void Force(QvpPoker& poker, std::vector<std::pair<R, S>> faces) {
  QvpCards cards;
  for (const auto& [rank, suit] : faces) cards.push_back(std::make_shared<Card>(suit, rank));
  poker.getHand().SetCards(cards);
  poker.getHand().EvaluateHand();
}

// No pair, no straight, two suits.
const std::vector<std::pair<R, S>> kNothing = {{R::Two, S::Clubs},
                                               {R::Five, S::Hearts},
                                               {R::Seven, S::Clubs},
                                               {R::Nine, S::Hearts},
                                               {R::Queen, S::Clubs}};
// Pays twice the bet. The nine belongs to neither pair, which lets a test put a token on a card
// outside the winning ones.
const std::vector<std::pair<R, S>> kTwoPair = {{R::Four, S::Clubs},
                                               {R::Four, S::Hearts},
                                               {R::King, S::Spades},
                                               {R::King, S::Diamonds},
                                               {R::Nine, S::Clubs}};
// Pays nine times the bet, and places a bonus token in the deck each time it wins while the deck
// has room for one.
const std::vector<std::pair<R, S>> kFullHouse = {{R::Nine, S::Spades},
                                                 {R::Nine, S::Hearts},
                                                 {R::Nine, S::Diamonds},
                                                 {R::Ace, S::Spades},
                                                 {R::Ace, S::Hearts}};

// Gives each test a registry with this game added to the common slots types. Model tests use Model
// and Play and see no scene; the others open the table by name and find its parts by node path.
class QuarryPokerTest : public Testing::CardTableTest {
 protected:
  static void RegisterWithTable(Core::TypeRegistry& registry) {
    Testing::RegisterUpToSlots(registry);
    Register(registry);
  }

  QuarryPokerTest() : CardTableTest(&RegisterWithTable) {}

  // Builds a model on the fixture's shared balance and ledger. The bet is given as an amount and
  // looked up in BETS; an amount that is not a step there matches nothing and leaves the model on
  // the index it was constructed with.
  std::unique_ptr<QvpPoker> Model(std::int64_t balance, std::int64_t bet) {
    Host().Resolve<IBalanceModel>().SetBalance(balance);
    auto poker = std::make_unique<QvpPoker>(Host().Resolve<IBalanceModel>(), Host().Signals(), Reports(),
                                            Ledger(), *table);
    for (std::size_t i = 0; i < Qvp::BETS.size(); ++i) {
      if (Qvp::BETS[i] == bet) poker->SetBetIndex(static_cast<std::int32_t>(i));
    }
    return poker;
  }

  // Deals a hand and draws it as the given hand, or as a losing one. The forced cards are not the deck's.
  std::int64_t Play(QvpPoker& poker, const std::vector<std::pair<R, S>>* faces = nullptr) {
    // Tokens on the previous hand are used up before the new deal replaces that hand; afterwards
    // its cards could no longer be reached through it.
    poker.RemoveBonusFirstDeal();
    // The deal takes the stake, and a null result means no hand was dealt. The check only records
    // a failure and the hand goes on.
    EXPECT_NE(poker.FirstDeal(), nullptr);
    Force(poker, faces != nullptr ? *faces : kNothing);
    return poker.CheckWinning();
  }
};

TEST_F(QuarryPokerTest, TheStartingBetIsTheLargestStepAHundredthOfTheBalanceCovers) {
  // A hundredth of 99,999 is just under 1,000, so the step below, 500, is chosen. 999 and 0 cover
  // no step and fall back to the lowest, 10; a hundredth of 1,000,000,000 is 10,000,000, above the
  // highest step, and gives 5,000,000.
  const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
      {999, 10}, {5000, 50}, {99999, 500}, {123456, 1000}, {1000000000, 5000000}, {0, 10}};
  for (const auto& [balance, bet] : cases)
    EXPECT_EQ(Qvp::BETS[static_cast<std::size_t>(QvpPoker::StartingBetIndex(balance))], bet) << balance;
  // At either end of the steps the change is refused with false. A refused change sends no report,
  // and neither does choosing the bet in Model.
  auto top = Model(1000, 5000000);
  EXPECT_FALSE(top->IncreaseBet());
  auto bottom = Model(1000, 10);
  EXPECT_FALSE(bottom->DecreaseBet());
  EXPECT_TRUE(Reports().reports.empty());
}

TEST_F(QuarryPokerTest, TokensOnAPayingFinalHandAddToItsPayAndAreUsedUpByTheNextDeal) {
  auto poker = Model(1000000, 50);
  ASSERT_NE(poker->FirstDeal(), nullptr);
  Force(*poker, kTwoPair);
  // Tokens are added as plain amounts and not multiplied by the bet: two pair at 50 pays 100, and
  // 10 + 5 make it 115. The token on the odd nine counts too, so it is the hand that must pay, not
  // the card carrying the token.
  poker->getHand().GetCards()[0]->Bonus = 10;
  poker->getHand().GetCards()[4]->Bonus = 5;
  EXPECT_EQ(poker->CheckWinning(), 2 * 50 + 15);
  EXPECT_EQ(poker->BonusWon(), 15);

  // The same tokens on a losing hand pay nothing.
  Force(*poker, {{R::Four, S::Clubs},
                 {R::Six, S::Hearts},
                 {R::King, S::Spades},
                 {R::Jack, S::Diamonds},
                 {R::Nine, S::Clubs}});
  EXPECT_EQ(poker->CheckWinning(), 0);
  // Keeps the card itself, so its token can be read after the hand has been cleared of tokens.
  const CardRef carrier = poker->getHand().GetCards()[0];
  poker->RemoveBonusFirstDeal();
  EXPECT_EQ(carrier->Bonus, 0);
  // Only the stake of the one deal is in the ledger: checking a win works out the 115 but does not
  // book it.
  EXPECT_EQ(Amounts("quarryPoker"), (std::vector<std::int64_t>{-50}));
}

TEST_F(QuarryPokerTest, AHeldCardKeepsItsTokenThroughTheDrawAndADiscardedOneLosesIt) {
  auto poker = Model(1000000, 10);
  // A full house places a token worth the bet on a card outside the hand.
  Play(*poker, &kFullHouse);
  ASSERT_EQ(poker->BonusCount(), 1);
  CardRef carrier;
  // The forced full house is not made of deck cards, so the one card in the deck with a token must
  // be the one the bonus rule chose.
  for (const CardRef& card : poker->getDeck().Cards()) {
    if (card->Bonus > 0) carrier = card;
  }
  ASSERT_TRUE(carrier);
  EXPECT_EQ(carrier->Bonus, 10);
  // This copies the list but not the cards. Marking a card here marks it in the hand as well,
  // while swapping one in needs SetCards to take effect.
  QvpCards hand = poker->getHand().GetCards();
  hand[0] = carrier;
  hand[1]->Hold = true;
  hand[1]->Bonus = 7;
  poker->getHand().SetCards(hand);
  // Clears tokens from the cards about to be discarded. The carrier is not held and drops from 10
  // to 0; the held card keeps its 7.
  poker->RemoveBonusSecondDeal();
  EXPECT_EQ(carrier->Bonus, 0);
  EXPECT_EQ(hand[1]->Bonus, 7);
}

TEST_F(QuarryPokerTest, TheBonusRulesPlaceTokensForAFullHouseAStreakAndEveryTenthHand) {
  // A full house that is also the third win in a row places both tokens.
  auto poker = Model(100000000, 1000);
  // Two wins build a streak of 2 without a token. The third win is the full house, so both rules
  // apply to the same hand, and the streak starts again from 0 once it has been rewarded.
  Play(*poker, &kTwoPair);
  Play(*poker, &kTwoPair);
  EXPECT_EQ(poker->WinsInARow(), 2);
  Play(*poker, &kFullHouse);
  EXPECT_TRUE(poker->BonusAdded());
  EXPECT_EQ(poker->BonusCount(), 2);
  EXPECT_EQ(poker->WinsInARow(), 0);

  // A loss in between resets the streak.
  poker = Model(100000000, 100);
  // Win, loss, win, win is a streak of 2, so nothing is placed yet; the fifth hand makes it 3.
  // Stopping at five hands keeps the rule for the tenth hand out of the result.
  Play(*poker, &kTwoPair);
  Play(*poker);
  Play(*poker, &kTwoPair);
  Play(*poker, &kTwoPair);
  EXPECT_FALSE(poker->BonusAdded());
  Play(*poker, &kTwoPair);
  EXPECT_TRUE(poker->BonusAdded());

  // At the lowest bet the pool holds just under 5 after fifty hands; the sixtieth places 5.
  poker = Model(100000000, 10);
  // Losing hands keep the streak and full house rules quiet, leaving only the pool. A hundredth of
  // each stake fits the figures: 0.1 a hand gives about 5 after fifty, which float rounding leaves
  // just short, and about 6 after sixty.
  for (int hand = 1; hand <= 59; ++hand) {
    Play(*poker);
    EXPECT_FALSE(poker->BonusAdded()) << hand;
  }
  Play(*poker);
  EXPECT_TRUE(poker->BonusAdded());
  // Placing 5 out of nearly 6 leaves the remainder in the pool, below 1.
  EXPECT_LT(poker->BonusPool(), 1.0f);

  // At 500 every tenth hand places 50.
  poker = Model(100000000, 500);
  // Ten hands at 5 each fill the pool to 50, which is placed whole on the tenth, leaving nothing
  // over.
  for (int hand = 1; hand <= 10; ++hand) Play(*poker);
  EXPECT_TRUE(poker->BonusAdded());
  EXPECT_EQ(poker->BonusCount(), 1);
  EXPECT_EQ(poker->GetBonus(), 0);
}

TEST_F(QuarryPokerTest, TheDeckNeverCarriesMoreThanTenTokens) {
  auto poker = Model(100000000, 10);
  // Fourteen full houses alone would place more than ten tokens, and each third win in a row adds
  // another. As the hands are forced, no token in the deck is used up in between, so the limit is
  // what stops the count.
  for (int hand = 0; hand < 14; ++hand) Play(*poker, &kFullHouse);
  EXPECT_EQ(poker->BonusCount(), QvpPoker::bonusLimit);
  std::int32_t carried = 0;
  // Counts the cards as well as reading the model's own counter, which shows that the two agree
  // and that the ten tokens lie on ten different cards.
  for (const CardRef& card : poker->getDeck().Cards()) carried += card->Bonus > 0 ? 1 : 0;
  EXPECT_EQ(carried, QvpPoker::bonusLimit);
}

TEST_F(QuarryPokerTest, DecliningTheDoubleCountsTheHandOnce) {
  auto poker = Model(100000000, 1000);
  Play(*poker, &kFullHouse);
  ASSERT_EQ(poker->BonusCount(), 1);
  // The win check has already counted this hand. Declining the double must not run that count
  // again, or it would place a second token and lengthen the streak to 2.
  const std::int32_t wins = poker->getWinsCount();
  poker->NoThanks();
  EXPECT_EQ(poker->BonusCount(), 1);
  EXPECT_EQ(poker->getWinsCount(), wins);
  EXPECT_EQ(poker->WinsInARow(), 1);
  EXPECT_EQ(Reports().reports.back().name, "DoubleNoThanks");
  EXPECT_EQ(Reports().reports.back().tokens, 9000);
}

// The first card dealt is the one to beat, and the pick is an index from 1 to 4 into the same
// deal. The tests set ranks on the dealt cards, which belong to the deck, to fix each outcome.
TEST_F(QuarryPokerTest, ThreeWonPicksEndTheSeriesAndAPushReturnsTheStake) {
  auto poker = Model(100000, 10);
  QvpDoubleGame& doubles = poker->LaunchDouble(1250);
  QvpCards dealt = doubles.DealDouble();
  // The name of the card to beat depends on the deal, so only the text on either side of it is
  // compared.
  EXPECT_EQ(doubles.getGameMsg().rfind("Pick a card. Beat the ", 0), 0u);
  EXPECT_NE(doubles.getGameMsg().find(" and double your 1,250 tokens!"), std::string::npos);
  dealt[0]->Rank = R::Nine;
  dealt[1]->Rank = R::Queen;
  EXPECT_EQ(doubles.CheckWinning(1), QvpDoubleGame::DoubleResult::Win);
  EXPECT_EQ(doubles.getWinningMsg(), "Your Queen beats the Nine");
  EXPECT_EQ(doubles.getGameMsg(), "Try again and double your 2,500 tokens?");
  // Finishing credits the pick's winnings and continuing stakes them again, so the order matters:
  // 2,500 comes in before 2,500 goes out.
  poker->FinishDouble();
  poker->continueDouble();
  for (int pick = 2; pick <= 3; ++pick) {
    dealt = doubles.DealDouble();
    dealt[0]->Rank = R::Three;
    dealt[2]->Rank = R::Ace;
    // The third win in a series is Final instead of Win. It still doubles the tokens, but no
    // further pick may follow, so the loop does not continue after it.
    EXPECT_EQ(doubles.CheckWinning(2),
              pick < 3 ? QvpDoubleGame::DoubleResult::Win : QvpDoubleGame::DoubleResult::Final);
    poker->FinishDouble();
    if (pick < 3) poker->continueDouble();
  }
  EXPECT_EQ(doubles.getGameMsg(), "That's your final DOUBLE. Tap DEAL to begin another poker hand.");
  // Each pick is a debit followed by a credit of twice as much: 1,250 becomes 2,500, then 5,000,
  // then 10,000. The series gains 8,750 in all.
  EXPECT_EQ(Amounts("quarryPoker"), (std::vector<std::int64_t>{-1250, 2500, -2500, 5000, -5000, 10000}));

  // A new launch starts a new series through the same game object, so the earlier reference is
  // still used and the count of three wins begins again.
  poker->LaunchDouble(300);
  dealt = doubles.DealDouble();
  dealt[0]->Rank = R::King;
  dealt[3]->Rank = R::King;
  EXPECT_EQ(doubles.CheckWinning(3), QvpDoubleGame::DoubleResult::Push);
  EXPECT_EQ(doubles.getWinningMsg(), "Your King equals the King");
  EXPECT_EQ(doubles.getWinningNum(), 300);
  EXPECT_EQ(doubles.getGameMsg(), "It's a push. Tap DEAL to begin a new poker hand.");
  // The same deal is judged once more with another pick: a two against the king loses the 300 that
  // the push had returned.
  dealt[4]->Rank = R::Two;
  EXPECT_EQ(doubles.CheckWinning(4), QvpDoubleGame::DoubleResult::Lose);
  EXPECT_EQ(doubles.getWinningNum(), 0);
  // The deck's cards take their own ranks back for later shuffles.
  for (const CardRef& card : poker->getDeck().Cards())
    card->Rank = static_cast<R>(static_cast<std::int32_t>(card->Face()) + 2);
}

// Each group of checks reads the newest report before the next action adds one, because a
// reference into the list may not outlive its growth.
TEST_F(QuarryPokerTest, EachMomentOfAHandSendsOneReportWithOnlyItsOwnFacts) {
  using Props = Shared::Metrics::GameEventCardProperties;
  auto poker = Model(100000, 500);
  ASSERT_NE(poker->FirstDeal(), nullptr);
  ASSERT_EQ(Reports().reports.size(), 1u);
  const auto& deal = Reports().reports[0];
  EXPECT_EQ(deal.name, "RoundStarted");
  EXPECT_EQ(deal.bet, 500);
  EXPECT_FALSE(deal.stats.Contains(Shared::Metrics::GameEventGenericProperties::TokensWon.Name));

  auto low = Model(100000, 10);
  EXPECT_TRUE(low->IncreaseBet());
  EXPECT_EQ(Reports().reports.back().name, "BetChange");
  EXPECT_EQ(Reports().reports.back().bet, 50);
  // For a change of bet the report's tokens field holds the bet before the change, 10, and its bet
  // field the new one, 50.
  EXPECT_EQ(Reports().reports.back().tokens, 10);

  auto losing = Model(100000, 100);
  Play(*losing);
  const auto& over = Reports().reports.back();
  EXPECT_EQ(over.name, "RoundFinished");
  EXPECT_EQ(over.tokens, 0);
  EXPECT_EQ(over.hand, "None");
  // A losing hand is still named, as None, but the entry for winning hands is left out altogether
  // and not sent as zero.
  EXPECT_FALSE(over.stats.Contains(Props::WinningHands.Name));

  // Three of a kind at 50 pays 150; declining reports the hand by its name.
  auto winning = Model(100000, 50);
  const std::vector<std::pair<R, S>> queens = {{R::Queen, S::Clubs},
                                               {R::Queen, S::Hearts},
                                               {R::Queen, S::Spades},
                                               {R::Three, S::Diamonds},
                                               {R::Nine, S::Clubs}};
  Play(*winning, &queens);
  winning->NoThanks();
  const auto& declined = Reports().reports.back();
  EXPECT_EQ(declined.name, "DoubleNoThanks");
  EXPECT_EQ(declined.bet, 50);
  EXPECT_EQ(declined.tokens, 150);
  EXPECT_EQ(declined.hand, "ThreeOfAKind");
}

TEST_F(QuarryPokerTest, EachPickOfTheDoubleIsReportedWithItsMappedResult) {
  using Props = Shared::Metrics::GameEventCardProperties;
  using Shared::Cards::DoubleResultType;
  // Final exists only inside this game and is reported as a win. The value 9 is no member of the
  // enumeration and shows that an unknown result falls back to a loss.
  const std::vector<std::pair<QvpDoubleResult, DoubleResultType>> mapped = {
      {QvpDoubleResult::Win, DoubleResultType::Win},
      {QvpDoubleResult::Lose, DoubleResultType::Lose},
      {QvpDoubleResult::Push, DoubleResultType::Push},
      {QvpDoubleResult::Final, DoubleResultType::Win},
      {static_cast<QvpDoubleResult>(9), DoubleResultType::Lose}};
  for (const auto& [result, type] : mapped) EXPECT_EQ(QvpGameEvents::MapQvpDoubleResult(result), type);

  auto poker = Model(100000, 10);
  QvpDoubleGame& doubles = poker->LaunchDouble(100);
  QvpCards dealt;
  // The picks follow one another without finishing or continuing, so no tokens are booked between
  // them. The winnings still double from 100 to 200, 400 and 800, which is what the last report
  // carries.
  for (int pick = 1; pick <= 3; ++pick) {
    dealt = doubles.DealDouble();
    dealt[0]->Rank = R::Three;
    dealt[1]->Rank = R::Ace;
    doubles.CheckWinning(1);
  }
  const auto& final = Reports().reports.back();
  EXPECT_EQ(final.name, "Doubled");
  EXPECT_EQ(final.tokens, 800);
  EXPECT_EQ(final.stats[Props::CurrentDoubleResult.Name].ToInt64(),
            static_cast<std::int64_t>(DoubleResultType::Win));
  EXPECT_EQ(final.stats[Props::MaxDoubles.Name].ToInt64(), 1);
  EXPECT_EQ(final.stats[Props::SuccessfulDoubles.Name].ToInt64(), 1);

  poker->LaunchDouble(300);
  dealt = doubles.DealDouble();
  dealt[0]->Rank = R::King;
  dealt[2]->Rank = R::King;
  doubles.CheckWinning(2);
  const auto& push = Reports().reports.back();
  EXPECT_EQ(push.tokens, 300);
  EXPECT_EQ(push.stats[Props::CurrentDoubleResult.Name].ToInt64(),
            static_cast<std::int64_t>(DoubleResultType::Push));
  EXPECT_FALSE(push.stats.Contains(Props::MaxDoubles.Name));
  EXPECT_FALSE(push.stats.Contains(Props::SuccessfulDoubles.Name));
  // Three winning picks and one push make four reports; launching a double sends none of its own.
  EXPECT_EQ(Reports().reports.size(), 4u);
  // The ranks set above were written to the deck's own cards. A card's face is unchanged by that,
  // and its rank is the face's number plus 2, so the ranks can be worked out again.
  for (const CardRef& card : poker->getDeck().Cards())
    card->Rank = static_cast<R>(static_cast<std::int32_t>(card->Face()) + 2);
}

TEST_F(QuarryPokerTest, ACardFaceRedrawsOnlyWhatChangedFromASuitSpriteAndARankText) {
  OpenTable("quarry_poker");
  Engine::Node* face = Shared::RuntimeUtils::FindChildByPath(machine.Get(), "MiddleCentre/Table/Card1/Face");
  ASSERT_NE(face, nullptr);
  PokerCardUi& view = face->Require<PokerCardUi>();
  Engine::Label& rank = Shared::RuntimeUtils::FindChild(face, std::string("Rank"))->Require<Engine::Label>();
  Engine::Image& suit = Shared::RuntimeUtils::FindChild(face, std::string("Suit"))->Require<Engine::Image>();
  Engine::Image& back =
      Shared::RuntimeUtils::FindChild(face, std::string("CardBack"))->Require<Engine::Image>();
  const Engine::Color red(0.80784315f, 0, 0, 1);

  // A card's number counts thirteen to a suit from the two upwards: 8 is the ten of the first
  // suit, 9 its jack, and 21, which is 13 + 8, the ten of the next.
  view.SetCard(8);  // the ten of clubs
  EXPECT_EQ(suit.sprite->AssetName(), "suit_clubs");
  EXPECT_EQ(rank.text, "10");
  EXPECT_EQ(rank.color, Engine::Color(0, 0, 0, 1));
  EXPECT_EQ(back.sprite->AssetName(), "card_blank");
  EXPECT_TRUE(rank.Enabled() && suit.Enabled());

  // Clearing the sprite by hand makes a redraw visible: if the suit were drawn again for the jack
  // of clubs, the sprite would come back.
  suit.sprite = {};  // only the rank changes now
  view.SetCard(9);
  EXPECT_EQ(rank.text, "J");
  EXPECT_FALSE(suit.sprite);

  view.SetCard(21);  // the ten of diamonds
  EXPECT_EQ(suit.sprite->AssetName(), "suit_diamonds");
  EXPECT_EQ(rank.color, red);
  EXPECT_EQ(rank.text, "10");
  rank.text = "unchanged";
  view.SetCard(21);
  EXPECT_EQ(rank.text, "unchanged");

  // A negative number means face down. The back is shown and rank and suit are switched off, but
  // the view keeps the number exactly as given.
  view.SetCard(-5);
  EXPECT_EQ(back.sprite->AssetName(), "card_back");
  EXPECT_FALSE(rank.Enabled() || suit.Enabled());
  EXPECT_EQ(view.Card(), -5);

  EXPECT_EQ(PokerCardUi::GetCardFace(Shared::Cards::CardFace::Two), "2");
  EXPECT_EQ(PokerCardUi::GetCardFace(Shared::Cards::CardFace::Ten), "10");
  EXPECT_EQ(PokerCardUi::GetCardFace(Shared::Cards::CardFace::Ace), "A");
  CloseTable();
}

TEST_F(QuarryPokerTest, APressThatSlidesOffAndBackRaisesTheButtonsEventsInTheirOrder) {
  OpenTable("quarry_poker");
  Engine::Node* bet = Shared::RuntimeUtils::FindChildByPath(machine.Get(), "Controls/BetPlus");
  ASSERT_NE(bet, nullptr);
  QVPButton& button = bet->Require<QVPButton>();
  std::vector<std::string> heard;
  // Each handler copies the name, since the parameter is gone once this call returns, and appends
  // to the shared list, so the list shows the order across all four events.
  const auto hear = [&](ButtonHandlerDelegate& event, const char* name) {
    event.Add(&button, [&heard, name] { heard.push_back(name); });
  };
  hear(button.ButtonDownEvent, "down");
  hear(button.ButtonUpEvent, "up");
  hear(button.ButtonAutoFireEvent, "fire");
  hear(button.ButtonPressedEvent, "pressed");
  const Engine::Pointer pointer;

  // The press itself delivers nothing yet; the down event arrives later, even though the pointer
  // has already slid off by the next frame.
  button.OnPress(pointer);
  EXPECT_TRUE(heard.empty());
  button.OnHover(false);
  Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"down"}));
  button.OnRelease(pointer);  // released outside: nothing is delivered

  heard.clear();
  button.OnPress(pointer);
  button.OnHover(false);
  button.OnHover(true);
  // Coming back onto the button catches up within the same frame, with no step in between. From
  // then on, holding it fires once in the stepped frame.
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "fire"}));
  heard.clear();
  Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"fire"}));
  heard.clear();
  button.OnPress();
  button.OnRelease(pointer);
  EXPECT_EQ(heard, (std::vector<std::string>{"up", "pressed"}));
  // After the release another frame adds nothing, so automatic firing has stopped.
  Step();
  EXPECT_EQ(heard.size(), 2u);
  CloseTable();
}

TEST(QuarryCameraTest, TheArtsWidthFillsNineteenTwentiethsOfTheScreenAndItsHeightOnAWiderOne) {
  // The smaller of the width and height ratios decides. Here both are the same, 1920 / 1152 and
  // 1080 / 648; in the next case the width's 2 is below the height's 2.5 only if the art were
  // shorter, and as it stands both are 2.
  EXPECT_FLOAT_EQ(QVPCamera::ScaleFor({1920, 1080}, {1152, 648}), 0.95f * 1920 / 1152);
  EXPECT_FLOAT_EQ(QVPCamera::ScaleFor({1920, 1280}, {960, 640}), 1.9f);
  // A short window: the table keeps to 95 % of its height, clear of the keys.
  EXPECT_FLOAT_EQ(QVPCamera::ScaleFor({1280, 600}, {1152, 648}), 0.95f * 600 / 648);
  // A screen without a size counts as a ratio of 1, so the scale stays above zero and the table
  // does not collapse.
  EXPECT_FLOAT_EQ(QVPCamera::ScaleFor({0, 0}, {960, 640}), 0.95f);
}

TEST_F(QuarryPokerTest, TheTableSitsBelowTheAppsBarAndStarsSparkleOnlyWhileDealCanBePressed) {
  Host().Resolve<IBalanceModel>().SetBalance(100000);
  OpenTable("quarry_poker");
  QuarryVideoPoker& game = machine->Require<QuarryVideoPoker>();
  Engine::Node* middle = Shared::RuntimeUtils::FindChild(machine.Get(), std::string("MiddleCentre"));
  ASSERT_NE(middle, nullptr);
  Engine::Node* stars = Shared::RuntimeUtils::FindChildByPath(machine.Get(), "Controls/StarAnimations");
  ASSERT_NE(stars, nullptr);
  ASSERT_TRUE(StepUntil([&] { return game.CanDeal(); }));
  // The offset grows with the view's height: -44.8 at a height of 768 and twice that at 1536,
  // which keeps the gap below the bar in proportion.
  EXPECT_FLOAT_EQ(middle->Require<QVPCameraAnchor>().offset.y,
                  Engine::Scene::Current().ViewSize().y / 768.0f * -44.8f);
  // The table wears the camera's fit.
  QVPCamera& camera = machine->Require<QVPCamera>();
  const float fitted = camera.scale;
  EXPECT_GT(fitted, 0);
  Engine::Node* table = Shared::RuntimeUtils::FindChildByPath(machine.Get(), "MiddleCentre/Table");
  EXPECT_FLOAT_EQ(table->LocalScale().x, fitted);
  Step(2);
  EXPECT_TRUE(stars->Require<Engine::ClipPlayer>().IsPlaying("Sparkle"));
  game.Deal();
  Step();
  // Dealing stops the clip and puts its first picture back, so the stars do not stay frozen
  // halfway through a sparkle.
  EXPECT_FALSE(stars->Require<Engine::ClipPlayer>().IsPlaying());
  EXPECT_EQ(stars->Require<Engine::Image>().sprite->AssetName(), "deal_stars0001");
  CloseTable();
}

TEST_F(QuarryPokerTest, AResultPopupDimsTheTablesCardsButNotThePayTablesExample) {
  Host().Resolve<IBalanceModel>().SetBalance(100000);
  OpenTable("quarry_poker");
  QuarryVideoPoker& game = machine->Require<QuarryVideoPoker>();
  ASSERT_TRUE(StepUntil([&] { return game.CanDeal(); }));
  game.Deal();
  Step(3);
  Shared::Messenger::Broadcast("OnShowPopup", "PopupYouLose", Shared::MessengerMode::DontRequireListener);
  // The cards' dim overlays are inactive when hidden, so they are found among inactive nodes too.
  Engine::Node* example = machine->FindDescendant("Example")->FindDescendant("Card1")->FindDescendant("Dim");
  Engine::Node* dealt = machine->FindDescendant("Table")->FindDescendant("Card1")->FindDescendant("Dim");
  ASSERT_NE(example, nullptr);
  ASSERT_NE(dealt, nullptr);
  EXPECT_FALSE(example->ActiveSelf());
  EXPECT_TRUE(dealt->ActiveSelf());
  CloseTable();
}

TEST_F(QuarryPokerTest, TheMessageBarShrinksLongInfoTextsAndKeepsAPromptSilentBehindThePayTable) {
  Host().Resolve<IBalanceModel>().SetBalance(100000);
  OpenTable("quarry_poker");
  QuarryVideoPoker& game = machine->Require<QuarryVideoPoker>();
  QvpMessageUI& bar = *machine->GetInChildren<QvpMessageUI>(Engine::Inactive::Include);
  ASSERT_TRUE(StepUntil([&] { return game.CanDeal(); }));
  Engine::Node& text = *bar.infoMsg->GetNode().Parent()->FindDescendant("MessageText");
  // Forty-five characters is the longest text shown at the full scale of 5. One more shrinks it,
  // and an amount of 10, larger than the scale itself, ends at 1 and not below zero. With an
  // amount of 0 the long text keeps its 5.
  bar.infoMsgScale = 5;
  bar.scaleAmount = 10;
  const std::string fortyFive(45, 'x');
  bar.SetInfoMessage(fortyFive);
  EXPECT_FLOAT_EQ(text.LocalScale().x, 5);
  bar.SetInfoMessage(fortyFive + "x");
  EXPECT_FLOAT_EQ(text.LocalScale().x, 1);
  bar.scaleAmount = 0;
  bar.SetInfoMessage(fortyFive + "x");
  EXPECT_FLOAT_EQ(text.LocalScale().x, 5);

  // The pay table is open when a win's double prompt appears: the prompt does not answer until it closes.
  game.ShowPayout();
  bar.ShowWinMessage("Two Pair", "Would you like to double your tokens?", 2000);
  // Long enough for both the popup and the later offer to appear. The button is then checked to be
  // visible, so its not answering is due to the open pay table and not to its being hidden.
  StepSeconds(1.5);
  Engine::Node* yes = bar.doubleIt->FindDescendant("Yes");
  ASSERT_NE(yes, nullptr);
  ASSERT_TRUE(yes->ActiveInHierarchy());
  EXPECT_FALSE(yes->Require<Engine::Button>().IsInteractable());
  game.HidePayout();
  EXPECT_TRUE(yes->Require<Engine::Button>().IsInteractable());
  CloseTable();
}

// The outcome popups come half a second after they are asked for, and the offer of a double a quarter of a
// second later; a two-argument result leaves the mark of a double's result pending before it, and clearing
// the outcomes empties the hand's line.
TEST_F(QuarryPokerTest, TheMessageBarTimesItsPopupsAndKeepsADoublesMark) {
  Host().Resolve<IBalanceModel>().SetBalance(100000);
  OpenTable("quarry_poker");
  QuarryVideoPoker& game = machine->Require<QuarryVideoPoker>();
  QvpMessageUI& bar = *machine->GetInChildren<QvpMessageUI>(Engine::Inactive::Include);
  ASSERT_TRUE(StepUntil([&] { return game.CanDeal(); }));
  bar.ClearMessages();
  bar.ShowWinMessage("Two Pair", "Would you like to double your tokens?", 2000);
  // Just before the half second nothing shows; at 0.55 the popup is there but not the offer, which
  // is due at 0.75 and visible by 0.8.
  StepSeconds(0.45);
  EXPECT_FALSE(bar.youWinPoup->ActiveSelf());
  StepSeconds(0.1);
  EXPECT_TRUE(bar.youWinPoup->ActiveSelf());
  EXPECT_FALSE(bar.doubleIt->ActiveSelf());
  StepSeconds(0.25);
  EXPECT_TRUE(bar.doubleIt->ActiveSelf());
  EXPECT_EQ(bar.handOutCome->text, "Two Pair");
  bar.ClearOutcomeMessages();
  EXPECT_FALSE(bar.youWinPoup->ActiveSelf());
  EXPECT_EQ(bar.handOutCome->text, "");

  // A double lost, and a push asked for before it shows: the lost double asks for no new hand.
  bar.ClearMessages();
  bar.SetInfoMessage("Pick a card.");
  bar.ShowLoseMessage("Queen beats Nine", 2000, true);
  // The push does not cancel the loss still waiting: its popup appears all the same, while the
  // hand's line takes the later text. The info line stays as it was, which shows that the loss was
  // still treated as a double's.
  bar.ShowPushMessage("Push", 1000);
  StepSeconds(1);
  EXPECT_TRUE(bar.youLosePopup->ActiveSelf());
  EXPECT_EQ(bar.infoMsg->text, "Pick a card.");
  EXPECT_EQ(bar.handOutCome->text, "Push");
  CloseTable();
}

TEST_F(QuarryPokerTest, TheTableDealsNothingBehindThePayTableAndTheLedgerEndsEqualToTheScreen) {
  Host().Resolve<IBalanceModel>().SetBalance(100000);
  OpenTable("quarry_poker");
  QuarryVideoPoker& game = machine->Require<QuarryVideoPoker>();
  ASSERT_TRUE(StepUntil([&] { return game.CanDeal(); }));
  game.ShowPayout();
  ASSERT_TRUE(game.IsPayoutShown());
  game.Deal();
  Step();
  EXPECT_TRUE(Ledger().adjustments.empty());
  game.HidePayout();
  ASSERT_TRUE(StepUntil([&] { return game.CanDeal(); }));
  game.Deal();
  // The starting bet comes from the balance, and a hundredth of 100,000 is 1,000. Only this deal
  // is in the ledger, as the one tried behind the pay table took nothing.
  EXPECT_EQ(Amounts("quarryPoker"), (std::vector<std::int64_t>{-1000}));
  // The same Deal call either deals or draws, so the table must be waiting for the draw before the
  // hand is forced and the second call made.
  ASSERT_TRUE(StepUntil([&] { return game.IsWaitingForDraw() && game.CanDeal(); }));
  Shared::Messenger::Broadcast("QVPEvent", "FULL_HOUSE", Shared::MessengerMode::DontRequireListener);
  game.Deal();
  if (Core::kDevelopmentBuild) {
    // Forced hands act in development builds only.
    EXPECT_EQ(game.Poker()->getHand().GetHandResult(), PokerHandResult::FullHouse);
    // Leaving while the cards turn credits the win all the same.
    CloseTable();
    // The full house pays nine times 1,000. The result is known as soon as the draw is made, so
    // closing during the animation still books it, and the balance ends at 108,000.
    EXPECT_EQ(Amounts("quarryPoker"), (std::vector<std::int64_t>{-1000, 9000}));
  } else {
    CloseTable();
  }
  // Holds in either kind of build, including one where the drawn hand is left to chance and its
  // pay cannot be named beforehand.
  EXPECT_EQ(Host().Resolve<IBalanceModel>().Balance(), Ledger().ledger);
}

TEST_F(QuarryPokerTest, TheDiagnosticReportsEvaluateDealAndDoubleWithoutMovingTokens) {
  Host().Resolve<IBalanceModel>().SetBalance(100000);
  QvpPokerTest diagnostics;
  diagnostics.Init(Host().Resolve<IBalanceModel>());
  // Moves on by one character after each match, so the same text is counted at each place where it
  // starts.
  const auto count = [](const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
  };

  const std::string evaluated = diagnostics.TestEvaluateHand();
  EXPECT_EQ(evaluated.rfind("/nTesting Hand:Ten of Hearts,Jack of Hearts,", 0), 0u) << evaluated;
  EXPECT_EQ(count(evaluated, "Testing Hand:"), 12u);
  // The text before the name keeps Flush from matching inside StraightFlush, and the line end
  // keeps a name from matching a longer one that begins with it. These eight, two straights and
  // two losing hands account for all twelve.
  for (const char* result : {"RoyalFlush", "StraightFlush", "FourOfAKind", "FullHouse", "Flush",
                             "ThreeOfAKind", "TwoPair", "JacksOrBetter"})
    EXPECT_EQ(count(evaluated, std::string(". Winning gmaNumber: ") + result + "\n"), 1u) << result;
  // Both straights, the ace-low one too; the pair of threes and the hand without a pair pay nothing.
  EXPECT_EQ(count(evaluated, ". Winning gmaNumber: Straight\n"), 2u);
  EXPECT_EQ(count(evaluated, ". Winning gmaNumber: None\n"), 2u);
  EXPECT_NE(
      evaluated.find("Winning gmaNumber: JacksOrBetter\nHi-Light Card: Jack of Clubs,Jack of Hearts,\n"),
      std::string::npos);

  const std::string dealt = diagnostics.TestGetHandFromDeck();
  EXPECT_EQ(dealt.rfind("/nGot First Hand: ", 0), 0u);
  EXPECT_EQ(count(dealt, "Got First Hand: "), 10u);
  EXPECT_EQ(count(dealt, "Got Second Hand: "), 10u);
  EXPECT_EQ(QvpPokerTest::PrintCards(diagnostics.TestHands()[0]),
            "Ten of Hearts, Jack of Hearts, Queen of Hearts, King of Hearts, Ace of Hearts, ");

  const std::string doubled = diagnostics.TestDoubleGame();
  // The balance printed before and after each of the ten rounds is the same, whatever the pick
  // brought, and the empty ledger and report list confirm that no round was booked.
  EXPECT_EQ(count(doubled, "Before Balance: 100000\nPick HiLo: "), 10u);
  EXPECT_EQ(count(doubled, "\nAfter Balance: 100000\n"), 10u);
  EXPECT_GE(count(doubled, "\nGame Msg before pick: Pick a card."), 10u);
  EXPECT_TRUE(Ledger().adjustments.empty());
  EXPECT_TRUE(Reports().reports.empty());
}

}  // namespace
}  // namespace Games::QuarryPoker
