#include <cmath>

#include "engine/render/label.h"
#include "games/zel_3d/presentation.h"
#include "games/zel_3d/register.h"
#include "games/zel_3d/win_lines.h"
#include "games/zel_3d/zel3d.h"
#include "slots/bets/bet_model.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::Zel3d {
namespace {

void RegisterWithZel3d(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  Zel3d::Register(registry);
}

class Zel3dTest : public Testing::MachineTest {
 protected:
  Zel3dTest() : MachineTest(&RegisterWithZel3d) { Open("zel_3d"); }
};

// The drum turns about its upright axis to the replied segment, and its prize is credited once.
TEST_F(Zel3dTest, TheMoneyDrumLandsOnTheRepliedSegmentAndPaysOnce) {
  backend.ForceOutcome("moneyWheel");
  Spin();
  ASSERT_TRUE(StepUntilState("MONEY_WHEEL"));
  StepSeconds(2);
  const IMoneyWheelModel& wheel = Get<IMoneyWheelModel>();
  ASSERT_TRUE(wheel.HasMoneyWheel);
  EXPECT_EQ(Machine().FindDescendant("Drum")->LocalEuler().y, static_cast<float>(360 / 12 * wheel.Index));
  const std::int32_t segments[] = {2, 5, 3, 10, 2, 4, 3, 25, 2, 5, 3, 8};
  EXPECT_EQ(wheel.Payout, segments[wheel.Index] * TotalBet());
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// An envelope of tokens is credited by the game, an envelope of wilds shows its wild reel; a reply without an
// envelope clears the last one, and its wild reel.
TEST_F(Zel3dTest, EnvelopesCreditTokensOrShowTheWildReel) {
  for (const char* outcome : {"envelopeCredit", "envelopeWilds"}) {
    SCOPED_TRACE(outcome);
    backend.ForceOutcome(outcome);
    const bool wilds = std::string(outcome) == "envelopeWilds";
    Spin();
    ASSERT_TRUE(StepUntilIdle());
    const bool shown = Machine().Find("Stage/EnvelopeWilds/Column")->ActiveSelf();
    const IEnvelopeModel& envelope = Get<IEnvelopeModel>();
    EXPECT_TRUE(envelope.HasEnvelope);
    EXPECT_EQ(envelope.HasWildBonus, wilds);
    EXPECT_EQ(shown, wilds);
    EXPECT_EQ(Balance(), LedgerBalance());
  }
  backend.ForceOutcome("loss");
  Play();
  EXPECT_FALSE(Machine().Find("Stage/EnvelopeWilds/Column")->ActiveSelf())
      << "the wild reel goes with the next spin";
  EXPECT_FALSE(Get<IEnvelopeModel>().HasEnvelope);
  EXPECT_FALSE(Get<IMoneyWheelModel>().HasMoneyWheel);
  EXPECT_EQ(Get<IMoneyWheelModel>().Index, -1);
}

// The prize symbols greet the player as each reel stops, and a slam ends that at once: spins end either way.
TEST_F(Zel3dTest, SpinsEndWithAndWithoutASlam) {
  for (const char* outcome : {"moneyWheel", "envelopeCredit", "loss"}) {
    SCOPED_TRACE(outcome);
    backend.ForceOutcome(outcome);
    ASSERT_TRUE(Play());
  }
  const int period = 7;
  PressStopAndSkipEvery(period);
  for (const char* outcome : {"moneyWheel", "envelopeWilds", "win"}) {
    SCOPED_TRACE(outcome);
    backend.ForceOutcome(outcome);
    ASSERT_TRUE(Play());
  }
  EXPECT_EQ(Balance(), LedgerBalance());
}

// The title's round of line wins, run by hand on a standing machine.
class Zel3dLooperTest : public Zel3dTest {
 protected:
  Zel3dLooperTest() {
    looper.OnWinLineCalled.Add(&events, [this](const WinLineVO& line) {
      called.push_back(line.WinValue);
      messages.push_back(Machine().FindDescendant("MessageBar")->Require<Engine::Label>().text);
    });
    looper.OnWinLineCompleted.Add(&events,
                                  [this](const WinLineVO& line) { completed.push_back(line.WinValue); });
    looper.OnWinLinesCompleted.Add(&events, [this] { ++runsCompleted; });
  }

  static WinLineVO Line(const char* symbol, const char* payline, int row, std::int64_t value) {
    return {.SymbolID = symbol,
            .PaylineID = payline,
            .WinCoordinates = {{0, row}, {1, row}, {2, row}},
            .WinValue = value,
            .Ways = 1};
  }

  Zel3dWinLinesDetailsVO Details(bool loop) const {
    return {.WinLines = {Line("GEM", "1", 0, 300), Line("KING", "b", 1, 100), Line("WHEEL", "-1", 2, 50),
                         Line("ACE", "4", 0, 10)},
            .SymbolIds = "GEM,KING,WHEEL",
            .MoneyWheelSymbolId = "WHEEL",
            .IncludeEnvelopePayout = true,
            .ShowInformationMessages = true,
            .MessageId = "Default",
            .DefaultWinMessageFormat = "LINE {1} PAYS {0}",
            .EnvelopeWinMessageFormat = "ENVELOPE {0}",
            .MoneyWheelWinMessageFormat = "DRUM {0}",
            .Loop = loop,
            .EnvelopeTime = 2};
  }

  // The reels stand after a spin.
  bool PlayALoss() {
    backend.ForceOutcome("loss");
    return Play();
  }

  void GivePrizes(std::int64_t wheelPayout, std::int64_t envelopePayout) {
    Get<IMoneyWheelModel>().Payout = wheelPayout;
    IEnvelopeModel& envelope = Get<IEnvelopeModel>();
    envelope.HasEnvelope = envelopePayout > 0;
    envelope.HasWildBonus = false;
    envelope.Payout = envelopePayout;
  }

  IZel3dWinLinesAnimationLooper& looper = Get<IZel3dWinLinesAnimationLooper>();
  Core::Scope events{nullptr};
  std::vector<std::int64_t> called;
  std::vector<std::int64_t> completed;
  std::vector<std::string> messages;
  int runsCompleted = 0;
};

// The wheel's payout replaces its line's value, the envelope comes as a line of its own, and all go from the
// smallest up; the envelope line has no highlight to complete and is held for its time.
TEST_F(Zel3dLooperTest, ShowsTheWheelPayoutOnItsLineAndTheEnvelopeLast) {
  ASSERT_TRUE(PlayALoss());
  GivePrizes(200, 1000);
  bool done = false;
  looper.StartLooping(Details(false), {&events, [&] { done = true; }});
  for (int second = 0; second < 30 && called.size() < 4; ++second) StepSeconds(1);
  EXPECT_EQ(called, (std::vector<std::int64_t>{100, 200, 300, 1000}));
  EXPECT_EQ(completed, (std::vector<std::int64_t>{100, 200, 300}));
  EXPECT_EQ(messages,
            (std::vector<std::string>{"LINE B PAYS 100", "DRUM 200", "LINE 1 PAYS 300", "ENVELOPE 1,000"}));
  EXPECT_FALSE(done);
  StepSeconds(1);
  EXPECT_FALSE(done) << "the envelope stays for its time";
  StepSeconds(1.5f);
  EXPECT_TRUE(done);
  EXPECT_EQ(runsCompleted, 1);
}

// A scatter pays wherever it stands: its message names no line, and the line keeps the id that its coin
// fountain answers to.
TEST_F(Zel3dLooperTest, AScatterWinNamesNoLine) {
  ASSERT_TRUE(PlayALoss());
  GivePrizes(0, 0);
  Zel3dWinLinesDetailsVO details = Details(false);
  details.WinLines = {Line("SCATTER", "-1", 0, 20000), Line("GEM", "1", 1, 300),
                      Line("SCATTER", "", 2, 40000)};
  details.SymbolIds = "GEM,SCATTER";
  std::vector<std::string> paylines;
  looper.OnWinLineCalled.Add(&events, [&](const WinLineVO& line) { paylines.push_back(line.PaylineID); });
  looper.StartLooping(details, nullptr);
  for (int second = 0; second < 30 && called.size() < 3; ++second) StepSeconds(1);
  EXPECT_EQ(messages,
            (std::vector<std::string>{"SCATTER WINS 20,000", "LINE 1 PAYS 300", "SCATTER WINS 40,000"}));
  EXPECT_EQ(paylines, (std::vector<std::string>{"-1", "1", ""}));
}

// Nothing to show completes at once; a loop lets the flow go on at once and cycles, deaf to skips, until it
// is stopped, which raises nothing.
TEST_F(Zel3dLooperTest, ALoopCompletesAtOnceAndCyclesUntilStopped) {
  ASSERT_TRUE(PlayALoss());
  GivePrizes(0, 0);
  bool done = false;
  Zel3dWinLinesDetailsVO none = Details(false);
  none.SymbolIds = "QUEEN";
  looper.StartLooping(none, {&events, [&] { done = true; }});
  EXPECT_TRUE(done);
  EXPECT_EQ(runsCompleted, 1);
  EXPECT_TRUE(called.empty());

  done = false;
  Zel3dWinLinesDetailsVO loop = Details(true);
  loop.EnvelopeTime = 0;
  looper.StartLooping(loop, {&events, [&] { done = true; }});
  EXPECT_TRUE(done);
  EXPECT_EQ(runsCompleted, 2);
  Get<WinSequence::IWinSequenceModel>().SkipEvent.Raise(WinSequence::Skip::SkipWinSequenceBehaviour{});
  for (int second = 0; second < 30 && called.size() < 7; ++second) StepSeconds(1);
  ASSERT_GE(called.size(), 7u) << "the lines come round again";
  looper.StopLooping();
  const std::size_t shown = called.size();
  StepSeconds(5);
  EXPECT_EQ(called.size(), shown);
  EXPECT_EQ(runsCompleted, 2);
}

// Only an instant envelope to show: the loop comes round once a frame rather than for ever at once.
TEST_F(Zel3dLooperTest, AnInstantEnvelopeAloneLoopsOnceAFrame) {
  ASSERT_TRUE(PlayALoss());
  GivePrizes(0, 500);
  Zel3dWinLinesDetailsVO envelopeOnly = Details(true);
  envelopeOnly.WinLines.clear();
  envelopeOnly.EnvelopeTime = 0;
  looper.StartLooping(envelopeOnly, nullptr);
  EXPECT_EQ(called.size(), 1u);
  StepSeconds(0.1f);
  EXPECT_GT(called.size(), 1u);
  looper.StopLooping();
}

// Free spins wait for a pick; the first envelope tapped opens on the spins won, and a second tap opens none.
TEST_F(Zel3dTest, FreeSpinsWaitForThePickAndShowTheAward) {
  backend.ForceOutcome("freeSpins");
  Spin();
  ASSERT_TRUE(StepUntilState("FREE_SPINS_INTRO"));
  Engine::Node& selector = *Machine().FindDescendant("FreePlaySelector");
  for (int frame = 0; frame < 600 && !selector.Find("Show")->ActiveSelf(); ++frame) StepSeconds(0.05f);
  ASSERT_TRUE(selector.Find("Show")->ActiveSelf());
  StepSeconds(3);
  EXPECT_TRUE(selector.Find("Show")->ActiveSelf()) << "the pick waits for the player";
  auto& first = selector.Find("Show/Pick1")->Require<FreePlaySelectionView>();
  auto& second = selector.Find("Show/Pick2")->Require<FreePlaySelectionView>();
  first.Click.Raise(first);
  second.Click.Raise(second);
  StepSeconds(0.6f);
  const std::string awarded = std::to_string(Get<IFreeSpinsModel>().FreeSpinsAwarded());
  EXPECT_EQ(selector.Find("Show/Pick1/Number")->Require<Engine::Label>().text, awarded);
  EXPECT_TRUE(selector.Find("Show/Pick1/Number")->ActiveSelf());
  EXPECT_FALSE(selector.Find("Show/Pick2/Number")->ActiveSelf()) << "only the first tap counts";
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A paid win goes once through its lines, each spraying the coins of its payline, and the coins stop with the
// pass.
TEST_F(Zel3dTest, EachLineOfAPassSpraysTheCoinsOfItsPayline) {
  backend.ForceOutcome("win");
  Spin();
  ASSERT_TRUE(StepUntilState("WIN_INTRO"));
  Engine::Node& fountains = *Machine().FindDescendant("MoneyParticles");
  const auto spraying = [&] {
    std::vector<std::string> on;
    for (const auto& child : fountains.Children()) {
      if (child->ActiveSelf()) on.push_back(child->name);
    }
    return on;
  };
  std::vector<std::string> seen;
  for (int frame = 0; frame < 400 && seen.empty(); ++frame) {
    StepSeconds(0.05f);
    seen = spraying();
  }
  // The smallest win comes first; the fountains are named in the order "-1", "0", "1" ...
  std::vector<WinLineVO> lines = Get<IWinDataProvider>().GetWinLines();
  std::ranges::stable_sort(lines, std::less(), &WinLineVO::WinValue);
  const int index = std::stoi(lines.front().PaylineID) + 1;
  EXPECT_EQ(seen, std::vector<std::string>{"Coins" + std::to_string(index)});
  ASSERT_TRUE(StepUntilIdle());
  StepSeconds(0.5f);
  EXPECT_TRUE(spraying().empty()) << "the coins end with the pass, and the lines at rest have none";
}

// The scatters that start the free spins are shown before the round as a win on no line, with the coins of
// their own fountain.
TEST_F(Zel3dTest, TheScattersOfTheFreeSpinsShowTheirWinWithItsCoins) {
  backend.ForceOutcome("freeSpins");
  Spin();
  Engine::Label& bar = Machine().FindDescendant("MessageBar")->Require<Engine::Label>();
  Engine::Node& scatterCoins = *Machine().FindDescendant("MoneyParticles")->Find("Coins0");
  bool sprayed = false;
  std::string named;
  for (int frame = 0; frame < 1200 && !sprayed; ++frame) {
    StepSeconds(0.05f);
    if (bar.text.find("LINE -1") != std::string::npos) named = bar.text;
    sprayed = bar.text.starts_with("SCATTER WINS") && scatterCoins.ActiveSelf();
  }
  EXPECT_TRUE(sprayed) << bar.text;
  EXPECT_EQ(named, "") << "no line -1";
}

// A round of line wins names each line once, at what it paid, and its caption goes when the round is stopped:
// by a bet change, or by the next spin, which starts with an empty caption whatever the last one said.
TEST_F(Zel3dTest, TheCaptionNamesEachLineOnceAndGoesWithItsRound) {
  Engine::Label& bar = Machine().FindDescendant("MessageBar")->Require<Engine::Label>();
  const auto captionsUntilIdle = [&] {
    std::vector<std::string> shown;
    while (!IsIdle() || shown.empty()) {
      StepSeconds(0.05f);
      if (!bar.text.empty() && (shown.empty() || shown.back() != bar.text)) shown.push_back(bar.text);
      if (shown.size() > 40) break;
    }
    return shown;
  };
  struct Case {
    const char* outcome;
    bool byBetChange;
  };
  for (const Case& c : {Case{"win", true}, Case{"win", false}, Case{"envelopeWilds", false}}) {
    SCOPED_TRACE(c.outcome);
    backend.ForceOutcome(c.outcome);
    Spin();
    const std::vector<std::string> shown = captionsUntilIdle();
    ASSERT_FALSE(shown.empty());
    if (std::string(c.outcome) == "win") {
      std::vector<std::string> expected;
      std::int64_t paid = 0;
      for (const WinLineVO& line : Get<IWinDataProvider>().GetWinLines()) {
        paid += line.WinValue;
        expected.push_back("LINE " + line.PaylineID + " WINS " +
                           Utils::FormattingTools::FormatCoins(line.WinValue, Utils::CoinFormat::Commas));
      }
      std::vector<std::string> pass(shown.begin(), shown.begin() + std::min(shown.size(), expected.size()));
      std::ranges::sort(pass);
      std::ranges::sort(expected);
      EXPECT_EQ(pass, expected) << "the pass names every line once";
      EXPECT_EQ(paid, Get<IWinDataProvider>().TotalWin()) << "each line named is a line paid";
    }
    StepSeconds(1);
    if (c.byBetChange) {
      ASSERT_FALSE(bar.text.empty()) << "the round goes on at rest";
      Get<Qor::Slots::IBetModel>().DecreaseBet();
      StepSeconds(0.2f);
      EXPECT_EQ(bar.text, "") << "a bet change stops the round and its caption";
      Get<Qor::Slots::IBetModel>().IncreaseBet();
    }
    backend.ForceOutcome("loss");
    Spin();
    ASSERT_TRUE(StepUntilState("SPINNING"));
    StepSeconds(0.2f);
    EXPECT_EQ(bar.text, "") << "the new spin shows nothing of the last";
    ASSERT_TRUE(StepUntilIdle());
  }
  EXPECT_EQ(Balance(), LedgerBalance());
}

}  // namespace
}  // namespace Qor::Slots::Zel3d
