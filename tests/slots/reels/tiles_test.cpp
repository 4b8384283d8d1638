/*
 * Puts slot tiles through spins, pooling, tile-set changes and animations, and checks both the
 * state they show and the names they report when an animation ends. Many tests open a scene, rest
 * the reels on chosen stops, ask a tile's animator or a reel task for an animation and step time
 * forward. Others build a single tile from an inline template, so that the animator states a test
 * relies on stand next to its checks. Listen gathers completion names in a list shared with the
 * test body, and a test with several stages empties that list between them. Because the names
 * arrive in order, a missing, early or doubled ending fails the comparison.
 */
#include "reels_fixture.h"
#include "slots/reels/reel_tasks.h"
#include "slots/reels/symbol_tasks.h"
#include "slots/tiles/tile_animators.h"
#include "slots/tiles/tile_factories.h"

namespace Qor::Slots {
namespace {

using Reels::Tasks::AnimationReelTriggerMode;
using ::testing::ElementsAre;

class TilesTest : public ReelsTest {
 protected:
  // Only endings raised after this call are recorded, so it has to come before the first animation
  // that a test wants to count.
  void Listen(ITileView& tile) {
    tile.TileAnimator().Completed.Add(&owner,
                                      [this](ITileView&, const std::string& name) { ended.push_back(name); });
  }
  // The image is looked up anew on each call, which matters after a spin, when another tile may
  // stand at the same place.
  static Engine::Image& ArtOf(ITileView& tile) {
    return tile.TileNode().Find("Body/Art")->Require<Engine::Image>();
  }
  static std::string StateOf(ITileView& tile) {
    return std::string(tile.TileAnimator().Animator()->CurrentState().name);
  }

  // The inline templates hold no TileView; it is added to the fresh instance here, so a template
  // needs to describe only its animator and children.
  TileView& TileOf(const std::string& templateName) {
    return bundle->Load<Engine::Template>(templateName)->Instantiate(nullptr, &container).Add<TileView>();
  }

