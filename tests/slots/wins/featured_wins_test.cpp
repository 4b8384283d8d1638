/*
 * Plays forced spins on a variant of the test machine and checks how a win is rolled up,
 * emphasised, highlighted, voiced and announced. The fixture opens one YAML scene before each
 * test; the test then sets the backend's outcome, spins, and steps frames until the state, text or
 * callback it waits for. Presenters and models come from the game through Get and tasks through
 * Create, so they work on the win data that the last spin left. A spin must therefore come before
 * the lines or totals are read.
 */
#include "presentation_fixture.h"

#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "slots/utils/formatting_tools.h"
#include "slots/win_lines/highlights.h"
#include "slots/win_lines/line_loop.h"
#include "slots/win_lines/loopers.h"
#include "slots/win_lines/paylines.h"
#include "slots/win_presentation/components.h"
#include "slots/win_presentation/conditions.h"
#include "slots/win_presentation/count_up.h"
#include "slots/win_presentation/five_of_a_kind.h"
#include "slots/win_presentation/tasks.h"
#include "slots/win_presentation/win_audio.h"

namespace Qor::Slots {
namespace {

using namespace WinPresentation::Features;
using ::testing::ElementsAreArray;

// The tests lean on particular entries of this scene. H1 and L1 alone have sound entries, the
// second count-up range is shorter than the count-up offset, and BarePaylines is a spare view that
// a test hands to the presenter itself.
class FeaturedWinsTest : public WinPresentationsTest {
 protected:
  void SetUp() override {
    // Both prefabs report their end from an animator state: Emphasis raises its event in Leaving,
    // Spark in Done. A state renamed or dropped here without its behaviour would leave the
    // presenters waiting for an event that no longer comes.
    OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  flow: Flow
  FiveOakMonoInstaller: {sound: {FiveOfAKindSFX: fanfare, FOAKVoiceOver: coins}}
  MasterInstaller:
    Win:
      sfx:
        - {id: H1, baseAudioClip: fanfare, bonusAudioClip: fanfare, audioID: 7}
        - {id: L1, baseAudioClip: coins, bonusAudioClip: coins, audioID: 3}
      WinComponentsConfigVo:
        winCountUpTimeInSeconds: 2
        winCountUpTimeOffset: 0.2
        winCountUpAbortAudio: {WinCountUpAbort: coins}
        winCountUpRangeSounds: [{winRangeStart: 0, audioClip: slots/win_small, countUpTime: 2}, {winRangeStart: 5, audioClip: slots/win_big, countUpTime: 0.1}]
        winEmphasisPrefab: Emphasis
      TileHighlightConfigVo: {HighlightWinLines: true, ShowWinLineMessage: true}
  children:
    WinLines: {TileHighlightView: {TileHighlightPrefab: Spark}}
    WinMessage:
      at: [0, -200]
      WinMessagePresenter: {animator: ., showBoolParameter: Showing, messageLabel: ., winMessageFormat: "LINE PAYS {0}"}
      Label: {style: gold, size: 36, takesHits: false}
      Animator: {parameters: {Showing: false}, Hidden: {alpha: 0}, Shown: {alpha: 1}, when: {Showing: Shown, not Showing: Hidden}}
    FiveOak: {FiveOAKView: {fiveOfAKindPrefab: slots/FiveOfAKind}}
    BarePaylines: {PaylinesHighlightView: {}}
    Linked: {use: slots/Tile, picture: slots/plain_H1, LinkedTileView: {}, at: [560, 200], scale: 0.5}
Flow: {type: GameFlow, extends: slots/BaseFlow, sequences: {celebrate: [TriggerWinCountup], afterWin: [ShowWinEmphasisTask if HasWin]}}
Emphasis:
  SortingGroup: {sortingOrder: 53}
  WinEmphasisView: {_animator: .}
  Label: {style: gold, size: 64, text: NICE WIN, takesHits: false}
  Animator:
    Waiting: {scale: 0, on: {TriggerWinEmphasis: Showing}}
    Showing: {seconds: 0.6, scale: {0: 0, 0.2: 1.1, end: 1, ease: OutBack}, then: Leaving}
    Leaving: {seconds: 0.2, scale: [1, 0], behaviours: [WinEmphasisCompleteMechanimEvent], then: Gone}
    Gone: {scale: 0}
Spark:
  size: [184, 162]
  Image: {sprite: slots/tile_frame, takesHits: false}
  Animator:
    Glowing: {seconds: 0.5, alpha: [0, 1, 0], then: Done}
    Done: {behaviours: [WinHighlightCompletedMechanimEvent], then: Gone}
    Gone: {alpha: 0}
)");
  }
};

TEST_F(FeaturedWinsTest, TheWinRollsWithItsRangeAndIsEmphasised) {
  auto& shown = Get<CountUp::IWinCountUpModel>();
  std::vector<std::int64_t> values;
  shown.CurrentCountUpWinAmountUpdated.Add(&owner,
                                           [&] { values.push_back(shown.CurrentCountUpWinAmount()); });
  frameSeconds = 0.1;
  const std::int64_t before = Balance();
  backend.ForceOutcome(Core::Value::Map({{"outcome", "win"}, {"maxTimesBet", 4}}));
  // Spin only starts the round, where PlayWin would play it out; the roll has to be looked at
  // halfway.
  Spin();
  ASSERT_TRUE(StepUntilState("WIN_INTRO"));
  // Updates from before the intro are dropped, so that the list holds only figures of this roll.
  values.clear();
  StepSeconds(0.9);
  const std::int64_t win = Get<IWinDataProvider>().TotalWin();
  ASSERT_FALSE(values.empty());
  // The range from 0 lasts 2 seconds, of which the offset takes 0.2, so the roll runs for 1.8 and
  // stands at half the win after 0.9. A frame of 0.1 seconds moves it by about 5.6% of the win,
  // which the tolerance of 6% just covers.
  EXPECT_NEAR(static_cast<double>(values.back()), win / 2.0, win * 0.06);
  ASSERT_TRUE(StepUntil([&] { return robot.ShowsText("NICE WIN"); }));
  Shot("win_emphasis");
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(values.back(), win);
  // The bet leaves the balance once and the win enters it once, however many figures were shown on
  // the way.
  EXPECT_EQ(Balance(), before - TotalBet() + win);

  // A range whose roll is shorter than the offset shows the whole win at once.
  backend.ForceOutcome(Core::Value::Map({{"outcome", "bigWin"}}));
  Spin();
  ASSERT_TRUE(StepUntilState("WIN_INTRO"));
  values.clear();
  Step(2);
  // This range gives 0.1 seconds against an offset of 0.2, which leaves no time to roll, so no
  // partial figure may turn up among the updates.
  EXPECT_THAT(values, ::testing::Each(Get<IWinDataProvider>().TotalWin()));
  ASSERT_TRUE(StepUntilIdle());
}

TEST_F(FeaturedWinsTest, HighlightsFrameEachTileAndTheWinMessageShowsTheLine) {
  PlayWin(Core::Value::Map({{"minWins", 2}, {"maxTimesBet", 9}}));
  const WinLineVO line = Lines().front();
  // The line loop is stopped first, so that the highlights counted below come from this test's own
  // requests.
  Get<InformationPhase::IWinLinesAnimationLooper>().StopLooping({});
  Step(2);
  auto& linked = Get<WinLines::ILinkedTilesModel>();
  auto& linkedTile = Machine().FindDescendant("Linked")->Require<WinLines::LinkedTileView>();
  // The linked tile is tied to the line's first coordinate and is expected to enter Win together
  // with the tile there.
  linked.AddTile(linkedTile, line.WinCoordinates.front());

  // A highlight object over each tile; the linked tile plays along, and the end does not wait for it.
  const Engine::Node& layer = *Machine().FindDescendant("WinLines");
  // Highlights that have ended stay under the layer, switched off, for the next line.
  const auto shownHighlights = [&] {
    return std::ranges::count_if(layer.Children(), [](const auto& child) { return child->ActiveSelf(); });
  };
  // Later counts are taken relative to this one, so children that are already switched on do not
  // disturb them.
  const auto before = shownHighlights();
  int completions = 0;
  Get<ITileHighlightPresenter>().Start({line.WinCoordinates, TileAnimation::WIN, true, true},
                                       {&owner, [&] { ++completions; }});
  Step();
  EXPECT_EQ(shownHighlights(), before + static_cast<long>(line.WinCoordinates.size()));
  EXPECT_TRUE(linkedTile.GetNode().Require<Engine::Animator>().CurrentState().IsName("Win"));
  Shot("tile_highlights");
  // Spark glows for 0.5 seconds and reports its end from Done; however many tiles the line has,
  // the caller hears once.
  EXPECT_TRUE(StepUntil([&] { return completions == 1; }));
  Step();
  EXPECT_EQ(shownHighlights(), before);

  // The next request shows the same highlights again, from their first state, and ends the same way.
  const int children = layer.ChildCount();
  Get<ITileHighlightPresenter>().Start({line.WinCoordinates, TileAnimation::WIN, true, true},
                                       {&owner, [&] { ++completions; }});
  Step();
  EXPECT_EQ(shownHighlights(), before + static_cast<long>(line.WinCoordinates.size()));
  EXPECT_TRUE(StepUntil([&] { return completions == 2; }));
  Step();
  EXPECT_EQ(shownHighlights(), before);
  // An unchanged child count shows that the second request reused the objects of the first and
  // added none.
  EXPECT_EQ(layer.ChildCount(), children);

  // A stop ends it at once.
  Get<ITileHighlightPresenter>().Start({line.WinCoordinates, TileAnimation::WIN, true, true},
                                       {&owner, [&] { ++completions; }});
  Get<ITileHighlightPresenter>().Stop();
  // No frame is stepped between the stop and this check, so the callback has to come from within
  // Stop.
  EXPECT_EQ(completions, 3);
  Step();
  EXPECT_EQ(shownHighlights(), before);

  // Fire and forget: the caller hears at once, and the tiles still play under their highlights.
  TileHighlightConfigVO untold{line.WinCoordinates, TileAnimation::WIN, true, true};
  untold.fireAndForget = true;
  Get<ITileHighlightPresenter>().Start(untold, {&owner, [&] { ++completions; }});
  // The callback comes from within Start here; the count must still be 4 once the highlights have
  // ended.
  EXPECT_EQ(completions, 4);
  Step();
  EXPECT_EQ(shownHighlights(), before + static_cast<long>(line.WinCoordinates.size()));
  const Engine::Animator* first = Get<IVisibleStoppedTilesModel>()
                                      .GetTileForCoord(line.WinCoordinates.front())
                                      ->TileAnimator()
                                      .Animator();
  // The pointer is used on the next line, so a tile without an animator has to end the test here.
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->CurrentState().IsName("Win"));
  // With the callback already spent, the number of visible highlights is the only sign left that
  // they have ended.
  EXPECT_TRUE(StepUntil([&] { return shownHighlights() == before; }));
  EXPECT_EQ(completions, 4);

