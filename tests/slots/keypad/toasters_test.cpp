#include "slots/logging/log.h"
#include "slots/toasters/views.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::Keypad::Toasters {
namespace {

using WinPresentation::Features::WinLines::IWinLinesLoopPM;

struct HandDrivenLineLoop final : Core::Object, IWinLinesLoopPM {
  void NotifyWinLineStarted(std::int64_t win, int ways) override { WinLinesStarted.Raise(win, ways); }
  void NotifyCompleted() override {}
};

class ToastersTest : public Testing::MachineTest {
 protected:
  void SetUp() override {
    Host().Bind<HandDrivenLineLoop>().As<IWinLinesLoopPM>();
    OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  flow: Flow
  MasterInstaller: {UserInterface: {HasToasters: true, toastersConfig: {gameTotalWinMessage: "Game pays {0}"}}}
  children:
    Toasters: {use: slots/Toasters, children: {GameToaster: {forceCapital: true}}}
Flow: {type: GameFlow, extends: slots/BaseFlow, sequences: {afterWin: [Apex5ShowGameTotalWinToaster]}}
)");
  }

  const Engine::Label& Strip(std::string_view name) const {
    return Machine().FindDescendant(name)->Require<Engine::Label>();
  }
};

TEST_F(ToastersTest, TheGameToasterKeepsTheWinUntilTheBetChanges) {
  backend.ForceOutcome("win");
  Play();
  const std::string message =
      "GAME PAYS " + Utils::FormattingTools::FormatCoins(backend.LastSession().payout);
  EXPECT_EQ(Strip("GameToaster").text, message);
  Get<WaysToasterPM>().ShowPayLine(0, 0.5f, 1'500);
  Shot("toasters");

  Log::LogFilterMask() = 0;
  Get<GameToasterPM>().ShowFreeGamesWin();
  EXPECT_EQ(Strip("GameToaster").text, message) << "this result has no running total";
  const std::string ways = Strip("WaysToaster").text;
  Get<WaysToasterPM>().ShowFreeGamesWin();
  EXPECT_EQ(Strip("WaysToaster").text, ways);
  Get<IBetModel>().DecreaseBet();
  EXPECT_EQ(Strip("GameToaster").text, "");
}

TEST_F(ToastersTest, TheWaysToasterFillsInItsMessages) {
  auto& toaster = Get<WaysToasterPM>();
  const Engine::Label& strip = Strip("WaysToaster");
  Get<IWinLinesLoopPM>().NotifyWinLineStarted(301, 4);
  EXPECT_EQ(strip.text, "WIN 75 x 4 WAYS");
  toaster.OnDisplayWinLineCount.Raise(3);
  EXPECT_EQ(strip.text, "WIN 3 x {1} WAYS");

  toaster.ShowPayLine(0, 0.5f, 1'500);
  toaster.ShowPayLine(-1, 0, 10);
  EXPECT_EQ(strip.text, "LINE 1 PAYS 1,500");
  EXPECT_EQ(strip.color, (Engine::Color{0, 1, 1, 1}));
  toaster.ShowWayWinPays(40, 3);
  EXPECT_EQ(strip.text, "WAY WIN PAYS 40 X 3 = 120");
  EXPECT_EQ(strip.color, Engine::Color::White());
}

}  // namespace
}  // namespace Qor::Slots::Keypad::Toasters
