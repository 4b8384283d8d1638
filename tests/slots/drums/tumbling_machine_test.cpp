/*
 * Plays a machine whose winning symbols vanish while the others fall, and compares the grids that
 * come to rest with the backend's. One Play can hold many stops, from tumbles and free spins, so
 * the fixture records the screen at each completion of the scheduler rather than once at the end.
 * Other tests step to a named state, or fire a result signal by hand to set up an unusual case.
 * The last test runs scrolling reels on the same game with tumbling switched off.
 */
#include "leaving.h"
#include "slots/partner/winning_symbols.h"
#include "slots/providers/providers.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/spin/signals.h"
#include "slots/tumbling/tasks.h"

namespace Qor::Slots {
namespace {

class TumblingMachineTest : public LeavableMachineTest {
 protected:
  // Plays a session, and compares every grid that came to rest with the backend's.
  void PlayAndCompare() {
    std::vector<SymbolGrid> shown;
    // The handler below writes to a local vector, so it is tied to a scope that ends with this
    // call. Tied to the owner it would still be subscribed on the next call, with the vector gone.
    // Declared after the vector, the scope is destroyed first.
    Core::Scope watching{&owner};
    Get<ISpinScheduler>().Completed.Add(&watching, [&] { shown.push_back(PicturesOnScreen("plain_")); });
    ASSERT_TRUE(Play());
    std::vector<SymbolGrid> evaluated;
    for (const auto& stop : backend.LastSession().spins) evaluated.push_back(stop.grid);
    // Comparing the whole lists also checks the number and order of the stops: a win followed by
    // two tumbles has to show three grids.
    ASSERT_EQ(shown, evaluated);
    ASSERT_EQ(Symbols(), evaluated.back());
    ASSERT_EQ(Balance(), LedgerBalance());
  }
};

TEST_F(TumblingMachineTest, ShowsWhatTheBackendEvaluatedOverAThousandSpins) {
  Open("test_tumble");
  SetBalance(1'000'000'000);
  frameSeconds = 0.3;
  int frame = 0;
  BeforeFrame.Add(&owner, [&] {
    if (++frame % 23 == 0) Get<ISpinScheduler>().RequestQuickStop();
  });
  int rounds = 0;
  for (int spin = 0; spin < 1000; ++spin) {
    // An ASSERT inside the helper returns from the helper alone; this wrapper makes it end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(PlayAndCompare()) << "spin " << spin;
    // Adds 1 for a session of more than seven stops, which is taken as the sign of a free spin
    // round.
    rounds += backend.LastSession().spins.size() > 7;
  }
  EXPECT_GT(rounds, 0) << "no free spins were played";
}

TEST_F(TumblingMachineTest, WinningSymbolsVanishBeforeTheOthersFall) {
  Open("test_tumble");
  backend.ForceOutcome("tumble");
  Spin();
  StepUntilState("TUMBLE");
  // Copied while the winning grid is still the current one; the next result replaces it.
  SymbolGrid survivors = Symbols();
  for (const GridCoord cell : Get<IWinDataProvider>().GetWinningCoordinates()) survivors[cell.x][cell.y] = "";
  StepSeconds(0.3);
  Shot("tumble_win");
  StepUntilState("SPINNING");
  EXPECT_EQ(Get<ISpinDataProvider>().PreviousSpinResult()->TumblingOccurs, true);
  StepSeconds(0.15);
  Shot("tumble_falling");
  for (std::size_t reel = 0; reel < survivors.size(); ++reel) {
    // Removing the blanked cells keeps the order of the rest, from top to bottom.
    std::erase(survivors[reel], "");
    const std::vector<std::string> column = Symbols()[reel];
    // Compared from the bottom up, because survivors drop and new symbols come in above them. A,
    // W, B without W leaves A, B, which matches a new column N, A, B. The survivors are never
    // longer than the column, as this form of std::equal requires.
    EXPECT_TRUE(std::equal(survivors[reel].rbegin(), survivors[reel].rend(), column.rbegin()))
        << "reel " << reel;
  }
  StepUntilIdle();
}

TEST_F(TumblingMachineTest, WithoutWinsOrTheirTriggerNothingVanishesAndTheReelsFillAfresh) {
  Open("test_tumble");
  backend.ForceOutcome("loss");
  ASSERT_TRUE(Play());
  // After a loss there is nothing to remove, so with either flag the task must complete inside
  // Execute, or the flow would wait for it.
  for (const bool triggering : {false, true}) {
    int ends = 0;
    const auto vanish =
        Game().Create<Reels::Tumbling::TumblingReelsMakeWinningSymbolsDisapearTask>(triggering, true);
    vanish->Completed.Add(&owner, [&] { ++ends; });
    vanish->Execute();
    EXPECT_EQ(ends, 1) << triggering;
  }

  // The last free spin of a round whose trigger was never seen.
  auto& received = Get<SpinResultReceivedSignal>();
  const auto last =
      std::make_shared<SpinResultVO>(SpinResultVO{.GameState = "FREESPINS", .NextGameState = "BASEGAME"});
  last->GameSpecificValues = Core::Value::Map(
      {{"freespins", 8}, {"freespinsRemaining", 0}, {"runningTotalWin", 0}, {"multiplier", 1}});
  received.Fire(last);
  // Fired second, so this result is the current one and the last free spin becomes the previous
  // one.
  received.Fire(std::make_shared<SpinResultVO>(SpinResultVO{.ReelStops = {0, 1, 2, 3, 4}}));
  ISpinScheduler& reels = Get<ISpinScheduler>();
  // The scheduler is driven directly, without the flow or a backend reply.
  reels.Start();
  reels.RequestStop({.ReelStops = {0, 1, 2, 3, 4}});
  ASSERT_TRUE(StepUntil([&] { return !reels.IsSpinning(); }));
  for (const std::vector<std::string>& column : Symbols())
    EXPECT_THAT(column, ::testing::Each(::testing::Ne("")));
}

TEST_F(TumblingMachineTest, ASpinNamesNoBetAndAWinWithoutCellsOnScreenEndsItsAnimationAtOnce) {
  Open("test_tumble");
  backend.ForceOutcome("loss");
  ASSERT_TRUE(Play());
  const auto spins = backend.Requests("/test_tumble/spin");
  ASSERT_EQ(spins.size(), 1u);
  EXPECT_EQ(spins[0].body, "{}") << "a partner spin names no bet";

  SpinResultVO result = *Get<ISpinDataProvider>().CurrentSpinResult();
  // The line pays 10 but lists no cells, so there is no symbol to animate and the callback has to
  // come within the request itself.
  result.WinData.WinLines = {{.SymbolID = "A", .PaylineID = "1", .WinValue = 10}};
  Get<SpinResultReceivedSignal>().Fire(std::make_shared<SpinResultVO>(result));
  int ends = 0;
  Get<Apex5::Apex5AnimateWinningSymbolsPM>().RequestWinningSymbolsAnimation({&owner, [&] { ++ends; }});
  EXPECT_EQ(ends, 1);
}

TEST_F(TumblingMachineTest, AnnouncesFreeSpinsAndReturnsToTheTriggeringGrid) {
  Open("test_tumble");
  backend.ForceOutcome("freeSpins");
  int darkFrames = 0;
  bool announced = false;
  BeforeFrame.Add(&owner, [&] {
    // The count goes up just on frames where the layer is active, and the comparison with 30 takes
    // a single picture.
    if (Machine().FindDescendant("Layer")->ActiveSelf() && ++darkFrames == 30) Shot("tumble_bonus");
    // Latched, because the text is gone again by the time Play returns.
    announced = announced || robot.ShowsText("Free Spins");
  });
  PlayAndCompare();
  EXPECT_GT(darkFrames, 30);
  EXPECT_TRUE(announced);
  EXPECT_FALSE(Machine().FindDescendant("Layer")->ActiveSelf());
  EXPECT_TRUE(robot.ShowsText("Test Tumble"));
}

TEST_F(TumblingMachineTest, CanBeLeftAtAnyMomentOfASessionAndOpenedAgain) {
  Open("test_tumble");
  // Each moment of leaving costs a new spin. With a stride of 40 they come after 0, 1, 41, 81
  // frames and so on, for two outcomes, so the balance is raised first.
  SetBalance(1'000'000);
  ExpectCleanExits("test_tumble", {"tumble", "freeSpins"}, 40);
}

using PartnerMachineTest = Testing::MachineTest;

TEST_F(PartnerMachineTest, ScrollingReelsShowAndPayWhatTheBackendEvaluated) {
  // Changed before the machine is opened, so its first spin is already evaluated without tumbles.
  backend.EditData([](Backend::GameData& data) {
    for (Backend::Machine& machine : data.machines) {
      if (machine.gameId == "test_tumble") machine.math.Set("tumbling", false);
    }
  });
  OpenYaml(
      "Game: {extends: slots/PartnerMachine, game: test_tumble, symbols: slots/PlainSymbols, baseBet: 20, "
      "coinValue: 5}",
      "test_tumble");
  frameSeconds = 0.1;
  for (const char* outcome : {"loss", "win", "freeSpins", "bigWin", "retrigger"}) {
    backend.ForceOutcome(outcome);
    ASSERT_TRUE(Play());
    EXPECT_EQ(Symbols(), backend.LastSession().spins.back().grid) << outcome;
    EXPECT_EQ(Balance(), LedgerBalance()) << outcome;
  }
}

}  // namespace
}  // namespace Qor::Slots
