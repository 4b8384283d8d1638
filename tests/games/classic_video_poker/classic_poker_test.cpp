#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/content/template.h"
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "games/classic_video_poker/cheats.h"
#include "games/classic_video_poker/classic_poker.h"
#include "games/classic_video_poker/register.h"
#include "games/classic_video_poker/states.h"
#include "games/classic_video_poker/views.h"
#include "games/shared/secure_random.h"
#include "support/games/poker_host.h"

namespace Games::ClassicVideoPoker {
namespace {

void RegisterWithTable(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  Register(registry);
}

TEST(ClassicCheatsTest, ASelectedCheatPreparesItsHandOnceAndKeepsTheHandOnShow) {
  using Shared::Cards::CardRank;
  Cheats cheats;
  EXPECT_FALSE(Cheats::AllowCheats());
  const std::vector<Shared::Cards::CardRef> shown =
      Shared::Cards::HandOf({{CardRank::Two, Shared::Cards::CardSuit::Clubs}});
  EXPECT_TRUE(cheats.GetCheatCards(shown).empty());

  cheats.selectedCheat = "FULL_HOUSE";
  cheats.showCheatHandMenu = true;
  const std::vector<Shared::Cards::CardRef> forced = cheats.GetCheatCards(shown);
  ASSERT_EQ(forced.size(), 5u);
  EXPECT_EQ(forced[0]->Rank, CardRank::Nine);
  EXPECT_EQ(forced[4]->Rank, CardRank::Ace);
  EXPECT_EQ(cheats.playerHand, shown);
  EXPECT_TRUE(cheats.selectedCheat.empty());
  EXPECT_FALSE(cheats.showCheatHandMenu);
  EXPECT_TRUE(cheats.GetCheatCards(shown).empty());

  // The custom hand needs all five of its cards; a name that is no cheat prepares nothing.
  using C = Shared::Cards::Cards;
  cheats.cheatHand = {C::AceOfSpades, C::AceOfHearts, C::KingOfClubs, C::KingOfDiamonds};
  cheats.selectedCheat = "CUSTOM_DEBUG_HAND";
  EXPECT_TRUE(cheats.GetCheatCards(shown).empty());
  cheats.cheatHand.push_back(C::TwoOfClubs);
  cheats.selectedCheat = "CUSTOM_DEBUG_HAND";
  const std::vector<Shared::Cards::CardRef> custom = cheats.GetCheatCards(shown);
  ASSERT_EQ(custom.size(), 5u);
  EXPECT_EQ(custom[3]->Suit, Shared::Cards::CardSuit::Diamonds);
  EXPECT_EQ(custom[3]->Rank, CardRank::King);
  cheats.selectedCheat = "FIVE_OF_A_KIND";
  EXPECT_TRUE(cheats.GetCheatCards(shown).empty());
}

class ClassicPokerTest : public Testing::CardTableTest {
 protected:
  ClassicPokerTest() : CardTableTest(&RegisterWithTable) {
    Host().Resolve<Qor::Services::NetworkServices::IBalanceModel>().SetBalance(10000);
    Open();
  }

  void Open() {
    OpenTable("classic_video_poker");
    EXPECT_TRUE(StepUntilPoker(State::BetPhase));
  }

  void Close() { CloseTable(); }

  ClassicPoker& Table() const { return machine->Require<ClassicPoker>(); }
  Testing::BookingBalanceService& Ledger() const {
    return static_cast<Testing::BookingBalanceService&>(
        table->Resolve<Qor::Services::NetworkServices::IBalanceService>());
  }
  Testing::PokerAnalytics& Reports() const {
    return static_cast<Testing::PokerAnalytics&>(
        table->Resolve<Qor::Modules::Games::IGameAnalyticsService>());
  }
  const std::string& Poker() const { return CardsStatesController::CurrentState(); }

  bool StepUntilPoker(const std::string& state, double seconds = 30) {
    return StepUntil([&] { return Poker() == state; }, seconds);
  }

