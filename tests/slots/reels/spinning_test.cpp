/*
 * Spins the reels and checks where they land, in what order they report, and how slams, tall
 * symbols, lock-and-spin cells and disposal affect them. SpinAtRandom drives the scheduler with
 * changing timing, and ExpectAtRest then compares the visible tiles with the strips. Other tests
 * listen to the events of single reels or ask conditions about the last slam. The final test
 * leaves the window out and ticks one reel's motion by itself, to check its timing by numbers.
 */
#include "core/numbers.h"
#include "reels_fixture.h"
#include "slots/reels/reel_motion.h"

namespace Qor::Slots {
namespace {

using ::testing::ElementsAre;

class SpinningTest : public ReelsTest {
 protected:
  // Checks the picture by where the tiles stand, and that the model names those same tiles.
  void ExpectAtRest(int reel, int rows, int topIndex) {
    const TileList column = Core::At(Get<IReelsContainerPM>().GetCurrentTilesInReels(), reel);
    for (int row = 0; row < rows; ++row) {
      // Positions fall from the top, and a tile reaches from its position down by its height. The
      // middle of row 0 is -1.5, so a tile at -1 covers it; one of height 3 at -1 also covers -2.5
      // and -3.5.
      const float middle = -static_cast<float>(row) - 1.5f;
      const auto covering = std::ranges::find_if(column, [middle](const auto& tile) {
        return tile->Position() > middle &&
               tile->Position() - static_cast<float>(tile->Info().heightMultiplier) < middle;
      });
      ASSERT_NE(covering, column.end());
      // The index may lie before the start of the strip or past its end, so the lookup has to
      // wrap.
      ASSERT_EQ((*covering)->SymbolId(), Get<IReelsModel>().GetSymbolOnReel(reel, topIndex + row));
      ASSERT_NEAR((*covering)->Position(), std::round((*covering)->Position()), 1e-4);
      // The same object is required, not just an equal symbol, since neighbouring tiles may carry
      // the same one.
      ASSERT_EQ(covering->Get(), &TileAt(reel, row));
    }
  }

  // With any frame rate, reply delay and moment of a slam.
  void SpinAtRandom(int spins, int rows, int stopRow) {
    // The fixed seed repeats the same spins on every run, so the spin number in a failure leads
    // back to its case.
    Core::Random random(7);
    ISpinScheduler& reels = Get<ISpinScheduler>();
    for (int spin = 0; spin < spins && !HasFatalFailure(); ++spin) {
      SCOPED_TRACE(spin);
      Get<PausableTime>().scale = random.Range(1.0f, 20.0f);
      std::vector<int> stops;
      for (int reel = 0; reel < 5; ++reel)
        stops.push_back(random.Range(0, Get<IReelsModel>().GetNumberOfSymbolsOnReel(reel)));
      reels.Start();
      Step(random.Range(0, 8));
      // Of every four spins, one is slammed before its result is known and one after it; the
      // remaining two stop normally.
      if (spin % 4 == 1) reels.RequestQuickStop();
      reels.RequestStop({.ReelStops = stops});
      Step(random.Range(0, 20));
      if (spin % 4 == 2) reels.RequestQuickStop();
      ASSERT_TRUE(StepUntil([&] { return !reels.IsSpinning(); }));
      // The stop index belongs to row `stopRow`, so the top row shows an earlier one. With
      // `stopRow` 1, a stop at 0 puts index -1, the end of the strip, at the top.
      for (int reel = 0; reel < 5; ++reel) ExpectAtRest(reel, rows, Core::At(stops, reel) - stopRow);
    }
  }
};

TEST_F(SpinningTest, EverySpinLandsOnItsStops) {
  Open("", "rows: 4, stop: 1");
  SpinAtRandom(1000, 4, 1);
}

class TallSymbolTest : public SpinningTest, public ::testing::WithParamInterface<const char*> {};

// A strip of nothing but the tall symbol gives every tile on the reel the same index.
INSTANTIATE_TEST_SUITE_P(Strips, TallSymbolTest,
                         ::testing::Values("L1,T,T,T,L2,L1,T,T,T,T,T,T,L2,L2,L1,L2", "T,T,T", "T,T,T,T,T,T"));

TEST_P(TallSymbolTest, TallSymbolsLandWholeEvenWhenTwoFollowEachOther) {
  // Must precede Open, which lays the strip on the reels. T is three rows high, so three T in a
  // row on the strip make one tile and six make two.
  openingStrip = GetParam();
  Open(R"(availableSymbolsConfigVo: {
            symbolsSet: {symbols: [{id: T, tileHeight: 3}, {repeat: [L1, L2], id: $item}]},
            gamePrefabMaps: [{prefabs: {innerList: [{id: T, prefab: Tall},
                                                    {repeat: [L1, L2], id: $item, prefab: slots/PlainTile_$item}]}}]})",
       "", "Tall: {use: slots/Tile, picture: slots/plain_H1, rows: 3}");
  SpinAtRandom(200, 3, 0);
}