  auto& message = Get<WinLines::IWinMessagePresenter>();
  message.Show(line);
  StepSeconds(0.2);
  // The presenter fills {0} of its format with the line's win written as coins, and the label is
  // visible only while the Showing parameter is true.
  EXPECT_TRUE(robot.ShowsText("LINE PAYS " + Utils::FormattingTools::FormatCoins(line.WinValue)));
  message.Hide();
}

TEST_F(FeaturedWinsTest, TheBestWinningSymbolIsHeardAndFiveOfAKindAnnounced) {
  // A new condition is made for each call, so every answer is taken from the win data of the
  // latest spin.
  const auto heard = [this] {
    return Game().Create<WinPresentation::WinningSymbolHasAudioCondition>()->isMet();
  };
  PlayWin(Core::Value::Map({{"symbol", "H2"}, {"count", 3}, {"minWins", 1}, {"maxTimesBet", 4}}));
  // Forcing H2 does not rule out other winning lines, so the expected answer is worked out from
  // the lines themselves: true as soon as one of them is H1 or L1, the symbols with a sound.
  EXPECT_EQ(heard(), std::ranges::any_of(Lines(), [](const WinLineVO& line) {
              return line.SymbolID == "H1" || line.SymbolID == "L1";
            }));
  PlayWin(Core::Value::Map({{"symbol", "H1"}, {"count", 5}}));
  EXPECT_TRUE(heard());
  const auto audio = Game().Create<WinPresentation::WinAudioTask>();
  ASSERT_TRUE(Run(*audio));

  const auto fiveOfAKind = Game().Create<WinPresentation::System::Tasks::ShowFiveOfAKindTask>();
  // Run would step to the end of the task, so it is executed by hand to take the shot half a
  // second in.
  fiveOfAKind->Execute();
  StepSeconds(0.5);
  Shot("five_of_a_kind_older");
  int completions = 0;
  // The listener joins half a second after the start, so it also shows that the task had not
  // completed by then.
  fiveOfAKind->Completed.Add(&owner, [&](const auto&) { ++completions; });
  EXPECT_TRUE(StepUntil([&] { return completions == 1; }));

  // Without five in a row, the older model completes at once.
  PlayWin(Core::Value::Map({{"count", 3}, {"maxTimesBet", 4}}));
  // Three in a row is no five of a kind, and the limit of 0.1 seconds leaves no room for a popup
  // to play.
  ASSERT_TRUE(Run(*fiveOfAKind, 0.1));
}

