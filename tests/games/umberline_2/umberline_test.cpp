#include "core/runtime.h"
#include "engine/render/label.h"
#include "games/shared/vector_paylines/vector_paylines.h"
#include "games/umberline_2/camera.h"
#include "games/umberline_2/jackpot.h"
#include "games/umberline_2/reels.h"
#include "games/umberline_2/register.h"
#include "games/umberline_2/ticker.h"
#include "games/umberline_2/toaster.h"
#include "slots/bets/bet_model.h"
#include "slots/paytable/presenters.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::Umberline {
namespace {

void RegisterWithUmberline(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  Umberline::Register(registry);
}

class UmberlineTest : public Testing::MachineTest {
 protected:
  UmberlineTest() : MachineTest(&RegisterWithUmberline) {
    Open("umberline");
    StepUntilIdle();
  }

  JackpotController& Jackpot() const {
    return Machine().Find("Stage/FixedJackpot")->Require<JackpotController>();
  }
  std::string Text(const std::string& path) const {
    return Machine().Find(path)->Require<Engine::Label>().text;
  }
  void SetCoinValue(std::int32_t value) {
    Get<IBetModel>().SetCurrentCoinValue(value);
    Step();
  }
};

// The jackpot shows the seven's pay times the bet's coins, and below the jackpot's bet always the amount at
// that bet; the popup opens once on the way down and closes on the way up.
TEST_F(UmberlineTest, TheFixedJackpotFollowsTheBet) {
  SetCoinValue(4000);
  EXPECT_EQ(Text("Stage/FixedJackpot/Header"), "ELIGIBLE FOR THE JACKPOT");
  EXPECT_EQ(Jackpot().jackpotAmount, 2500 * 4000);
  EXPECT_EQ(Text("Stage/FixedJackpot/Amount"), "10,000,000");
  SetCoinValue(1000);
  EXPECT_EQ(Text("Stage/FixedJackpot/Header"), "BET 100,000 FOR JACKPOT");
  EXPECT_EQ(Text("Stage/FixedJackpot/Amount"), "5,000,000") << "the amount at the jackpot's bet";
  EXPECT_TRUE(Machine().Find("Stage/FixedJackpot/Popup")->ActiveSelf());
  EXPECT_EQ(Jackpot().isPopUpToEnable, IsPopUpToEnable::No);
  SetCoinValue(2000);
  EXPECT_EQ(Jackpot().isJackpotEligible, IsJackpotEligible::Yes);
  EXPECT_FALSE(Machine().Find("Stage/FixedJackpot/Popup")->ActiveSelf());
  EXPECT_EQ(Text("Stage/FixedJackpot/Amount"), "5,000,000");
  SetCoinValue(200);
  EXPECT_EQ(Text("Stage/FixedJackpot/Amount"), "5,000,000") << "also after an eligible bet in between";
}

// A forced jackpot at the jackpot's bet takes the camera to the jackpot and back, and the balance is the
// ledger's; below it the same line is paid without the celebration.
TEST_F(UmberlineTest, AJackpotIsCelebratedOnlyAtTheJackpotsBet) {
  SetCoinValue(2000);
  backend.ForceOutcome("fixedJackpot");
  Spin();
  ASSERT_TRUE(StepUntilState("WIN_INTRO"));
  EXPECT_EQ(Machine().Require<PayTableHandler>().camStates, CameraStates::Jackpot);
  EXPECT_EQ(Jackpot().hasJackpot, HasJackpot::Yes);
  ASSERT_TRUE(StepUntilIdle());
  StepSeconds(6);
  EXPECT_EQ(Machine().Require<PayTableHandler>().camStates, CameraStates::Default);
  EXPECT_TRUE(Machine().Find("Keypad")->ActiveSelf());
  EXPECT_EQ(Balance(), LedgerBalance());

  SetCoinValue(200);
  backend.ForceOutcome("fixedJackpot");
  Spin();
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Jackpot().hasJackpot, HasJackpot::No);
  EXPECT_EQ(Machine().Require<PayTableHandler>().camStates, CameraStates::Default);
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A progressive jackpot of the player's rises the camera to the jackpot two seconds into its celebration and
// brings the reels and the keypad back twelve seconds later; the next spin ends the won state.
TEST_F(UmberlineTest, AProgressiveJackpotShowsTheJackpotsFraming) {
  SetCoinValue(2000);
  PayTableHandler& handler = Machine().Require<PayTableHandler>();
  ULJackpotTickerView& ticker = Machine().Find("Stage/Progressive")->Require<ULJackpotTickerView>();
  ticker.PublishWinAmount(6000000);
  ticker.StartJackpotCelebration();
  ASSERT_TRUE(ticker.IsJackpotWon());
  StepSeconds(1.8);
  EXPECT_EQ(handler.camStates, CameraStates::Default);
  StepSeconds(0.4);
  EXPECT_EQ(handler.camStates, CameraStates::Jackpot);
  EXPECT_FALSE(Machine().Find("Keypad")->ActiveSelf());
  EXPECT_EQ(Text("JackpotBoard/Progressive"), "You won 6,000,000 Tokens!");
  StepSeconds(12);
  EXPECT_EQ(handler.camStates, CameraStates::Default);
  StepSeconds(0.6);
  EXPECT_TRUE(Machine().Find("Keypad")->ActiveSelf());
  Spin();
  ASSERT_TRUE(StepUntilState("SPINNING"));
  EXPECT_FALSE(ticker.IsJackpotWon()) << "the reset task ends the won state";
  EXPECT_FALSE(ticker.IsToggling());
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// The progressive ticker's own bet rule: eligible from 100,000 on, with its ineligibility text green, else
// red; a bet change that stays eligible leaves a local win's display alone, one below the floor ends it.
TEST_F(UmberlineTest, TheProgressiveTickersBetRuleAndHeader) {
  ULJackpotTickerView& ticker = Machine().Find("Stage/Progressive")->Require<ULJackpotTickerView>();
  const Engine::Label& notEligible =
      Machine().Find("Stage/Progressive/Meter/NotEligible/Text")->Require<Engine::Label>();
  SetCoinValue(1000);
  EXPECT_EQ(notEligible.color, JackpotController::kRed);
  SetCoinValue(2000);
  EXPECT_EQ(notEligible.color, JackpotController::kGreen);

  ticker.PublishWinAmount(6000000);
  ticker.StartJackpotCelebration();
  ticker.ReturnToIdle();
  const std::string before = Text("Stage/Progressive/Header");
  StepSeconds(1.7);
  EXPECT_EQ(Text("Stage/Progressive/Header"), before) << "the header holds each text 1.9 seconds";
  StepSeconds(0.3);
  EXPECT_EQ(Text("Stage/Progressive/Header"), "You Won!");
  StepSeconds(1.9);
  EXPECT_EQ(Text("Stage/Progressive/Header"), "6,000,000");
  SetCoinValue(4000);
  EXPECT_TRUE(ticker.IsJackpotWon()) << "an eligible bet keeps the win on show";
  EXPECT_TRUE(ticker.IsToggling());
  SetCoinValue(1000);
  EXPECT_FALSE(ticker.IsJackpotWon());
  EXPECT_FALSE(ticker.IsToggling());
}

// The pay board's button goes up and back; pressed during the jackpot's framing it does nothing, and the
// keypad returns a second after the camera.
TEST_F(UmberlineTest, ThePaysButtonMovesTheCameraAndBack) {
  PayTableHandler& handler = Machine().Require<PayTableHandler>();
  handler.OnClickPayTableButton();
  EXPECT_EQ(handler.camStates, CameraStates::PayTable);
  EXPECT_FALSE(Machine().Find("Keypad")->ActiveSelf());
  EXPECT_NE(Text("PayBoard/PagePays/Card0/Row0/Pay"), "");
  handler.OnClickPayTableButton();
  EXPECT_EQ(handler.camStates, CameraStates::Default);
  StepSeconds(0.5);
  EXPECT_FALSE(Machine().Find("Keypad")->ActiveSelf());
  StepSeconds(0.7);
  EXPECT_TRUE(Machine().Find("Keypad")->ActiveSelf());
  handler.EnableJackpotCamAnimation();
  handler.OnClickPayTableButton();
  EXPECT_EQ(handler.camStates, CameraStates::Jackpot);
}

// The keypad's PAYS is the one way to the pays: it raises the camera to the board, which shows every pay the
// machine has, and BACK TO THE REELS brings the keypad back with its spin button.
TEST_F(UmberlineTest, TheKeypadsPaysRisesToTheBoardOfEveryPay) {
  PayTableHandler& handler = Machine().Require<PayTableHandler>();
  auto& paytable = Get<GameFeatures::Paytable::IPaytableExecutor>();
  Machine().Find("Keypad/Pays")->Require<Engine::Button>().onClick.Raise();
  Step();
  EXPECT_EQ(handler.camStates, CameraStates::PayTable);
  EXPECT_TRUE(paytable.IsShowing());
  const GameFeatures::Paytable::PaysBySymbol& info =
      Get<GameFeatures::Paytable::IPaytablePM>().GetPaytableInfo();
  int shown = 0;
  for (int card = 0; Engine::Node* node = Machine().Find("PayBoard/PagePays/Card" + std::to_string(card));
       ++card) {
    for (int row = 0; Engine::Node* pay = node->Find("Row" + std::to_string(row) + "/Pay"); ++row, ++shown) {
      EXPECT_NE(pay->Require<Engine::Label>().text, "") << card << " " << row;
    }
  }
  std::size_t pays = 0;
  for (const auto& [symbol, counts] : info) pays += counts.size();
  EXPECT_EQ(static_cast<std::size_t>(shown), pays) << "a row for every pay of the machine";
  EXPECT_EQ(Text("PayBoard/PagePays/Card4/Row2/Pay"), "33") << "one cherry";
  Machine().Find("PayBoard/PageForward")->Require<Engine::Button>().onClick.Raise();
  Step();
  EXPECT_TRUE(Machine().Find("PayBoard/PageRules")->ActiveSelf());
  Machine().Find("PayBoard/Back")->Require<Engine::Button>().onClick.Raise();
  StepSeconds(1.2);
  EXPECT_EQ(handler.camStates, CameraStates::Default);
  EXPECT_FALSE(paytable.IsShowing());
  EXPECT_TRUE(Machine().Find("Keypad")->ActiveSelf());
  EXPECT_TRUE(Machine().Find("PayBoard/PagePays")->ActiveSelf()) << "the board opens on its pays again";
  Spin();
  EXPECT_TRUE(StepUntilIdle()) << "the spin button is back";
}

// A pay board that lists a symbol, or one of its amounts, twice does not open and stays unwritten; put right,
// the next request opens it.
TEST_F(UmberlineTest, APayBoardListingAPayTwiceDoesNotOpen) {
  auto& view = Machine().FindDescendant("Paytable")->Require<ULPaytableView>();
  auto& paytable = Get<GameFeatures::Paytable::IPaytableExecutor>();
  ASSERT_FALSE(view.paytableViewSymbols.empty());
  const std::vector<GameFeatures::Paytable::PaytableViewSymbol> authored = view.paytableViewSymbols;
  view.paytableViewSymbols.push_back(authored.front());
  EXPECT_THROW(paytable.ShowPaytable(), std::invalid_argument);
  EXPECT_FALSE(view.GetNode().ActiveSelf());
  view.paytableViewSymbols = authored;
  view.paytableViewSymbols.front().texts.push_back(authored.front().texts.front());
  EXPECT_THROW(paytable.ShowPaytable(), std::invalid_argument);
  EXPECT_FALSE(view.GetNode().ActiveSelf());
  view.paytableViewSymbols = authored;
  paytable.ShowPaytable();
  EXPECT_TRUE(view.GetNode().ActiveSelf());
}

// The reels land where the reply's symbols stand, whatever stop the even or odd rule gives them.
TEST_F(UmberlineTest, TheReelsShowTheReplysSymbols) {
  for (int spin = 0; spin < 6; ++spin) {
    Spin();
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Symbols(), Get<ISpinDataProvider>().GetReelGridSymbols()) << spin;
  }
}

TEST(UmberlineToaster, CountsTheWaysOfALine) {
  struct Case {
    std::vector<int> columns;
    std::int64_t ways;
  };
  const Case cases[] = {{{0, 0, 1, 2, 2, 2}, 6}, {{0, 1, 2}, 1}, {{1, 2}, 0}, {{}, 1}};
  for (const Case& test : cases) {
    WinLineVO line;
    for (int row = 0; const int column : test.columns) line.WinCoordinates.push_back({column, row++ % 3});
    EXPECT_EQ(ToasterHighlightView::calculateWays(line), test.ways);
  }
}

TEST(UmberlineReels, StopsOnTheEvenPlaceForTheEvenSymbol) {
  EXPECT_EQ(
      EvenOddStops({{"BLANK", "SEVEN", "BLANK"}, {"SEVEN", "BLANK", "BAR1"}, {"BLANK", "BAR1", "BLANK"}},
                   "BLANK"),
      (std::vector<std::int32_t>{0, 1, 0}));
}

// A payline is as wide as thousandths of the screen's height whatever its parent's scale, and a cap that two
// paylines share stays until the last of them lets it go.
TEST(VectorPaylines, WidthAndSharedEndCaps) {
  EXPECT_FLOAT_EQ(Games::Shared::VectorPaylines::VectorPayline::WorldWidth(4, 1080, 2), 2.16f);
  const Core::Runtime runtime;
  const Core::Own<Games::Shared::VectorPaylines::LineEndCaps> caps =
      Core::Make<Games::Shared::VectorPaylines::LineEndCaps>();
  const Core::Own<Engine::Sprite> cap = Engine::Sprite::Target(4, 4);
  EXPECT_TRUE(caps->Register("arrow", cap));
  EXPECT_FALSE(caps->Register("arrow", cap)) << "registered once";
  EXPECT_FALSE(caps->Release("arrow"));
  EXPECT_TRUE(caps->Has("arrow")) << "the other payline keeps it";
  EXPECT_TRUE(caps->Release("arrow"));
  EXPECT_FALSE(caps->Has("arrow"));
}

}  // namespace
}  // namespace Qor::Slots::Umberline