TEST_F(SpinningTest, ReelsStopFromLeftToRightAndReportOnce) {
  Open();
  std::vector<std::string> log;
  for (const int reel : {0, 4}) {
    IReelSpinEventDispatcher& events = Get<IReelsGridStateModel>().GetReelSpinEvents(reel);
    events.SlowDownStarted.Add(&owner, [&](int index) { log.push_back(Core::Format("slow {0}", index)); });
    // The tile is looked up during the event, so the reel must have its final tiles by the time
    // its bounce begins, even while others still turn.
    events.BounceBackStarted.Add(&owner, [&](int index) { log.push_back(TileAt(index, 0).SymbolId()); });
  }
  Get<ISpinScheduler>().Completed.Add(&owner, [&] { log.push_back("done"); });
  // No reel has stopped yet, so there is no tile to return.
  EXPECT_THROW(TileAt(0, 0), Reels::Models::VisibleStoppedTilesModelNotAvailableException);

  Run("StartReelsSpin");
  StepSeconds(1);
  Shot("reels_spinning");
  StopOn({0, 1, 2, 3, 5});
  StepSeconds(1);

  // Index 0 of the strip is WILD and index 5 is SCATTER. The single "done" at the end shows that
  // completion is reported once, after the last reel.
  EXPECT_THAT(log, ElementsAre("slow 0", "WILD", "slow 4", "SCATTER", "done"));
  EXPECT_THROW(TileAt(5, 0), Reels::Models::NoTileForGridCoords);
  // The middle reel is centred on the origin, so reel 4 lies to its right and row 2 below the
  // centre, at a negative y.
  const Engine::Vec2 registered = Get<ITilesGridInfoModel>().GetTileWorldPosition({4, 2});
  EXPECT_EQ(registered, Engine::Vec2(328, -142));
  EXPECT_EQ(TileAt(4, 2).GlobalPosition(), registered);
  EXPECT_EQ(Get<ITilesGridInfoModel>().GetReelCenterPointWorldPosition(2), Engine::Vec2(0, 0));
}

TEST_F(SpinningTest, ASlamWaitsForTheResultAndIsRememberedUntilTheNextStop) {
  Open();
  ISpinScheduler& reels = Get<ISpinScheduler>();
  // A request made while the reels rest is dropped, so it cannot slam the next spin.
  reels.RequestQuickStop();
  EXPECT_FALSE(Holds("IsQuickStopRequested"));

  reels.Start();
  reels.RequestQuickStop();
  StepSeconds(3);
  EXPECT_TRUE(Holds("IsQuickStopRequested"));
  // Three seconds without a result: the request stays pending, the reels turn on, and no slam is
  // announced until there are stops to land on.
  EXPECT_EQ(slams, 0);
  reels.RequestStop({.ReelStops = {1, 2, 3, 4, 5}});
  StepSeconds(0.5);
  EXPECT_FALSE(reels.IsSpinning());
  EXPECT_EQ(slams, 1);
  EXPECT_TRUE(Holds("WasQuickStopRequested"));

  reels.Start();
  StopOn({0, 0, 0, 0, 0});
  EXPECT_FALSE(Holds("WasQuickStopRequested"));
}

TEST_F(SpinningTest, LockAndSpinCellsShowTheRowsOfTheirColumn) {
  Open("HasLocknSpin: true, LocknSpinConfigVo: {numberOfReels: 15}", "reels: 15, rows: 1, width: 80");
  Get<ISpinScheduler>().Start();
  // Five stops serve fifteen cells. Cell 12 is column 12 % 5 = 2 and row 12 / 5 = 2, so it shows
  // index 3 + 2 = 5, while cell 2 is the top of the same column and shows 3.
  StopOn({1, 2, 3, 4, 5});
  EXPECT_EQ(TileAt(2, 0).Index(), 3);
  EXPECT_EQ(TileAt(12, 0).Index(), 5);
}