  // Names of the animations that have ended, oldest first.
  std::vector<std::string> ended;
};

TEST_F(TilesTest, TheSharedTileReportsEachAnimationOnceAndAnInterruptedOneAtOnce) {
  Open();
  RestOn({0, 3, 0, 9, 4});
  ITileAnimator& animator = TileAt(0, 0).TileAnimator();
  Listen(TileAt(0, 0));
  // Each of these animations lasts longer than 10 steps and ends within the 1.5 seconds that
  // follow. Emptying the list each time makes a late second report show up in the next round.
  for (const TileAnimation animation : {TileAnimation::ATTENTION, TileAnimation::WIN,
                                        TileAnimation::WIN_BONUS_INTRO, TileAnimation::WIN_BONUS_OUTRO}) {
    animator.Animate(animation);
    Step(10);
    EXPECT_THAT(ended, ElementsAre());
    StepSeconds(1.5);
    EXPECT_THAT(std::exchange(ended, {}), ElementsAre(TileAnimationId::GetText(animation)));
  }

  // One picture is to show four states: the tiles at index 0 win on reels 0 to 2 and call for
  // attention on reels 3 and 4, while those at index 2 dim on reels 0 to 3 and hide on reel 4.
  for (int reel = 0; reel < 5; ++reel) {
    TileAt(reel, 0).TileAnimator().Animate(reel < 3 ? TileAnimation::WIN : TileAnimation::ATTENTION);
    TileAt(reel, 2).TileAnimator().Animate(reel < 4 ? TileAnimation::DIM : TileAnimation::HIDE);
  }
  Step(14);
  Shot("tile_states");
  // The tile is still in the win begun before the shot, so this request cuts that one short. The
  // first TriggerWin is the interrupted win; the second comes only when the new one has run its
  // length.
  animator.Animate(TileAnimation::WIN);
  Step(30);
  EXPECT_THAT(ended, ElementsAre("TriggerWin"));
  StepSeconds(1);
  EXPECT_THAT(ended, ElementsAre("TriggerWin", "TriggerWin"));
}

TEST_F(TilesTest, TilesComeBackFromThePoolSharpBrightAndShown) {
  Open();
  RestOn({0, 0, 0, 0, 0});
  // This sprite at rest is the reference: after each spin the art must show the very same one
  // again.
  const Core::Own<Engine::Sprite> sharp = ArtOf(TileAt(0, 0)).sprite;
  // Reels 1 and 3 are dimmed and reels 0, 2 and 4 hidden, so that tiles go into the spins with
  // both kinds of leftover state.
  for (int reel = 0; reel < 5; ++reel)
    TileAt(reel, 0).TileAnimator().Animate(reel % 2 ? TileAnimation::DIM : TileAnimation::HIDE);
  StepSeconds(0.5);
  // Without proof that hiding took effect, the checks after the spins could pass on tiles that had
  // never changed.
  ASSERT_FALSE(ArtOf(TileAt(0, 0)).GetNode().ActiveInHierarchy());

  for (int spin = 0; spin < 4; ++spin) {
    Get<ISpinScheduler>().Start();
    StopOn({0, 0, 0, 0, 0});
    for (int reel = 0; reel < 5; ++reel) {
      const Engine::Image& art = ArtOf(TileAt(reel, 0));
      EXPECT_TRUE(art.GetNode().ActiveInHierarchy());
      EXPECT_EQ(art.color.r, 1);
      EXPECT_EQ(art.sprite, sharp);
    }
  }
}

TEST_F(TilesTest, APoolReusesItsOldestTileAndDestroysTheSurplus) {
  Open();
  ITileViewFactory& factory = Get<ITileViewFactory>();
  // These references do not keep a tile alive, so one that was destroyed can be told from one that
  // waits in the pool.
  std::vector<Core::Ref<TileView>> tiles;
  // Nine tiles are made and given back in the same order. The eighth is still alive afterwards and
  // the ninth is gone, and the next request is served with tiles[0], the one given back first.
  for (int i = 0; i < 9; ++i) tiles.emplace_back(factory.Create("H4", i));
  for (const auto& tile : tiles) tile->Remove();
  Step();
  EXPECT_TRUE(tiles[7]);
  EXPECT_FALSE(tiles[8]);
  EXPECT_EQ(&factory.Create("H4", 0), tiles[0].Get());
  // An unknown symbol or tile set is an error for the caller, not an empty tile.
  EXPECT_THROW(factory.Create("H9", 0), std::invalid_argument);
  EXPECT_THROW(Get<ITileSetSelector>().SelectTileSet(TileSymbolSets::FreeSpins),
               Tiles::Factories::TileSymbolSetNotFoundException);
}

TEST_F(TilesTest, TheNextGameStateChoosesTheArt) {
  // The outer repeat makes one map per tile set: symbol H1 gets slots/PlainTile_H1 in Base but
  // slots/PlainTile_H2 in FreeSpins. The other symbols get PlainTile_L1 in both, so H1 alone tells
  // the sets apart.
  Open(R"(availableSymbolsConfigVo: {gamePrefabMaps: [{repeat: {Base: H1, FreeSpins: H2}, id: $key,
            prefabs: {innerList: [{id: H1, prefab: slots/PlainTile_$item},
              {repeat: [WILD, SCATTER, H2, H3, H4, L1, L2, L3, L4], id: $item, prefab: slots/PlainTile_L1}]}}]})");
  // With nothing but H1 on the strips, the name of a visible tile depends on the chosen set alone.
  SetStrips(std::vector<std::string>(5, "H1"));
  // RESPINS has no map of its own in the configuration and is expected to take the FreeSpins art.
  // Coming last, BASEGAME shows that the change also works in the other direction.
  for (const auto& [state, art] :
       {std::pair{"FREESPINS", "PlainTile_H2"}, {"RESPINS", "PlainTile_H2"}, {"BASEGAME", "PlainTile_H1"}}) {
    Get<ISpinDataProvider>().SetNextGameState(state);
    EXPECT_EQ(*Run("ChangeTileSet"), 1);
    EXPECT_EQ(Get<IReelsContainerPM>().GetCurrentTilesInReels()[0][1]->TileNode().name, art);
  }
}

