/*
 * Plays the test video machine through whole spins and holds its parts against each other: the
 * pictures in the reel window, the session the backend evaluated, and the balance beside the
 * ledger. Most tests open the machine, force an outcome, spin, and step frames until it is idle or
 * reaches a chosen moment. Others interrupt it with a popup or destroy it mid-spin and look at
 * what remains. Outcomes are forced before the spin that is to use them.
 */
#include <cmath>

#include "core/json.h"
#include "core/text.h"
#include "engine/render/image.h"
#include "slots/autoplay/autoplay.h"
#include "slots/debug/force_reel_pm.h"
#include "slots/keypad/win_box.h"
#include "slots/providers/providers.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/standalone/memory_services.h"
#include "slots/win_tiers/presentation.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {
namespace {

class VideoMachineTest : public Testing::MachineTest {
 protected:
  // Read off the pictures in the reel window, without asking any of the kit's models.
  SymbolGrid PicturesOnScreen() const {
    const Engine::Node& window = *Machine().FindDescendant("Window");
    const Engine::Vec2 cell = window.Size() / Engine::Vec2(5, 3);
    SymbolGrid grid(5, std::vector<std::string>(3));
    for (const auto* image : window.GetAllInChildren<Engine::Image>()) {
      if (image->GetNode().name != "Art") continue;
      // The place is counted in cells from the window's centre, so column is x + 2 and row is 1 -
      // y. A picture at (-1, 1) lands in column 1, row 0, and one at (2, -1) in column 4, row 2.
      const Engine::Vec2 place = Engine::Vec2(window.WorldToLocal(image->GetNode().Position())) / cell;
      const long row = std::lround(1 - place.y);
      // Pictures above or below the three visible rows are not part of the result.
      if (row < 0 || row > 2) continue;
      // A symbol more than a hundredth of a cell off its row fails the test, so this may be called
      // only when the reels rest.
      EXPECT_NEAR(1 - place.y, row, 0.01);
      // After a long frame the blur may outlast the motion.
      const std::string picture = Core::Replace(image->sprite->AssetName(), "_blur", "");
      // The symbol is what follows the six characters of "plain_", so plain_H1_blur reads as H1.
      // Appending instead of assigning makes two pictures in one cell give a joined name that
      // matches no symbol, and a cell without a picture stays empty.
      grid.at(std::lround(place.x + 2)).at(row) += picture.substr(picture.find("plain_") + 6);
    }
    return grid;
  }
};

TEST_F(VideoMachineTest, LoadsTakesTheWagerAndCreditsTheWin) {
  Open("test_video");
  EXPECT_EQ(Get<Modules::Games::IGameActivationModel>().State(),
            Modules::Games::GameActivationState::Started);
  const std::int64_t before = Balance();

  backend.ForceOutcome("win");
  Spin();
  // The wager is gone as soon as Spin returns, while the win is credited only later.
  EXPECT_EQ(Balance(), before - TotalBet());
  StepUntilIdle();

  EXPECT_GT(backend.LastSession().payout, 0);
  EXPECT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout);
  EXPECT_EQ(Balance(), LedgerBalance());
  Shot("test_video");
}