// What the game's container does as the game closes.
TEST_F(SpinningTest, ClosingTheReelsLetsGoOfTheirTilesAndListenersButThoseOfRegistration) {
  Open();
  // Gives the reels tiles to let go of; otherwise the checks after disposal would hold for an
  // empty model too.
  RestOn({0, 0, 0, 0, 0});
  int completed = 0;
  int registered = 0;
  int motionChanges = 0;
  ISpinScheduler& reels = Get<ISpinScheduler>();
  reels.Completed.Add(&owner, [&] { ++completed; });
  reels.ReelsRegistered.Add(&owner, [&] { ++registered; });
  Get<IReelsAnimationChanger>().AnimationConfigChanged.Add(&owner, [&] { ++motionChanges; });
  // The interfaces do not offer Dispose themselves, so each object is asked for it; a null pointer
  // means that it cannot be disposed.
  for (auto* disposable : {dynamic_cast<Core::IDisposable*>(&Get<IVisibleStoppedTilesModel>()),
                           dynamic_cast<Core::IDisposable*>(&reels),
                           dynamic_cast<Core::IDisposable*>(&Get<IReelsAnimationChanger>())}) {
    ASSERT_NE(disposable, nullptr);
    disposable->Dispose();
  }

  const IVisibleStoppedTilesModel& stopped = Get<IVisibleStoppedTilesModel>();
  // The number of reels survives disposal, only their tiles are gone.
  EXPECT_EQ(stopped.GetNumReels(), 5);
  EXPECT_TRUE(stopped.GetTilesOnReel(2).empty());
  EXPECT_THROW(stopped.GetTileForCoord({2, 0}), Reels::Models::VisibleStoppedTilesModelNotAvailableException);

  Get<IReelsContainerPM>().NotifyReelsRegistered();
  Get<IReelsAnimationChanger>().ChangeAnimationConfig(ReelAnimationConfig::QUICKSTOP);
  // The scheduler still spins and stops after disposal, so the zero counts below mean that the
  // listeners were removed, not that nothing happened.
  reels.Start();
  StopOn({1, 1, 1, 1, 1});
  EXPECT_EQ(registered, 1);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(motionChanges, 0);
}

using ReelMotionTest = Testing::RuntimeTest;

TEST_F(ReelMotionTest, FullSpeedLastsTheMinimumTimeAndThenTheStopDelay) {
  const Reels::ReelSpinAnimationConfigVO motion{.speedUpSeconds = 0.5f,
                                                .speedUpDelaySeconds = 0.2f,
                                                .slowDownSeconds = 0.5f,
                                                .topTilesPerSecondSpeed = 10,
                                                .minimumSpinSeconds = 1,
                                                .stopDelaySeconds = 0.3f};
  // Full speed from 70 must last 100, up to 170, and the stop delay adds 30. Stops asked for at 10
  // or 110 therefore both slow down at 200. At 300 the minimum is over, which leaves 300 + 30 =
  // 330. A quick stop at 110 drops the minimum but keeps the delay: 140.
  struct Case {
    int stopAt;
    bool quick;
    int slowsAt;
  };
  // In hundredths of a second; full speed begins at 70.
  for (const Case& spin :
       {Case{10, false, 200}, Case{110, false, 200}, Case{300, false, 330}, Case{110, true, 140}}) {
    int now = 0;
    int slowedAt = 0;
    Reels::ReelAnimationSelector reel({&owner, [] {}}, {&owner, [] { return 5.0f; }});
    reel.SlowDownStarted.Add(&owner, [&] { slowedAt = now; });
    reel.SetAnimationConfig(motion);
    reel.StartSpin();
    // Runs past the latest expected moment, 330, so a reel that never slows leaves `slowedAt` at 0
    // and fails.
    while (now < 400) {
      if (now++ == spin.stopAt) spin.quick ? reel.QuickStopSpin() : reel.StopSpin();
      reel.Tick(0.01f);
    }
    EXPECT_NEAR(slowedAt, spin.slowsAt, 1) << spin.stopAt;
  }
}

}  // namespace
}  // namespace Qor::Slots
