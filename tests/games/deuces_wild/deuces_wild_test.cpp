/*
 * Checks deuces-wild poker at three levels: the hand evaluator alone, the model with its deck,
 * bets and doubles, and the whole machine stepped frame by frame. Model tests get fixed results by
 * replacing a dealt hand or writing new ranks into cards that the game still holds. Machine tests
 * cannot count on a chosen hand, since a "DWEvent" broadcast forces the draw in a development
 * build alone, so they wait for states and keep exact winnings behind that build flag. Tokens are
 * checked twice over: as the ordered list of ledger amounts, and as the balance those amounts must
 * add up to.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/build.h"
#include "engine/scene/scene.h"
#include "games/deuces_wild/buttons.h"
#include "games/deuces_wild/cards.h"
#include "games/deuces_wild/diagnostics.h"
#include "games/deuces_wild/machine.h"
#include "games/deuces_wild/model.h"
#include "games/deuces_wild/register.h"
#include "games/shared/messenger.h"
#include "support/games/poker_host.h"

namespace Games::DeucesWild {
namespace {

using Qor::Services::NetworkServices::IBalanceModel;

// Each card is a shared object, so a caller that keeps the list sees what a hand later writes into
// its cards, such as the highlight flag.
DWCards Cards(std::initializer_list<std::pair<std::int32_t, char>> cards) {
  DWCards hand;
  for (const auto& [rank, suit] : cards) hand.push_back(std::make_shared<DWCard>(rank, suit));
  return hand;
}

// One hand with its expected result. The flags in lit follow the order in which the cards are
// listed, not their ranks.
struct Evaluation {
  DWCards cards;
  std::int32_t pays;
  std::string message;
  std::vector<bool> lit;
};

TEST(DeucesWildHandTest, EveryTwoIsWild) {
  // A deuce carries rank -1 once dealt, and an ace is 14 even where it plays low. In ace, 3, 4, 5
  // and a wild, the wild fills the place of the two and the straight is five-high.
  constexpr std::int32_t W = -1;
  // Pays is a multiple of the bet, and a hand that pays 0 still has a message and lit cards. A
  // wild with 4, 8, jack and king pairs the king, so positions 0 and 4 light up. With two fives
  // and two kings the wild joins the higher pair, giving kings over fives.
  const std::vector<Evaluation> cases = {
      {Cards({{W, 'h'}, {W, 's'}, {W, 'c'}, {W, 'd'}, {9, 'h'}}), 200, "Four Wild Cards", {1, 1, 1, 1, 0}},
      {Cards({{W, 'h'}, {10, 's'}, {11, 's'}, {12, 's'}, {13, 's'}}),
       25,
       "Wild Royal Flush",
       {1, 1, 1, 1, 1}},
      {Cards({{W, 'h'}, {W, 'd'}, {11, 's'}, {12, 's'}, {13, 's'}}), 25, "Wild Royal Flush", {1, 1, 1, 1, 1}},
      {Cards({{10, 'h'}, {11, 'h'}, {12, 'h'}, {13, 'h'}, {14, 'h'}}), 800, "Royal Flush", {1, 1, 1, 1, 1}},
      {Cards({{W, 'c'}, {9, 'd'}, {10, 'd'}, {11, 'd'}, {12, 'd'}}),
       10,
       "King-high Straight Flush",
       {1, 1, 1, 1, 1}},
      {Cards({{14, 'c'}, {3, 'd'}, {4, 'h'}, {5, 's'}, {W, 'c'}}), 2, "Five-high Straight", {1, 1, 1, 1, 1}},
      {Cards({{14, 'c'}, {3, 'd'}, {4, 'h'}, {W, 's'}, {W, 'c'}}), 2, "Five-high Straight", {1, 1, 1, 1, 1}},
      {Cards({{14, 'c'}, {3, 'd'}, {4, 'h'}, {5, 's'}, {6, 'c'}}), 0, "Ace high", {1, 0, 0, 0, 0}},
      {Cards({{W, 'c'}, {W, 'd'}, {W, 'h'}, {13, 's'}, {5, 'c'}}), 4, "Four Kings", {1, 1, 1, 1, 0}},
      {Cards({{5, 'c'}, {5, 'd'}, {13, 'h'}, {13, 's'}, {W, 'c'}}),
       4,
       "Full House, Kings over Fives",
       {1, 1, 1, 1, 1}},
      {Cards({{5, 'c'}, {5, 'd'}, {5, 'h'}, {13, 's'}, {13, 'c'}}),
       4,
       "Full House, Kings over Fives",
       {1, 1, 1, 1, 1}},
      {Cards({{W, 'c'}, {4, 'd'}, {8, 'h'}, {11, 's'}, {13, 'c'}}), 0, "Pair of Kings", {1, 0, 0, 0, 1}},
      {Cards({{W, 'h'}, {3, 's'}, {3, 'h'}, {3, 'd'}, {3, 'c'}}), 16, "Five Threes", {1, 1, 1, 1, 1}},
      {Cards({{2, 'h'}, {6, 'h'}, {7, 'h'}, {11, 'h'}, {14, 'h'}}), 3, "Ace-high Flush", {1, 1, 1, 1, 1}},
      {Cards({{12, 'c'}, {12, 'h'}, {12, 's'}, {3, 'd'}, {9, 'c'}}), 1, "Three Queens", {1, 1, 1, 0, 0}},
  };
  for (const Evaluation& item : cases) {
    DWHand hand;
    hand.SetCards(item.cards);
    EXPECT_EQ(hand.EvaluateHand(), item.pays) << item.message;
    EXPECT_EQ(hand.WinningMsg(), item.message);
    // Reads the flags through the test's own list, which works because SetCards passes on pointers
    // to the same cards.
    for (std::size_t i = 0; i < 5; ++i)
      EXPECT_EQ(item.cards[i]->isHiLightCard, item.lit[i]) << item.message << i;
  }
}

// Adds the game's types to the shared card-table fixture and builds a bare model for tests that
// need no scene.
class DeucesWildTest : public Testing::CardTableTest {
 protected:
  static void RegisterWithTable(Core::TypeRegistry& registry) {
    Testing::RegisterUpToSlots(registry);
    Register(registry);
  }

  DeucesWildTest() : CardTableTest(&RegisterWithTable) {}

  // The balance has to be set before the model is built, because the opening bet is worked out
  // from it. Setting it makes no ledger entry, so the amounts that a test reads start with the
  // first stake.
  std::unique_ptr<DWPoker> Model(std::int64_t balance) {
    Host().Resolve<IBalanceModel>().SetBalance(balance);
    return std::make_unique<DWPoker>(Host().Resolve<IBalanceModel>(), Host().Signals(), Reports(), Ledger());
  }
};

TEST_F(DeucesWildTest, TheDeckDeals51CardsAnOrderAndDealtDeucesAreHeld) {
  DWDeck deck;
  deck.Shuffle();
  // The set drops duplicates, so a size of 51 after 51 draws proves that no card came twice.
  std::set<std::pair<std::int32_t, char>> seen;
  for (int i = 0; i < 51; ++i) {
    const DWCardRef card = deck.GetNextCard();
    seen.insert({card->mRank, card->mSuit});
    // The deck hands out its twos as rank -1, so a plain 2 must not appear.
    EXPECT_NE(card->mRank, 2);
  }
  EXPECT_EQ(seen.size(), 51u);
  deck.GetNextCard();
  // The 52nd draw is the first of a new order, so the count stands at 1 and not at 52.
  EXPECT_EQ(deck.mCount, 1);
  DWHand hand(deck);
  hand.GetFirstHand();
  // Works in both directions: a wild card starts out held, and every other card starts out free.
  for (const DWCardRef& card : hand.GetCards()) EXPECT_EQ(card->mHold, card->mRank == -1);
}

TEST_F(DeucesWildTest, TheOpeningBetIsTheStepNearestAHundredthOfTheBalance) {
  // A hundredth of 0 is below the lowest step, so the bet is 10. For 50000 it is exactly 500, and
  // 100000000 reaches the top step of 1000000, which is why the increase below is refused.
  EXPECT_EQ(Model(0)->GetBet(), 10);
  EXPECT_EQ(Model(50000)->GetBet(), 500);
  EXPECT_EQ(Model(100000000)->GetBet(), 1000000);
  auto top = Model(100000000);
  EXPECT_FALSE(top->IncreaseBet());
  auto bottom = Model(0);
  EXPECT_FALSE(bottom->DecreaseBet());
  EXPECT_TRUE(Reports().reports.empty());
}

TEST_F(DeucesWildTest, AHandAndThreeDoublesMoveTheirTokensThroughTheBalanceService) {
  // A balance of 5 cannot cover the lowest bet of 10, so the deal returns null and is reported,
  // and nothing is booked.
  auto poker = Model(5);
  EXPECT_EQ(poker->FirstDeal(), nullptr);
  EXPECT_EQ(Reports().reports.back().name, "OutOfTokens");
  EXPECT_EQ(Reports().reports.back().tokens, -1);
  EXPECT_TRUE(Ledger().adjustments.empty());

  poker = Model(100000);
  ASSERT_NE(poker->FirstDeal(), nullptr);
  // Swaps the hand after the stake of 1000 is taken. Three queens pay 1 times the bet, hence the
  // 1000 below.
  poker->getHand().SetCards(Cards({{12, 'c'}, {12, 'h'}, {12, 's'}, {3, 'd'}, {9, 'c'}}));
  poker->getHand().EvaluateHand();
  EXPECT_EQ(poker->CheckWinning(), 1000);
  EXPECT_EQ(Reports().reports.back().name, "RoundFinished");
  DWDoubleGame& doubles = poker->LaunchDouble(1000);
  // Picks a card above the dealer's three times: the third win is the last.
  for (int round = 0; round < 3; ++round) {
    // Card 0 is the dealer's and card 1 the pick. The game compares these same card objects, so
    // the ranks must be written before CheckWinning.
    DWCards dealt = doubles.DealDouble();
    dealt[0]->mRank = 3;
    dealt[1]->mRank = 14;
    const auto result = doubles.CheckWinning(1);
    EXPECT_EQ(result, round < 2 ? DWDoubleGame::DoubleResult::Win : DWDoubleGame::DoubleResult::Final);
    poker->FinishDouble();
    // Continuing stakes the last return again, so it is left out after the final round; otherwise
    // 8000 would be staked once more.
    if (round < 2) poker->continueDouble();
  }
  EXPECT_EQ(doubles.getGameMsg(), "That's your final DOUBLE. Tap DEAL to begin another poker hand.");
  // The first -1000 is the deal and the second the double's stake. Each win returns twice its
  // stake: 1000 gives 2000, 2000 gives 4000 and 4000 gives 8000. CheckWinning on the poker hand
  // adds no entry of its own.
  EXPECT_EQ(Amounts("deucesWild"), (std::vector<std::int64_t>{-1000, -1000, 2000, -2000, 4000, -4000, 8000}));
  // The deck's cards keep their ranks for the next shuffle.
  for (const DWCardRef& card : poker->getDeck().mDeck) card->mRank = std::max(card->mRank, -1);
}

TEST_F(DeucesWildTest, TheDiagnosticReportsEvaluateTheFixedHandsAndPlayStakedDoubles) {
  Host().Resolve<IBalanceModel>().SetBalance(100000);
  DWPokerTest diagnostics(*table);
  const auto count = [](const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
  };

  const std::string evaluated = diagnostics.TestEvaluateHand();
  EXPECT_EQ(
      evaluated.rfind("/nTesting Hand:h_Ten,h_Jack,h_Queen,h_King,h_Ace,\nHand Result: Royal Flush. ", 0), 0u)
      << evaluated;
  // The hands per multiplier in the table below add up to the same twelve: 1 + 1 + 2 + 1 + 2 + 1 +
  // 4.
  EXPECT_EQ(count(evaluated, "Testing Hand:"), 12u);
  // Royal flush, straight flush, four and full house, flush, both straights and three of a kind pay; the
  // twos are natural, so the four eights' kicker is no fifth eight.
  for (const auto& [multiplier, hands] : std::vector<std::pair<std::string, std::size_t>>{
           {"800", 1}, {"10", 1}, {"4", 2}, {"3", 1}, {"2", 2}, {"1", 1}, {"0", 4}})
    EXPECT_EQ(count(evaluated, ". Winning gmaNumber: " + multiplier + "\n"), hands) << multiplier;
  EXPECT_NE(
      evaluated.find("Four Eights. Winning gmaNumber: 4\nHi-Light Card: c_Eight,d_Eight,h_Eight,s_Eight,\n"),
      std::string::npos)
      << evaluated;

  const std::string dealt = diagnostics.TestGetHandFromDeck();
  EXPECT_EQ(count(dealt, "Got First Hand: "), 10u);
  EXPECT_EQ(count(dealt, "Got Second Hand: "), 10u);
  // Dealing hands straight from the deck costs nothing; the doubles that follow are the first to
  // move tokens.
  EXPECT_TRUE(Ledger().adjustments.empty());

  const std::string doubled = diagnostics.TestDoubleGame();
  EXPECT_EQ(count(doubled, "Before Balance: "), 10u);
  // At least ten and not exactly ten, since a won double can go on to another pick.
  EXPECT_GE(count(doubled, "\nGame Msg before pick: Pick a card. Beat the "), 10u);
  // Each double stakes 60 and every pick's return comes back, through the balance service.
  const std::vector<std::int64_t> amounts = Amounts("deucesWild");
  ASSERT_FALSE(amounts.empty());
  // Equal sizes show that every adjustment was booked under the game's own name.
  EXPECT_EQ(amounts.size(), Ledger().adjustments.size());
  EXPECT_EQ(count(doubled, "Before Balance: "),
            static_cast<std::size_t>(std::count(amounts.begin(), amounts.end(), -60)));
  EXPECT_EQ(Host().Resolve<IBalanceModel>().Balance(), 100000 + Ledger().Total());
  EXPECT_NE(doubled.find("\nAfter Balance: " + std::to_string(100000 + Ledger().Total()) + "\n"),
            std::string::npos);
}

TEST_F(DeucesWildTest, APushReturnsTheStakeAndALossNothing) {
  auto poker = Model(100000);
  DWDoubleGame& doubles = poker->LaunchDouble(500);
  DWCards dealt = doubles.DealDouble();
  // Doubles are dealt without deuces, so the lowest dealer's card is a 3 and one rank below it is
  // still a real rank.
  for (const DWCardRef& card : dealt) EXPECT_GT(card->mRank, 2);
  const std::int32_t dealer = dealt[0]->mRank;
  dealt[2]->mRank = dealer;
  EXPECT_EQ(doubles.CheckWinning(2), DWDoubleGame::DoubleResult::Push);
  EXPECT_EQ(doubles.getWinningNum(), 500);
  dealt[3]->mRank = dealer - 1;
  // The same deal is judged a second time with another pick, and the new result replaces the 500
  // left by the push.
  EXPECT_EQ(doubles.CheckWinning(3), DWDoubleGame::DoubleResult::Lose);
  EXPECT_EQ(doubles.getWinningNum(), 0);
}

TEST_F(DeucesWildTest, ABroadcastThatNeedsAListenerAndFindsNoneIsAnError) {
  Shared::Messenger::Broadcast("ToggleCheat", Shared::MessengerMode::DontRequireListener);
  EXPECT_TRUE(errors.empty());
  // Without a mode the broadcast requires a listener, unlike the one above, which may go unheard.
  Shared::Messenger::Broadcast("NobodyHears");
  EXPECT_TRUE(TakeError("\"NobodyHears\" but no listener found"));
  std::vector<std::string> heard;
  Core::Object listener;
  Shared::Messenger::AddListener("DWEvent",
                                 {&listener, [&](const std::string& name) { heard.push_back(name); }});
  Shared::Messenger::Broadcast("DWEvent", "FLUSH");
  EXPECT_EQ(heard, (std::vector<std::string>{"FLUSH"}));
}

TEST_F(DeucesWildTest, DealSaysItWasPressedAndACardButtonThatNamesItselfHoldsItsCard) {
  Host().Resolve<IBalanceModel>().SetBalance(100000);
  OpenTable("deuces_wild");
  DeucesWild& game = machine->Require<DeucesWild>();
  ASSERT_TRUE(StepUntil([&] { return game.CanDeal(); }));
  DWButton& deal = machine->FindDescendant("DealBtn")->Require<DWButton>();
  Core::Object listener;
  int pressed = 0;
  deal.ButtonPressedEvent.Add(&listener, [&](Engine::Component&) { ++pressed; });
  deal.OnPress();
  EXPECT_EQ(pressed, 1);
  // The press has also dealt, so this waits until the first hand lies open and its cards can be
  // held.
  ASSERT_TRUE(StepUntil([&] { return game.IsWaitingForDraw() && game.CanDeal(); }));
  // A touch area named after the card sends that name to the machine.
  DwQORPokerButton& touch = machine->FindDescendant("Card2")->Add<DwQORPokerButton>();
  touch.targetObject = Core::Ref<Engine::Node>(machine.Get());
  touch.messageName = "ToggleCardHold";
  touch.sendWithReference = true;
  // The card may be a deuce and so be held already. The test therefore looks for a change, not for
  // a held card. Card names count from 1, so "Card2" is at index 1.
  const bool heldBefore = game.Poker()->getHand().GetCards()[1]->mHold;
  touch.OnPress();
  EXPECT_NE(game.Poker()->getHand().GetCards()[1]->mHold, heldBefore);
  CloseTable();
}

TEST_F(DeucesWildTest, ClosingThePayTableWhileASecondDoubleIsLaidOutLeavesDealDark) {
  Host().Resolve<IBalanceModel>().SetBalance(100000);
  OpenTable("deuces_wild");
  DeucesWild& game = machine->Require<DeucesWild>();
  // Inactive nodes are searched too, because neither the bar nor the double's layout need be
  // showing yet.
  DwPokerMessageUI& bar = *machine->GetInChildren<DwPokerMessageUI>(Engine::Inactive::Include);
  DwPokerDoubleGameUI& layout = *machine->GetInChildren<DwPokerDoubleGameUI>(Engine::Inactive::Include);
  const auto offered = [&] { return bar.doubleIt && bar.doubleIt->ActiveSelf(); };
  // Hands are played until one wins: a development build forces the first, the game as played deals its own.
  bool won = false;
  // The cap also keeps the tokens from running out: the bet opens at 1000, so even 60 lost hands
  // cost 60000 of the 100000.
  for (int hand = 0; hand < 60 && !won; ++hand) {
    ASSERT_TRUE(StepUntil([&] { return game.CanDeal(); }));
    game.Deal();
    ASSERT_TRUE(StepUntil([&] { return game.IsWaitingForDraw() && game.CanDeal(); }));
    // Must come while the hand waits for its draw, because the next Deal is what uses it.
    Shared::Messenger::Broadcast("DWEvent", "THREE_OF_A_KIND");
    game.Deal();
    ASSERT_TRUE(StepUntil([&] { return game.CanDeal() && !game.IsWaitingForDraw(); }));
    won = game.Poker()->getHand().WinningNum() > 0;
  }
  ASSERT_TRUE(won);
  ASSERT_TRUE(StepUntil(offered));
  bar.DoubleIt();
  ASSERT_TRUE(StepUntil([&] { return layout.cards.size() > 1 && layout.cards[1]->interactable; }));
  // The pick beats the dealer's card, and the double is offered again.
  layout.cards[0]->card->mRank = 3;
  layout.cards[1]->card->mRank = 14;
  // While a double is laid out, the call that holds a card in poker picks that card instead.
  game.ToggleCardHold("Card2");
  ASSERT_TRUE(StepUntil(offered));
  bar.DoubleIt();
  // A single frame leaves the second double still being laid out, the moment at which closing the
  // pay table must not light Deal again.
  Step();
  game.togglePayout();
  game.togglePayout();
  EXPECT_FALSE(game.CanDeal());
  CloseTable();
}

TEST_F(DeucesWildTest, WithThePayTableShownDealTakesNoWager) {
  Host().Resolve<IBalanceModel>().SetBalance(100000);
  OpenTable("deuces_wild");
  DeucesWild& game = machine->Require<DeucesWild>();
  ASSERT_TRUE(StepUntil([&] { return game.CanDeal(); }));
  game.togglePayout();
  ASSERT_TRUE(game.IsPayoutShown());
  game.Deal();
  Step();
  // A refused Deal leaves no trace at all: no stake and no report, not even one for being out of
  // tokens.
  EXPECT_TRUE(Ledger().adjustments.empty());
  EXPECT_TRUE(Reports().reports.empty());
  game.togglePayout();
  ASSERT_TRUE(StepUntil([&] { return game.CanDeal(); }));
  game.Deal();
  // Read without a step in between, so the stake has to be booked within Deal itself.
  EXPECT_EQ(Amounts("deucesWild"), (std::vector<std::int64_t>{-1000}));
  ASSERT_TRUE(StepUntil([&] { return game.IsWaitingForDraw() && game.CanDeal(); }));
  // A pay-table row chosen while the hand waits forces the draw in a development build.
  Shared::Messenger::Broadcast("DWEvent", "FIVE_OF_A_KIND");
  game.Deal();
  ASSERT_TRUE(StepUntil([&] { return game.CanDeal(); }));
  if (Core::kDevelopmentBuild) {
    EXPECT_EQ(game.Poker()->getHand().WinningMsg(), "Five Threes");
    // Five of a kind pays 16 times the bet of 1000.
    EXPECT_EQ(Amounts("deucesWild"), (std::vector<std::int64_t>{-1000, 16000}));
  }
  EXPECT_EQ(Host().Resolve<IBalanceModel>().Balance(), 100000 + Ledger().Total());
  EXPECT_EQ(Host().Resolve<IBalanceModel>().Balance(), Ledger().ledger);
}

TEST_F(DeucesWildTest, LeavingWhileTheDrawnCardsTurnStillPaysTheWin) {
  Host().Resolve<IBalanceModel>().SetBalance(100000);
  OpenTable("deuces_wild");
  DeucesWild& game = machine->Require<DeucesWild>();
  ASSERT_TRUE(StepUntil([&] { return game.CanDeal(); }));
  game.Deal();
  ASSERT_TRUE(StepUntil([&] { return game.IsWaitingForDraw() && game.CanDeal(); }));
  Shared::Messenger::Broadcast("DWEvent", "THREE_OF_A_KIND");
  game.Deal();
  // No frame runs between the draw and the closing, so the win cannot depend on the cards' turning
  // animation reaching its end.
  CloseTable();
  if (Core::kDevelopmentBuild) {
    // Three of a kind returns 1 times the bet. In other builds the draw is random, and only the
    // agreement of balance and ledger can be checked.
    EXPECT_EQ(Amounts("deucesWild"), (std::vector<std::int64_t>{-1000, 1000}));
  }
  EXPECT_EQ(Host().Resolve<IBalanceModel>().Balance(), Ledger().ledger);
}

TEST_F(DeucesWildTest, AWindowWithNoSizeLeavesTheTableAsItWas) {
  Host().Resolve<IBalanceModel>().SetBalance(100000);
  OpenTable("deuces_wild");
  Step();
  DWCamera& camera = machine->Require<DWCamera>();
  // Taken after a frame with a real view size, so there is a valid scale for the empty view to
  // leave alone.
  const float scale = camera.scale;
  EXPECT_GT(scale, 0);
  Engine::Scene::Current().SetViewSize({0, 0});
  Step();
  EXPECT_EQ(camera.scale, scale);
  // A scale worked out from a size of zero could turn infinite or undefined and spread to the
  // table's node, so the node is checked as well as the camera.
  EXPECT_TRUE(std::isfinite(machine->FindDescendant("Table")->LocalScale().x));
}

}  // namespace
}  // namespace Games::DeucesWild
