/*
 * Checks when the anticipation effect and the scatter animations start and which reels they cover.
 * The fixture opens a free-spins game, optionally with its own anticipation sequence, and picks
 * reel stops that put scatters on chosen reels. Tests then watch views and animator states frame
 * by frame while the reels turn, because the effects are gone by the time the machine is idle. The
 * rules behind them are also tried on hand-written grids.
 */
#include "round_fixture.h"
#include "slots/anticipation/tasks.h"
#include "slots/attention/attention.h"
#include "slots/attention/scatters.h"

namespace Qor::Slots {
namespace {

using namespace GameFeatures::Anticipation;

// Gives the tasks fixed ids for the wild and the scatter. SCATTER is also the id that
// SpinWithScattersOn and ReelsSeenIn look for.
struct PlainSymbolIds final : Core::Object, Symbols::ISymbolIDProvider {
  std::string GetWildSymbolID() const override { return "WILD"; }
  std::string GetScatterSymbolID() const override { return "SCATTER"; }
};

class AnticipationTest : public RoundTest {
 protected:
  // The ids are bound before the game is opened, so they are there when it is built. The fields
  // are pasted into the game's YAML and need an indentation of two spaces.
  void OpenWithSteps(const std::string& steps, const std::string& fields = "") {
    Host().Bind<PlainSymbolIds>().As<Symbols::ISymbolIDProvider>();
    OpenWithFreeSpins(
        "  flow: Flow\n" + fields,
        "Flow: {type: GameFlow, extends: slots/FreeSpinsFlow, sequences: {anticipation: " + steps + "}}");
  }

  // Spins to a grid that has scatters on just these reels.
  void SpinWithScattersOn(const std::set<int>& reels) {
    Get<IReelsModel>().SetReelGridId("BASEGAME");
    std::vector<int> stops;
    for (const auto& reel : Get<IReelsModel>().GetReelGridSet()) {
      // A reel shows the three symbols from its stop onwards.
      const auto showsScatter = [&reel](int stop) {
        return std::count(reel.symbols.begin() + stop, reel.symbols.begin() + stop + 3, "SCATTER") > 0;
      };
      int stop = 0;
      // The number of stops found so far is the index of the current reel. The modulus keeps the
      // window on the strip: with 30 symbols the stops run from 0 to 27, and 27 + 3 = 30. A strip
      // needs at least one fitting stop for the loop to end.
      while (showsScatter(stop) != reels.contains(Core::Count(stops)))
        stop = (stop + 1) % (Core::Count(reel.symbols) - 2);
      stops.push_back(stop);
    }
    backend.ForceStops(stops);
    Spin();
  }

  // The reels whose scatter is seen in that state of its animator before the spin is over.
  std::set<int> ReelsSeenIn(std::string_view state) {
    std::set<int> reels;
    const auto& tiles = Get<IVisibleStoppedTilesModel>();
    // The condition doubles as an observer: it collects reels on each frame and ends the wait when
    // the state is no longer SPINNING.
    StepUntil([&] {
      for (int reel = 0; reel < tiles.GetNumReels(); ++reel) {
        for (const auto& tile : tiles.GetTilesOnReel(reel)) {
          if (tile && tile->SymbolId() == "SCATTER" &&
              tile->TileAnimator().Animator()->CurrentState().IsName(state))
            reels.insert(reel);
        }
      }
      return State() != "SPINNING";
    });
    return reels;
  }

