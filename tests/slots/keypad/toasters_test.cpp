/*
 * Checks the message strips above the reels: what they say, in which colour, and which of them are
 * shown. The tests reach the presentation models through Get, call their operations or raise their
 * signals, and read the labels that the views wrote. Message texts come partly from the
 * configuration in SetUp and partly from defaults. The line loop is replaced by one the tests
 * drive by hand, so a line is announced only when a test says so. The strips keep their text and
 * colour between calls, which makes the order of the steps matter.
 */
#include "slots/logging/log.h"
#include "slots/toasters/views.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::Keypad::Toasters {
namespace {

using WinPresentation::Features::WinLines::IWinLinesLoopPM;

// Stands in for the loop over the win lines: a notification is passed on as the signal at once,
// without timing, and completion does nothing.
struct HandDrivenLineLoop final : Core::Object, IWinLinesLoopPM {
  void NotifyWinLineStarted(std::int64_t win, int ways) override { WinLinesStarted.Raise(win, ways); }
  void NotifyCompleted() override {}
};

class ToastersTest : public Testing::MachineTest {
 protected:
  void SetUp() override {
    // Bound before the game is opened, so that the views and models built by it can find this
    // loop.
    Host().Bind<HandDrivenLineLoop>().As<IWinLinesLoopPM>();
    OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  flow: Flow
  MasterInstaller:
    UserInterface:
      HasToasters: true
      toastersConfig:
        gameTotalWinMessage: "Game pays {0}"
        winSingleWayMessage: "One way pays"
        winWaysMessage: "{0} ways pay"
        bonusSelectMessage: "Pick a bonus"
        bonusRetriggerMessage: "More free games"
  children:
    Toasters:
      use: slots/Toasters
      ToasterContainerView: {freeSpinsLeftToaster: FreeSpinsWays, freeSpinsRightToaster: FreeSpinsGame}
      children: {GameToaster: {forceCapital: true}, FreeSpinsWays: {Label: {}}, FreeSpinsGame: {Label: {}}}
Flow: {type: GameFlow, extends: slots/BaseFlow, sequences: {afterWin: [Apex5ShowGameTotalWinToaster]}}
)");
  }

  // Searches at any depth and returns the live label, so a strip fetched once shows later messages
  // too. Copy the text to compare it with a later one.
  const Engine::Label& Strip(std::string_view name) const {
    return Machine().FindDescendant(name)->Require<Engine::Label>();
  }
};

