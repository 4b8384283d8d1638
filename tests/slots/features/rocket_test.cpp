/*
 * Plays spins with forced outcomes on a machine described in inline YAML and checks what the
 * rocket leaves on screen and in the balance. The flow runs ShowRocket after the stop and
 * FadeAndRemoveRocket after the win, so the view and the linked tiles are examined between those
 * two steps and again at idle. The last two tests cover a result without a rocket and stop and
 * skip presses at several rhythms.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/rocket/rocket.h"
#include "slots/tiles/tile.h"
#include "slots/win_presentation/scheduler.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {
namespace {

using namespace GameFeatures::Rocket;

class RocketTest : public Testing::MachineTest {
 protected:
  void OpenRocket() {
    OpenYaml(R"(
Symbols:
  abstract: true
  symbolsSet: {type: GameSymbolsSet, symbols: [{repeat: &ids [WILD, RW, H1, H2, H3, H4, L1, L2, L3, L4], id: $item, baseGame: 1, poolSize: 8}]}
  gamePrefabMaps:
    - id: Base
      prefabs:
        innerList:
          - {repeat: [WILD, H1, H2, H3, H4, L1, L2, L3, L4], id: $item, prefab: slots/PlainTile_$item, audio: slots/symbol_win}
          - {id: RW, prefab: slots/RocketTile, audio: slots/symbol_win}
Flow:
  extends: slots/BaseFlow
  sequences: {afterStop: [ShowRocket if HasRocket], afterWin: [FadeAndRemoveRocket if HasRocket]}
Game:
  extends: test_video/test_video_game
  game: test_rocket
  symbols: Symbols
  flow: Flow
  MasterInstaller:
    Win: {HasRocketWild: true, RocketConfigurationVo: {RocketPrefab: slots/RocketWild}}
)",
             "test_rocket");
  }

  // Reads the flag from the tile's own animator. A hidden tile is still listed among the stopped
  // tiles, so its presence there says nothing about whether it shows.
  static bool IsHidden(ITileView& tile) {
    return tile.TileAnimator().Animator()->GetBool(Tiles::TileAnimationId::HIDE_BOOL);
  }
};

TEST_F(RocketTest, TheFlightTurnsWildAndShowsTheWinsOnItsOwnTiles) {
  OpenRocket();
  const std::int64_t before = Balance();
  backend.ForceOutcome(Core::Value::Map({{"outcome", "rocketWild"}, {"minWins", 1}}));
  Spin();
  ASSERT_TRUE(StepUntilState("WIN_INTRO"));
  // Held by value, because the coordinates are needed again after the rocket has gone.
  const RocketInfoVO info = Get<IRocketDataProvider>().GetRocketInfo();
  const auto session = backend.LastSession();
  int wilds = 0;
  for (const auto& column : session.spins.front().grid)
    wilds += static_cast<int>(std::ranges::count(column, "WILD"));
  // One coordinate may hold something other than WILD in the grid: with five coordinates, four
  // wilds are enough.
  EXPECT_GE(wilds, static_cast<int>(info.WildCoords.size()) - 1);

  auto* rocket = Machine().GetInChildren<RocketView>();
  ASSERT_NE(rocket, nullptr);
  const Engine::Animator& frame = rocket->GetNode().FindDescendant("Frame")->Require<Engine::Animator>();
  const int direction = info.Direction;
  // Directions 0 to 4 are passed on as they are, and higher ones are mirrored. Direction 3 gives
  // Angle 3 and Reversed 0, while 6 gives Angle 8 - 6 = 2 and Reversed 1.
  EXPECT_EQ(frame.GetInt("Angle"), direction < 5 ? direction : 8 - direction);
  EXPECT_EQ(frame.GetInt("Reversed"), direction > 4 ? 1 : 0);
  EXPECT_EQ(Get<ILinkedTilesModel>().GetTilesForCoords(info.WildCoords).size(), info.WildCoords.size());
  for (const auto& tile : Get<IVisibleStoppedTilesModel>().GetTilesForCoords(info.WildCoords))
    EXPECT_TRUE(IsHidden(*tile));
  StepSeconds(0.6);
  Shot("rocket_wild");

  ASSERT_TRUE(StepUntilIdle());
  Step();
  EXPECT_EQ(Machine().GetInChildren<RocketView>(), nullptr);
  EXPECT_TRUE(Get<ILinkedTilesModel>().GetTilesForCoords(info.WildCoords).empty());
  for (const auto& tile : Get<IVisibleStoppedTilesModel>().GetTilesForCoords(info.WildCoords))
    EXPECT_FALSE(IsHidden(*tile));
  EXPECT_EQ(Balance(), before - TotalBet() + session.payout);
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A reply without its rocket is logged, and the flow goes on.
TEST_F(RocketTest, ARocketThatCannotBeShownLetsItsTasksComplete) {
  OpenRocket();
  backend.ForceOutcome("loss");
  ASSERT_TRUE(Play());
  for (const bool fade : {false, true}) {
    // Both arms are converted to the base task, since the conditional operator needs one common
    // type.
    const Core::Own<Sequences::AbstractTask> task =
        fade ? Core::Own<Sequences::AbstractTask>(Game().Create<FadeAndRemoveRocketTask>())
             : Core::Own<Sequences::AbstractTask>(Game().Create<ShowRocketTask>());
    bool completed = false;
    // Attached before Execute, because the task completes inside that call and no frame is stepped
    // afterwards.
    task->Completed.Add(&owner, [&] { completed = true; });
    task->Execute();
    EXPECT_TRUE(completed) << fade;
  }
  EXPECT_TRUE(TakeError("There should be rocket information"));
  EXPECT_EQ(Machine().GetInChildren<RocketView>(), nullptr);
}

TEST_F(RocketTest, PaysExactlyWheneverStopAndSkipArePressed) {
  OpenRocket();
  frameSeconds = 0.05;
  int period = 0;
  PressStopAndSkipEvery(period);
  for (const int each : {1, 3, 7, 19}) {
    // The assignment inside the macro changes the variable handed to PressStopAndSkipEvery and
    // also puts the number into failure messages.
    SCOPED_TRACE(period = each);
    const std::int64_t before = Balance();
    backend.ForceOutcome("rocketWild");
    ASSERT_TRUE(Play());
    Step();
    EXPECT_EQ(Machine().GetInChildren<RocketView>(), nullptr);
    EXPECT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout);
    EXPECT_EQ(Balance(), LedgerBalance());
  }
}

}  // namespace
}  // namespace Qor::Slots