  float ReelX(int reel) const { return Get<ITilesGridInfoModel>().GetReelCenterPointWorldPosition(reel).x; }
};

TEST_F(AnticipationTest, MovesOverTheLastReelsAfterTwoScatters) {
  OpenWithFreeSpins();
  SpinWithScattersOn({0, 2});
  for (const int reel : {3, 4}) {
    StepUntil([&] {
      const auto* effect = Machine().GetInChildren<AnticipationOnReelView>();
      return effect && std::abs(effect->GetNode().Position().x - ReelX(reel)) < 1;
    });
    if (reel == 3) ShootAfter(0.3, "anticipation");
  }
  StepUntilIdle();

  Step();
  bool isShown = false;
  // Looks on every frame and keeps a sighting, as an effect that came and went would be missed at
  // idle.
  BeforeFrame.Add(&owner, [&] { isShown |= Has<AnticipationOnReelView>(); });
  // The second scatter lands on index 3, which leaves only the last reel, and no effect is
  // expected for that one.
  SpinWithScattersOn({0, 3});
  StepUntilIdle();
  EXPECT_FALSE(isShown);
}

TEST_F(AnticipationTest, TheScenesEffectShowsUntilItIsHidden) {
  OpenWithSteps("[also: [ScheduleShowAnticipation(3), WaitForReelToStopTask(5), HideAnticipation]]",
                "  children: {Effect: {AnticipationView: {anticipationPrefab: slots/AnticipationEffect}}}");
  SpinWithScattersOn({});
  StepUntil([&] { return Get<IAnticipationModel>().IsPlaying(); });
  const Engine::Node& effect = *Machine().Find("Effect");
  EXPECT_FLOAT_EQ(effect.Child(0).Position().x, ReelX(3));
  StepUntilIdle();
  StepSeconds(0.5);
  EXPECT_FALSE(Get<IAnticipationModel>().IsPlaying());
  // The Effect node belongs to the scene and stays; only the effect put under it is removed.
  EXPECT_EQ(effect.ChildCount(), 0);
}

TEST_F(AnticipationTest, AReelThatDoesNotExistIsLoggedAndTheWinIsPaid) {
  OpenWithSteps("[ScheduleShowAnticipation(0), 'ShowAnticipation(4, STOP, 5, STOP)']");
  PlayAndSettle("win");
  // Scheduling for reel 0 refers to the reel before it, 0 - 1 = -1. Reel 5 is one past the last of
  // the five, which are numbered 0 to 4.
  EXPECT_TRUE(TakeError("no reel -1"));
  EXPECT_TRUE(TakeError("no reel 5"));
}

TEST_F(AnticipationTest, ConditionsCombineTheirRules) {
  OpenWithFreeSpins();
  SpinWithScattersOn({});
  StepUntilIdle();
  // S counts on reels 1 and 2, FG on reel 2 and X on none. S on 1 with FG on 2 satisfies the any
  // rule, as each reel has some symbol. FG alone satisfies the whole rule but leaves reel 1 empty
  // for the other.
  AnticipationModel model({{"S", {1, 2}}, {"FG", {2}}, {"X", {}}}, true);
  HasAnyFreespinsOnReelsCondition any(model, Get<ISpinDataProvider>());
  HasFreespinsOnReelsCondition whole(model, Get<ISpinDataProvider>());
  const struct {
    SymbolGrid grid;
    bool any, whole, scatters;
  } cases[] = {{{{"A"}, {"A", "S"}, {"S"}}, true, true, true},
               {{{"A"}, {"S"}, {"FG"}}, true, true, false},
               {{{"A"}, {"A"}, {"FG"}}, false, true, false},
               {{{"S"}, {"S"}, {"X"}}, false, false, false}};
  for (const auto& each : cases) {
    // Writes into the provider's own grid, which the conditions read at each isMet, so no spin is
    // needed per case.
    Get<ISpinDataProvider>().GetReelGridSymbols() = each.grid;
    EXPECT_EQ(any.isMet(), each.any);
    EXPECT_EQ(whole.isMet(), each.whole);
    EXPECT_EQ(Get<ShouldPlayAnticipationCondition>().isMet(), each.scatters);
  }
}

TEST_F(AnticipationTest, AttentionEndsAtTheFirstReelWithoutTheSymbol) {
  OpenWithSteps("[also: AttentionAnimation]");
  SpinWithScattersOn({0, 3});
  // Reel 1 has no scatter, so the run ends there and the one on reel 3 stays still.
  EXPECT_EQ(ReelsSeenIn("Landing"), std::set{0});
}

TEST_F(AnticipationTest, ScatterAttentionStartsOnTheSecondReel) {
  OpenWithSteps("[also: AnimateScatters]");
  SpinWithScattersOn({0, 1, 2, 4});
  // Reel 0 is left out as the first, and reel 3 has no scatter, which ends the run before reel 4.
  EXPECT_EQ(ReelsSeenIn("Landing"), (std::set{1, 2}));
}

TEST_F(AnticipationTest, LandedSymbolsPulseWhileTheTriggerIsPossible) {
  OpenWithSteps("[also: ShowAttentionAnimationTask(true)]");
  SpinWithScattersOn({});
  ASSERT_TRUE(StepUntilIdle(20));
  SpinWithScattersOn({0});
  ASSERT_TRUE(StepUntilIdle(20));
  SpinWithScattersOn({0, 1});
  EXPECT_THAT(ReelsSeenIn("PotentialWin"), ::testing::Contains(0));
}

}  // namespace
}  // namespace Qor::Slots