// A tile animates only while some of it lies inside the rows of its reel, both bounds excluded; a tile that
// is marked as oversized animates wherever it is.
TEST_F(TilesTest, ATileAnimatesWhileItOverlapsItsReel) {
  Open("", "", R"(
Animated:
  Animator:
    Idle:)");
  TileView& tile = TileOf("Animated");
  tile.SetReelTileCount(3);
  const Engine::Animator& animator = *tile.TileAnimator().Animator();
  struct Case {
    int rows;
    bool oversized;
    float position;
    bool animates;
  };
  // The upper bound follows the tile's height: one row stops animating at 0 and two rows at 1, so
  // 0.9 is still inside for the latter. On this reel of three rows the lower bound for a single
  // row is -4, hence -3.9 animates and -4 does not.
  for (const Case& test : {Case{1, false, 0, false}, Case{1, false, -0.5f, true}, Case{1, false, -4, false},
                           Case{1, false, -3.9f, true}, Case{2, false, 0.9f, true}, Case{2, false, 1, false},
                           Case{1, true, 7, true}, Case{1, true, -9, true}}) {
    SCOPED_TRACE(testing::Message() << test.rows << " rows at " << test.position);
    // The same tile is set up again for each case, so a flag or height left over from the case
    // before would also be caught.
    tile.Init(0, {.heightMultiplier = test.rows, .oversized = test.oversized}, "H1");
    tile.SetPosition(test.position);
    EXPECT_NEAR(tile.Position(), test.position, 1e-4);
    EXPECT_EQ(animator.Enabled(), test.animates);
  }
  // The two conversions must undo each other whatever the tile's height, or a position would shift
  // when it is read back.
  for (const int rows : {1, 2, 3}) {
    tile.Init(0, {.heightMultiplier = rows}, "H1");
    EXPECT_FLOAT_EQ(tile.ScreenToTiles(tile.TilesToScreen(-2.5f)), -2.5f) << rows;
  }
}

TEST_F(TilesTest, ABridgedAnimatorSendsOneTriggerAtATime) {
  // The behaviour on each state carries the animation that the state belongs to: STOP on Rest and
  // WIN on Win.
  Open("", "", R"(
Bridged:
  Animator:
    Rest: {behaviours: [{MechanimTileControllerBridge: {animation: {animation: STOP}}}]}
    Win: {seconds: 0.5, then: Rest, behaviours: [{MechanimTileControllerBridge: {animation: {animation: WIN}}}]}
    on: {TriggerWin: Win, TriggerStop: Rest})");
  TileView& tile = TileOf("Bridged");
  Listen(tile);
  // Three requests in a row raise nothing until time moves on. Then the stop ends first. No
  // transition in the template answers Unknown, and it ends ahead of the win although it was asked
  // for later; the win ends last, after its half second.
  tile.TileAnimator().BackToIdle();
  tile.TileAnimator().Animate(TileAnimation::WIN);
  tile.TileAnimator().Animate("Unknown");
  EXPECT_THAT(ended, ElementsAre());
  StepSeconds(1);
  EXPECT_THAT(ended, ElementsAre("TriggerStop", "Unknown", "TriggerWin"));
}

// The markers stay heard from one animation to the next: each ends only the animation of its own kind, and
// only once.
TEST_F(TilesTest, AMarkedAnimatorEndsEachAnimationByItsOwnMarker) {
  // The win's marker sits on Won, the state after Win, so a win ends only when its half second is
  // over. The marker for attention sits on the looping state itself.
  Open("", "", R"(
Marked:
  Animator:
    Idle:
    Attending: {seconds: 1, loop: true, behaviours: [AttentionCompletedMechanimEvent]}
    Win: {seconds: 0.5, then: Won}
    Won: {behaviours: [WinCompletedMechanimEvent], then: Idle}
    on: {TriggerAttention: Attending, TriggerWin: Win})");
  TileView& tile = TileOf("Marked");
  Listen(tile);
  for (int round = 0; round < 2; ++round) {
    tile.TileAnimator().Animate(TileAnimation::ATTENTION);
    Step(5);
    EXPECT_EQ(StateOf(tile), "Attending");
    // Interrupted, the attention ends at once; leaving its state does not end the win.
    tile.TileAnimator().Animate(TileAnimation::WIN);
    EXPECT_THAT(std::exchange(ended, {}), ElementsAre("TriggerAttention"));
    Step(5);
    EXPECT_EQ(StateOf(tile), "Win");
    EXPECT_THAT(ended, ElementsAre());
    StepSeconds(1);
    EXPECT_THAT(std::exchange(ended, {}), ElementsAre("TriggerWin"));
  }
}