TEST_F(ToastersTest, TheGameToasterKeepsTheWinUntilTheBetChanges) {
  backend.ForceOutcome("win");
  Play();
  // The configured message is in mixed case; the capitals come from forceCapital on the
  // GameToaster node.
  const std::string message =
      "GAME PAYS " + Utils::FormattingTools::FormatCoins(backend.LastSession().payout);
  EXPECT_EQ(Strip("GameToaster").text, message);
  Get<WaysToasterPM>().ShowPayLine(0, 0.5f, 1'500);
  Shot("toasters");

  Log::LogFilterMask() = 0;
  Get<GameToasterPM>().ShowFreeGamesWin();
  EXPECT_EQ(Strip("GameToaster").text, message) << "this result has no running total";
  // Copied on purpose: a reference to the label's text would be compared with itself and could not
  // differ.
  const std::string ways = Strip("WaysToaster").text;
  Get<WaysToasterPM>().ShowFreeGamesWin();
  EXPECT_EQ(Strip("WaysToaster").text, ways);
  Get<IBetModel>().DecreaseBet();
  EXPECT_EQ(Strip("GameToaster").text, "");
}

TEST_F(ToastersTest, TheWaysToasterFillsInItsMessages) {
  auto& toaster = Get<WaysToasterPM>();
  const Engine::Label& strip = Strip("WaysToaster");
  // The strip shows the win for one way, by whole division: 301 / 4 gives 75 and the remainder of
  // 1 is dropped.
  Get<IWinLinesLoopPM>().NotifyWinLineStarted(301, 4);
  EXPECT_EQ(strip.text, "WIN 75 x 4 WAYS");
  // Only the first placeholder is filled by this signal, so {1} stays in the text.
  toaster.OnDisplayWinLineCount.Raise(3);
  EXPECT_EQ(strip.text, "WIN 3 x {1} WAYS");

  toaster.ShowPayLine(0, 0.5f, 1'500);
  toaster.ShowPayLine(-1, 0, 10);
  EXPECT_EQ(strip.text, "LINE 1 PAYS 1,500");
  EXPECT_EQ(strip.color, (Engine::Color{0, 1, 1, 1}));
  // The total is worked out from the two arguments, 40 * 3 = 120, and the colour goes back from
  // the tint to white.
  toaster.ShowWayWinPays(40, 3);
  EXPECT_EQ(strip.text, "WAY WIN PAYS 40 X 3 = 120");
  EXPECT_EQ(strip.color, Engine::Color::White());
}

TEST_F(ToastersTest, TheContainerShowsEitherPairOrBoth) {
  auto& toasters = Get<ToastersPM>();
  // Names the visible strips in a fixed order, so one comparison covers those that must be hidden
  // as well.
  const auto shown = [this] {
    std::string names;
    for (const char* name : {"WaysToaster", "GameToaster", "FreeSpinsWays", "FreeSpinsGame"}) {
      if (Machine().FindDescendant(name)->ActiveSelf()) names += std::string(names.empty() ? "" : " ") + name;
    }
    return names;
  };
  // Each form is reached from the one before. Hiding both pairs ahead of the last call shows that
  // the normal games form brings back its own pair only.
  toasters.ShowFreeGamesToasters();
  EXPECT_EQ(shown(), "FreeSpinsWays FreeSpinsGame");
  toasters.ShowToasters();
  EXPECT_EQ(shown(), "WaysToaster GameToaster FreeSpinsWays FreeSpinsGame");
  toasters.HideToasters();
  EXPECT_EQ(shown(), "");
  toasters.ShowNormalGamesToasters();
  EXPECT_EQ(shown(), "WaysToaster GameToaster");
}

TEST_F(ToastersTest, EachOperationWritesItsMessageInItsColour) {
  backend.ForceOutcome(Core::Value::Map({{"minWins", 2}, {"maxTimesBet", 9}}));
  Play();
  int ways = 0;
  // The message gives the ways of the whole result: lines with 2 and 4 ways make 6 WAYS PAY.
  for (const WinLineVO& line : Get<IWinDataProvider>().GetWinLines()) ways += line.Ways;
  auto& waysToaster = Get<WaysToasterPM>();
  auto& gameToaster = Get<GameToasterPM>();
  // Capitals are forced here, yet the retrigger message in the table keeps its mixed case: that
  // operation writes its text as configured.
  Machine().FindDescendant("WaysToaster")->Require<WaysToasterView>().forceCapital = true;
  const Engine::Label& waysStrip = Strip("WaysToaster");
  const Engine::Label& gameStrip = Strip("GameToaster");
  const Engine::Color tinted{0, 1, 1, 1};
  const Engine::Color white = Engine::Color::White();

  struct Case {
    std::function<void()> operation;
    const Engine::Label& strip;
    std::string text;
    std::optional<Engine::Color> color;  // none where the colour stays as it was
  };
  // The rows run in order on two shared strips. The second scatter row looks like a repeat but
  // tints the strip again after the white of the round's end, so that the white of the clear after
  // it is a real change.
  const Case cases[] = {
      {[&] { waysToaster.ShowWinWays(); }, waysStrip, std::to_string(ways) + " WAYS PAY", {}},
      {[&] { waysToaster.ShowScatterBucksPay(2'500, 0.5f); }, waysStrip, "SCATTER BUCKS PAYS 2,500", tinted},
      {[&] { waysToaster.ShowBonusSelect(); }, waysStrip, "PICK A BONUS", tinted},
      {[&] { waysToaster.ShowBonusRetrigger(); }, waysStrip, "More free games", tinted},
      {[&] { waysToaster.ShowBonusRound(); }, waysStrip, "PLAYING FREE GAMES REELS", tinted},
      {[&] { waysToaster.ShowBonusRoundEnded(); }, waysStrip, "FREE GAMES COMPLETE", white},
      {[&] { waysToaster.ShowScatterBucksPay(10, 0.5f); }, waysStrip, "SCATTER BUCKS PAYS 10", tinted},
      {[&] { waysToaster.ClearWaysToaster(); }, waysStrip, "", white},
      {[&] { gameToaster.ShowBonusRound(); }, gameStrip, "PLAYING FREE GAMES REELS", {}},
      {[&] { gameToaster.ShowBonusRoundEnded(); }, gameStrip, "FREE GAMES COMPLETE", {}},
      {[&] { gameToaster.ShowGameOver(); }, gameStrip, "GAME OVER", {}},
      {[&] { gameToaster.ShowFreeGamesWinWithoutAccumulation(); },
       gameStrip,
       "FREE GAMES PAYS " + Utils::FormattingTools::FormatCoins(backend.LastSession().payout),
       {}},
  };
  for (const Case& step : cases) {
    // Taken before the operation, as it is the expected colour for rows that name none.
    const Engine::Color before = step.strip.color;
    step.operation();
    EXPECT_EQ(step.strip.text, step.text);
    EXPECT_EQ(step.strip.color, step.color.value_or(before)) << step.text;
  }

  // Hiding switches off the node that carries the label, and showing switches it on again.
  waysToaster.Hide();
  gameToaster.Hide();
  EXPECT_FALSE(waysStrip.GetNode().ActiveSelf());
  EXPECT_FALSE(gameStrip.GetNode().ActiveSelf());
  waysToaster.Show();
  gameToaster.Show();
  EXPECT_TRUE(waysStrip.GetNode().ActiveSelf());
  EXPECT_TRUE(gameStrip.GetNode().ActiveSelf());
}

}  // namespace
}  // namespace Qor::Slots::Keypad::Toasters