// Without configured paylines there is no hue to spread them over, but each line is still announced.
TEST_F(FeaturedWinsTest, PaylinesWithoutDrawingsAreStillAnnounced) {
  PlayWin();
  auto& paylines = Get<IPaylinesHighlightPresenter>();
  // The presenter draws on whichever view it was given last, so the view without paylines has to
  // be set before ShowWinline.
  paylines.SetHighlightView(
      Machine().FindDescendant("BarePaylines")->Require<WinLines::PaylinesHighlightView>());
  std::vector<float> hues;
  Get<IPaylinesHighlightNotifier>().PaylineHighlighted.Add(
      &owner, [&](int, float hue, std::int64_t) { hues.push_back(hue); });
  paylines.ShowWinline(Lines().front(), Utils::CoinFormat::Plain, {true, true});
  // Exactly one announcement is expected, with a hue of zero standing in where no hue can be
  // worked out.
  EXPECT_THAT(hues, ElementsAreArray({0.0f}));
  paylines.HideAll();
}

TEST_F(FeaturedWinsTest, TotalsWithoutARunningTotalLeaveTheDisplay) {
  PlayWin();
  auto& shown = Get<CountUp::IWinCountUpModel>();
  // The spin's own count leaves a figure on display; the three calls below must not replace it
  // when there is no running total to show.
  const std::int64_t before = shown.CurrentCountUpWinAmount();
  Get<TotalWins::SetTotalWins>()();
  Get<TotalWins::SetExtendedTotalWins>()();
  ASSERT_TRUE(
      Run(*Game().Create<WinPresentation::System::Tasks::ShowFreespinsTotalWinInNormalWinTask>(), 0.1));
  EXPECT_EQ(shown.CurrentCountUpWinAmount(), before);
  using namespace Conditions;
  EXPECT_FALSE(Game().Create<HasWinInFullFSRoundCondition>()->isMet());
  // The two conditions differ on the same data: the first needs a win over a full round and fails,
  // the second is met by the plain win.
  EXPECT_TRUE(Game().Create<ShowFreeSpinsRewardTaskCondition>()->isMet()) << "it falls back on the win";
}

}  // namespace
}  // namespace Qor::Slots