// A flow that goes on when an animation is cut short may ask the same tile for its next one at once; that
// request stands over the one that cut it short, whichever that was.
TEST_F(TilesTest, AnAnimationAskedForAsTheLastOneIsCutShortIsPlayed) {
  Open("", "", R"(
Marked:
  Animator:
    Idle:
    Win: {seconds: 1, then: Won}
    Won: {behaviours: [WinCompletedMechanimEvent], then: Idle}
    Intro: {seconds: 0.5, then: Entered}
    Entered: {behaviours: [WinBonusIntroCompletedMechanimEvent], then: Idle}
    on: {TriggerStop: Idle, TriggerWin: Win, TriggerWinBonusIntro: Intro})");
  TileView& tile = TileOf("Marked");
  Listen(tile);
  ITileAnimator& animator = tile.TileAnimator();
  const Core::Scope chaining;
  // The completion is raised while the cutting call is still running, so this request reaches the
  // animator from inside BackToIdle or Reset.
  animator.Completed.Add(&chaining, [&](ITileView&, const std::string& name) {
    if (name == TileAnimationId::WIN) animator.Animate(TileAnimation::WIN_BONUS_INTRO);
  });
  for (const auto& cut :
       std::vector<std::function<void()>>{[&] { animator.BackToIdle(); }, [&] { animator.Reset(); }}) {
    animator.Animate(TileAnimation::WIN);
    Step(5);
    ASSERT_EQ(StateOf(tile), "Win");
    cut();
    EXPECT_THAT(std::exchange(ended, {}), ElementsAre("TriggerWin"));
    Step(5);
    // TriggerStop leads to Idle, so Idle here would mean that the cut had overridden the request
    // made during it.
    EXPECT_EQ(StateOf(tile), "Intro");
    StepSeconds(1);
    EXPECT_THAT(std::exchange(ended, {}), ElementsAre("TriggerWinBonusIntro"));
  }
}

TEST_F(TilesTest, AFlipBookPlaysOncePausesAndLoops) {
  // The book has three sprites at 10 frames a second, so one pass takes 0.3 seconds. Only WIN has
  // a book.
  Open("", "", R"(
Flipping:
  FlipBookAnimator: {Idle: Still, animations: [{ID: WIN, animation: Book}]}
  children:
    Still: {Image: {sprite: coin}}
    Book: {Image: {}, FlipBookRenderer: {Sprites: [coin, star, glow], FramesXSecond: 10}})");
  TileView& tile = TileOf("Flipping");
  auto& animator = dynamic_cast<Tiles::FlipBookTileAnimator&>(tile.TileAnimator());
  const Engine::Node& still = *tile.GetNode().Find("Still");
  Listen(tile);
  // DIM has no book to play and is still reported as ended, so a flow waiting for it can go on.
  animator.Animate(TileAnimation::DIM);
  animator.Animate(TileAnimation::WIN);
  // While the animator is disabled the book stands still: a whole second, over three times its
  // length, passes without the win ending.
  animator.Disable();
  StepSeconds(1);
  EXPECT_THAT(ended, ElementsAre("TriggerDim"));
  animator.Enable();
  // 0.4 seconds cover the full 0.3-second pass, after which the still picture is shown again.
  StepSeconds(0.4);
  EXPECT_TRUE(still.ActiveSelf());

  // A loop reports no ending. After a second, more than three passes, the still picture is hidden
  // and the list has gained nothing.
  animator.LoopAnimation(TileAnimation::WIN);
  StepSeconds(1);
  EXPECT_FALSE(still.ActiveSelf());
  EXPECT_THAT(ended, ElementsAre("TriggerDim", "TriggerWin"));
  // Names are matched with their case, and a name that is no known animation is refused, unlike
  // DIM, which is known but has no book.
  EXPECT_THROW(animator.Animate("triggerwin"), std::invalid_argument);
}