  // Deals, holds nothing and draws the hand that the cheat stands for.
  void PlayHand(const std::string& cheat) {
    Table().OnToggleCheat();
    Table().Cheat(cheat);
    Table().OnToggleCheat();
    Table().Deal();
    ASSERT_TRUE(StepUntilPoker(State::HoldPhase));
    Table().OnToggleCheat();
    Table().Cheat(cheat);
    Table().Deal();
    ASSERT_TRUE(StepUntil([&] { return Poker() == State::BetPhase || Poker() == State::DONPopup; }));
    Table().OnToggleCheat();
  }

  std::vector<std::int64_t> Amounts() const { return CardTableTest::Amounts("videoPoker"); }
};

TEST_F(ClassicPokerTest, StartsAtTheBetNearestToAShareOfTheBalance) {
  // 10,000 tokens aim at 375, which is nearer 500 than 100.
  EXPECT_EQ(Table().GetBet(), 500);
  EXPECT_TRUE(Table().DecreaseBet());
  EXPECT_EQ(Table().GetBet(), 100);
  ASSERT_EQ(Reports().reports.size(), 1u);
  EXPECT_EQ(Reports().reports[0].name, "BetChange");
}

TEST_F(ClassicPokerTest, TheCardsDrawTheTablesCardArtOnlyWhileTheTableIsOpen) {
  Engine::Image& face = machine->FindDescendant("Card1")->Require<Engine::Image>();
  ASSERT_NE(face.Shown(), nullptr);
  EXPECT_EQ(face.Shown()->AssetName(), "card_face");
  const Core::Own<Engine::SpriteAtlas> placeholder = face.atlas;
  Close();
  // The placeholder set holds no pictures of its own.
  EXPECT_EQ(placeholder->Find("face"), nullptr);
  Open();
}

TEST_F(ClassicPokerTest, EachHandPaysItsMultipleOfTheBet) {
  struct Case {
    std::string cheat;
    std::int64_t pays;
    std::string hand;
  };
  const std::vector<Case> cases = {{"TWO_PAIR", 1000, "TwoPair"},
                                   {"JACKS_OR_BETTER", 500, "JacksOrBetter"},
                                   {"ROYAL_FLUSH", 250000, "RoyalFlush"},
                                   {"FULL_HOUSE", 4500, "FullHouse"}};
  for (const Case& item : cases) {
    Ledger().adjustments.clear();
    PlayHand(item.cheat);
    EXPECT_EQ(Amounts(), (std::vector<std::int64_t>{-500, item.pays})) << item.cheat;
    EXPECT_EQ(Reports().reports.back().hand, item.hand);
    EXPECT_EQ(Reports().reports.back().tokens, item.pays);
    ASSERT_TRUE(StepUntilPoker(State::DONPopup));
    Table().DONNoThanks();
    ASSERT_EQ(Poker(), State::BetPhase);
  }
}

TEST_F(ClassicPokerTest, TheOfferGlidesInAlongItsPathAndRestsOnItsFirstPoint) {
  PlayHand("JACKS_OR_BETTER");
  ASSERT_TRUE(StepUntilPoker(State::DONPopup));
  Engine::Node& frame = *machine->FindDescendant("Double")->FindDescendant("Frame");
  const Engine::Vec3 rest = frame.Require<DONPopup>().position.front();
  float farthest = 0;
  for (int frames = 0; frames < 30; ++frames) {
    Step();
    farthest = std::max(farthest, glm::distance(frame.LocalPosition(), rest));
  }
  EXPECT_GT(farthest, 10.f);
  // Taken away halfway through its entrance, it is back on its first point and moves no more.
  Table().DONNoThanks();
  EXPECT_LT(glm::distance(frame.LocalPosition(), rest), 0.01f);
  Step(30);
  EXPECT_LT(glm::distance(frame.LocalPosition(), rest), 0.01f);
}

// Where a label's text is drawn, in the world.
Engine::Rect DrawnText(const Engine::Label& label) {
  const Engine::Rect local = label.Arranged().Bounds();
  const Engine::Node& node = label.GetNode();
  return Engine::Rect::FromCorners(Engine::Vec2(node.LocalToWorld(Engine::Vec3(local.Min(), 0))),
                                   Engine::Vec2(node.LocalToWorld(Engine::Vec3(local.Max(), 0))));
}

// The hand's name stays on the result line when the double is refused, and the prompt to play again comes
// back beside it, not over it; the longest name is the royal flush's.
TEST_F(ClassicPokerTest, ThePromptToPlayAgainStandsClearOfTheRefusedHandsName) {
  PlayHand("ROYAL_FLUSH");
  ASSERT_TRUE(StepUntilPoker(State::DONPopup));
  Table().DONNoThanks();
  Step();
  const Engine::Label& result = machine->FindDescendant("Result")->Require<Engine::Label>();
  const Engine::Node& again = *machine->FindDescendant("Prompts")->FindDescendant("Again");
  ASSERT_EQ(result.text, "ROYAL STRAIGHT FLUSH");
  ASSERT_TRUE(again.ActiveInHierarchy());
  EXPECT_FALSE(DrawnText(result).Overlaps(DrawnText(again.Require<Engine::Label>())));
}

// The offer opens while the hand's tokens fly from the win box to the balance, and stands in front of them:
// it sorts above a game's win flight, which sorts under a title's own pop-ups.
TEST_F(ClassicPokerTest, TheOfferToDoubleStandsInFrontOfTheFlyingWin) {
  const Engine::Node& offer = *machine->FindDescendant("Double");
  const auto* canvas = offer.Get<Engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingLayer, Engine::SortLayer::UI);
  EXPECT_GE(canvas->sortingOrder, 485);
}

// A lost double leaves the result line empty and the win at 0, and shades the card that lost; a won or pushed
// one leaves the card bright.
TEST_F(ClassicPokerTest, ALostDoubleShadesTheCardThatLost) {
  std::mt19937 bytes(11);
  Shared::SecureRandom::SetByteSource([&bytes] { return static_cast<std::uint8_t>(bytes()); });
  const Engine::Label& result = machine->FindDescendant("Result")->Require<Engine::Label>();
  const Engine::Node& picked = *machine->FindDescendant("Card2");
  const Engine::Node& shade = *picked.FindDescendant("Shade");
  bool lost = false;
  bool kept = false;
  for (int hand = 0; hand < 20 && !(lost && kept); ++hand) {
    PlayHand("JACKS_OR_BETTER");
    ASSERT_TRUE(StepUntilPoker(State::DONPopup));
    Table().YesDON();
    ASSERT_TRUE(StepUntilPoker(State::DONSelect));
    Table().ToggleCardHold(2);
    ASSERT_TRUE(StepUntil([&] { return Poker() != State::DONResults; }));
    const std::int32_t dealer = machine->FindDescendant("Card1")->Require<CardView>().CardValue();
    const std::int32_t mine = picked.Require<CardView>().CardValue();
    if (mine < dealer) {
      lost = true;
      EXPECT_TRUE(shade.ActiveSelf());
      EXPECT_EQ(result.text, "");
      EXPECT_EQ(machine->FindDescendant("WinBox")->FindDescendant("Value")->Require<Engine::Label>().text,
                "0");
    } else {
      kept = true;
      EXPECT_FALSE(shade.ActiveSelf()) << mine << " against " << dealer;
    }
    if (Poker() == State::DONPopup) Table().DONNoThanks();
    ASSERT_EQ(Poker(), State::BetPhase);
  }
  Shared::SecureRandom::SetByteSource({});
  EXPECT_TRUE(lost && kept);
}

TEST_F(ClassicPokerTest, AWinDoubledThreeTimesEndsTheOffers) {
  PlayHand("JACKS_OR_BETTER");
  ASSERT_TRUE(StepUntilPoker(State::DONPopup));
  std::int32_t doubles = 0;
  // Picks until three doubles are won in a row or one is lost; every stake goes out before its return.
  while (Poker() == State::DONPopup && doubles < 3) {
    Table().YesDON();
    ASSERT_TRUE(StepUntilPoker(State::DONSelect));
    Table().ToggleCardHold(2 + doubles);
    ASSERT_EQ(Poker(), State::DONResults);
    ASSERT_TRUE(StepUntil([&] { return Poker() != State::DONResults; }));
    ++doubles;
  }
  const std::vector<std::int64_t> amounts = Amounts();
  std::int64_t stake = 500;
  for (std::size_t i = 2; i + 1 < amounts.size(); i += 2) {
    EXPECT_EQ(amounts[i], -stake);
    if (amounts[i + 1] == 2 * stake)
      stake *= 2;
    else
      EXPECT_EQ(amounts[i + 1], stake);  // a push returns the stake
  }
  if (Poker() == State::DONPopup) ADD_FAILURE() << "a fourth offer";
  EXPECT_EQ(Reports().reports.back().name, "Doubled");
}

TEST_F(ClassicPokerTest, APauseDuringTheDoublesDealTakesTheStakeOnce) {
  PlayHand("JACKS_OR_BETTER");
  ASSERT_TRUE(StepUntilPoker(State::DONPopup));
  Table().YesDON();
  ASSERT_EQ(Poker(), State::DONDeal);
  // A popup of the app opens and closes before the dealer's card is shown, so the deal is announced again.
  SetPopupOpen(true);
  SetPopupOpen(false);
  EXPECT_EQ(Poker(), State::DONDeal);
  ASSERT_TRUE(StepUntilPoker(State::DONSelect));
  EXPECT_EQ(Amounts(), (std::vector<std::int64_t>{-500, 500, -500}));
}

TEST_F(ClassicPokerTest, RequestsDuringAPauseWaitAndTheLastOneWins) {
  SetPopupOpen(true);
  EXPECT_EQ(Poker(), State::Pause);
  RequestState(State::HoldPhase);
  RequestState(State::DONPopup);
  EXPECT_EQ(Poker(), State::Pause);
  SetPopupOpen(false);
  EXPECT_EQ(Poker(), State::DONPopup);
  RequestState(State::BetPhase);
}

TEST_F(ClassicPokerTest, APopupThatStoodBeforeTheTableOpenedClosesOverItsBetsAndTheNextPauseEnds) {
  // The popup's close ends a pause that the table never saw begin.
  RequestState(State::PauseOut);
  ASSERT_EQ(Poker(), State::BetPhase);
  SetPopupOpen(true);
  ASSERT_EQ(Poker(), State::Pause);
  SetPopupOpen(false);
  EXPECT_EQ(Poker(), State::BetPhase);
  Table().Deal();
  EXPECT_TRUE(StepUntilPoker(State::HoldPhase));
}

TEST_F(ClassicPokerTest, DealingWithoutTheBetOnlyReportsRunningOut) {
  Host().Resolve<Qor::Services::NetworkServices::IBalanceModel>().SetBalance(5);
  Table().Deal();
  Step();
  EXPECT_EQ(Poker(), State::BetPhase);
  EXPECT_TRUE(Ledger().adjustments.empty());
  EXPECT_EQ(Reports().reports.back().name, "OutOfTokens");
  EXPECT_EQ(Reports().reports.back().bet, 500);
}

TEST_F(ClassicPokerTest, ANewTableForgetsAPauseThatTheLastOneLeftOpen) {
  SetPopupOpen(true);
  RequestState(State::DONPopup);
  Close();
  SetPopupOpen(false);
  // The pause of the last table is no longer there to resume: the new one reaches its bets by itself.
  Open();
}

}  // namespace
}  // namespace Games::ClassicVideoPoker