TEST_F(VideoMachineTest, ShowsWhatTheBackendEvaluatedOverAThousandSpins) {
  Open("test_video");
  // Enough to pay for a thousand spins whatever they win.
  SetBalance(1'000'000'000);
  // Long frames keep the number of steps down.
  frameSeconds = 0.25;
  std::vector<SymbolGrid> shown;
  // Each stop is captured as it completes, because after a round with free spins only the last
  // grid is still on screen.
  Get<ISpinScheduler>().Completed.Add(&owner, [&] { shown.push_back(PicturesOnScreen()); });

  int rounds = 0;
  for (int spin = 0; spin < 1000; ++spin) {
    shown.clear();
    ASSERT_TRUE(Play());
    std::vector<SymbolGrid> evaluated;
    for (const auto& stop : backend.LastSession().spins) evaluated.push_back(stop.grid);
    // Compares count, order and content: a session with three stops must have shown three grids in
    // the same order.
    ASSERT_EQ(shown, evaluated) << "spin " << spin;
    ASSERT_EQ(Symbols(), evaluated.back()) << "spin " << spin;
    ASSERT_EQ(Balance(), LedgerBalance()) << "spin " << spin;
    // Adds one for a session with more than one stop. The check after the loop makes sure that
    // such sessions did occur.
    rounds += evaluated.size() > 1;
  }
  EXPECT_GT(rounds, 0) << "no free spins were played";
}

TEST_F(VideoMachineTest, ForcedStopsReachTheBackend) {
  // Allowed before the machine opens, so that the permission is there from its first request.
  backend.AllowDebugTools();
  Open("test_video");
  Get<Debug::IForceReelPM>().ForceReel("4,17,9,0,12", "");
  Play();
  EXPECT_EQ(backend.LastSession().spins.front().stops, (std::vector{4, 17, 9, 0, 12}));
}

TEST_F(VideoMachineTest, AutoplayEndsWhenTheTokensRunOutAndTheHostOffersMore) {
  Open("test_video");
  // Exactly two spins can be paid for. Both lose, so the third of the five requested finds nothing
  // left and autoplay has to end after two requests.
  SetBalance(2 * TotalBet());
  backend.ForceOutcome("loss");
  backend.ForceOutcome("loss");
  Get<IAutoSpinModel>().RequestAutoSpins(5);
  Play();

  EXPECT_EQ(backend.Requests("/spin$").size(), 2u);
  EXPECT_FALSE(Get<IAutoSpinModel>().IsAutoSpins());
  Tap("You don't have enough coins, click to add coins");
  Step();
  // The balance had reached zero, so the 2000 added by the dialog is all there is.
  EXPECT_EQ(Balance(), 2000);
  EXPECT_FALSE(robot.ShowsText("enough coins"));
}

TEST_F(VideoMachineTest, StandsStillUnderAPopup) {
  Open("test_video");
  backend.ForceOutcome("loss");
  Spin();
  SetPopupOpen(true);
  // Ten seconds of frames pass, yet the state may not move while the popup is open.
  StepSeconds(10);
  EXPECT_EQ(State(), "SPINNING");
  SetPopupOpen(false);
  StepUntilIdle(10);
}

// What a popup covers of a win being counted reads whole: the win box shows the win and the balance holds it,
// credited once, while the machine stands still until the popup has gone.
TEST_F(VideoMachineTest, AWinCountedUnderAPopupShowsWholeAndIsCreditedOnce) {
  Open("test_video");
  std::int64_t shown = 0;
  Get<Keypad::IWinBoxPM>().OnShowWinAmount.Add(&owner, [&](std::int64_t amount) { shown = amount; });
  backend.ForceOutcome(Core::ParseJson(R"({"minTimesBet":8,"maxTimesBet":12})"));
  Spin();
  ASSERT_TRUE(
      StepUntil([&] { return Get<WinTiersSystem::IWinTiersPresentation>().IsShowingWin() && shown > 0; }));
  const std::int64_t win = Get<IWinDataProvider>().TotalWin();
  // Without a count still in progress, the popup would have nothing to complete and the checks
  // below would prove little.
  ASSERT_LT(shown, win) << "the count is under way";
  const std::int64_t before = Balance();
  // The ledger already includes the win while the displayed balance does not; the difference is
  // exactly the win.
  ASSERT_EQ(before + win, LedgerBalance());

  SetPopupOpen(true);
  // No frame is stepped after the popup opens, so the full amount and the credit must arrive
  // within that call.
  EXPECT_EQ(shown, win);
  EXPECT_EQ(Balance(), LedgerBalance());
  StepSeconds(5);
  EXPECT_EQ(State(), "WIN_INTRO");
  EXPECT_EQ(shown, win);
  SetPopupOpen(false);
  ASSERT_TRUE(StepUntilIdle(20));
  EXPECT_EQ(Balance(), LedgerBalance()) << "credited once";
}

TEST_F(VideoMachineTest, CanBeLeftAtAnyMomentAndOpenedAgain) {
  Open("test_video");
  const auto stored = bundle->Load<Engine::Template>("test_video_game");
  // The host and the engine make some of their services on first use.
  backend.ForceOutcome("win");
  Play();
  Leave();
  // The baseline is taken after one full game has been played and left, so objects that outlive a
  // game by design are already counted.
  const auto aliveWithoutAGame = runtime.LiveObjectsByType();

  // With no frame at all, the reply is still in flight.
  for (const int frames : {0, 1, 20, 50, 80, 110, 200}) {
    Launch(*stored, "test_video");
    // Here loading is finished first, so the frame counts measure how far the spin has got.
    ASSERT_TRUE(StepUntilIdle());
    backend.ForceOutcome("win");
    Spin();
    Step(frames);
    Machine().DestroyNow();
    // Gives late replies and deferred cleanup time to run before the objects are counted.
    StepSeconds(1);
    // Comparing by type catches a leak of one type that a drop in another would hide in a plain
    // total.
    EXPECT_EQ(runtime.LiveObjectsByType(), aliveWithoutAGame) << "left after " << frames << " frames";
  }
  for (const int frames : {0, 1, 2}) {
    Launch(*stored, "test_video");
    // No waiting for idle this time: the machine is destroyed while it is still loading.
    Step(frames);
    Machine().DestroyNow();
    StepSeconds(1);
    EXPECT_EQ(runtime.LiveObjectsByType(), aliveWithoutAGame) << "left while loading, frame " << frames;
  }
}

}  // namespace
}  // namespace Qor::Slots