TEST_F(TilesTest, AnimationTasksWaitForEveryTileThatStays) {
  Open();
  RestOn({0, 1, 0, 3, 3});
  // Run gives back a live count of the task's completions. Both tasks here are through without a
  // step of time.
  EXPECT_EQ(*Run("ShowAnimationForSymbol", "H4", "TriggerWin", false), 1);
  EXPECT_EQ(*Run("ShowAnimationForSymbolOnReel", 3, "SCATTER", TileAnimation::WIN, true), 1);

  // Reel 1 is not in the list, so its tile has to stay idle.
  const auto done = Run("ShowAnimationForSymbolOnReels", "0,2,3", "H1", TileAnimation::WIN, false);
  Step(10);
  EXPECT_EQ(StateOf(TileAt(2, 1)), "Win");
  EXPECT_EQ(StateOf(TileAt(1, 0)), "Idle");
  // Tiles taken away in the middle of the win must neither complete the task early nor keep it
  // waiting for good. The count stays 0 while the other tiles play and reaches 1 when they are
  // done.
  Get<IReelsContainerPM>().ReelSpinningStrategies().at(0)->ClearTiles();
  EXPECT_EQ(*done, 0);
  StepSeconds(1);
  EXPECT_EQ(*done, 1);

  // The task that stops the animation completes at once, while the tile itself is back in Idle two
  // steps later.
  TileAt(4, 2).TileAnimator().Animate(TileAnimation::POTENTIAL_WIN);
  Step(2);
  EXPECT_EQ(*Run("StopAnimationForSymbolOnEvent", "SCATTER",
                 Reels::Tasks::StopAnimationTriggerMode::SPIN_COMPLETED),
            1);
  Step(2);
  EXPECT_EQ(StateOf(TileAt(4, 2)), "Idle");
}

TEST_F(TilesTest, ALandingAnimationFollowsItsReelUnlessThePlayerSlams) {
  Open();
  ISpinScheduler& reels = Get<ISpinScheduler>();
  const auto start = [&] {
    reels.Start();
    // Stop 5 brings the SCATTER to the tile that is checked below.
    reels.RequestStop({.ReelStops = {5, 0, 0, 0, 0}});
    return Run("ShowAnimationForSymbolOnReelEvent", 0, "SCATTER", TileAnimation::ATTENTION,
               AnimationReelTriggerMode::BOUNCE_BACK, true, true, "StopReel1");
  };
  for (const bool slam : {false, true}) {
    const auto done = start();
    // This second task only finds the moment of the bounce back, so the test need not count the
    // steps of a spin.
    const auto landed = Run("WaitForReelEventTask", 0, Reels::Tasks::ReelAnimationPhase::REEL_BOUNCE_BACK);
    StepUntil([&] { return *landed > 0; });
    Step(3);
    EXPECT_EQ(StateOf(TileAt(0, 0)), "Landing");
    if (slam) reels.RequestQuickStop();
    // A slam releases the waiting task at once; otherwise the count stays 0 until the landing
    // animation is over. Either way it ends at exactly 1.
    EXPECT_EQ(*done, slam ? 1 : 0);
    StepSeconds(2);
    EXPECT_EQ(*done, 1);
  }
}

// Flows store a reel's moment by its number, and the reel tasks and the symbol tasks number the two the other
// way round.
TEST(ReelMomentsTest, AreNumberedOppositelyByTheReelTasksAndTheSymbolTasks) {
  // Reordering either enum would change the meaning of the numbers that flows have already stored.
  EXPECT_EQ(Core::EnumName(static_cast<Reels::Tasks::ReelAnimationPhase>(0)), "REEL_STOP");
  EXPECT_EQ(Core::EnumName(static_cast<AnimationReelTriggerMode>(0)), "BOUNCE_BACK");
}

TEST_F(TilesTest, ThePlayerPicksOneOfTheSymbolsTiles) {
  Open();
  RestOn({5, 0, 4, 0, 0});
  EXPECT_EQ(*Run("WaitForSymbolClickedTask", "H4", "", "", false), 1);

  // The tap picks the tile under Reel2. The SCATTER at (0, 0) is passed over and takes the dimming
  // animation, while the task waits for the picked tile's win.
  const auto done = Run("WaitForSymbolClickedTask", "SCATTER", "TriggerInstantDim", "TriggerWin", true);
  Tap("Reel2/PlainTile_SCATTER");
  Step(3);
  EXPECT_EQ(StateOf(TileAt(0, 0)), "Dimmed");
  // The tile passed over has no button any more, so it cannot be picked while the win is still
  // playing.
  EXPECT_EQ(TileAt(0, 0).TileNode().Get<Engine::Button>(), nullptr);
  EXPECT_EQ(*done, 0);
  StepSeconds(1.2);
  EXPECT_EQ(*done, 1);
}

}  // namespace
}  // namespace Qor::Slots
