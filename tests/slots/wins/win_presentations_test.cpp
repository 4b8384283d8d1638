/*
 * Checks the celebrations that may follow a win: looping lines, all winning symbols, the big-win
 * count, five of a kind, win tiers and super stacks. A forced spin fills the win data, a model or
 * task starts the presentation, and the view's animator usually reports its end, which then
 * reaches the caller as a callback. Two rules run through the tests: a caller hears exactly once,
 * whether the presentation plays out, is skipped or lacks its template, and the payout is credited
 * once. The first group shares a scene from its fixture, while the other tests open their own.
 * Callbacks that must come from within a call are checked before a frame is stepped.
 */
#include "presentation_fixture.h"

#include <gmock/gmock.h>

#include <fstream>
#include <set>

#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "slots/big_win/celebration.h"
#include "slots/big_win/metrics.h"
#include "slots/super_stacks/super_stacks.h"
#include "slots/utils/formatting_tools.h"
#include "slots/win_lines/line_loop.h"
#include "slots/win_lines/line_sequence.h"
#include "slots/win_presentation/all_winning_symbols.h"
#include "slots/win_presentation/five_of_a_kind.h"
#include "slots/win_presentation/tasks.h"
#include "slots/win_presentation/win_sequence.h"
#include "slots/win_tiers/presentation.h"
#include "support/temp_folder.h"

namespace Qor::Slots {
namespace {

using namespace WinPresentation::Features;

// The scene turns on several presentations side by side, and each test starts the one it needs.
// The HugeWin tier has an empty list of times on purpose: one test reaches it to see the error,
// and the others keep their wins below 25 times the bet.
class OlderPresentationsTest : public WinPresentationsTest {
 protected:
  void SetUp() override {
    // The animator's Done state holds the behaviour that reports the end of the big win, and Intro
    // and Ending switch the tap on and off. Durations here are the source of the waits in the
    // tests, such as 0.3 seconds for the opening and 0.5 for the ending.
    OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  MasterInstaller:
    Win:
      HasLoopingWinlines: true
      LoopingWinlinesConfigVo: {secondsBetweenWinLines: 0.25, shouldShowDarkOverlayOnlyOnFreespins: false}
      HasAllWinningSymbols: true
      AllWinningSymbolsConfigVo: {sfx: {WinSummaryLow: coins, WinSummaryMedium: coins, WinSummaryHigh: fanfare}}
      BigWinInstallerConfigVo:
        use: slots/StandardBigWin
        bigWinVO: {BigWinTierIndex: 0, bigWinTiers: [{name: BigWin, value: 10, bigWinTierSetTime: [2, 1]}, {name: HugeWin, value: 25, bigWinTierSetTime: []}]}
  children:
    LineLoop: {WinLinesLoopView: {}}
    LineSequence: {WinLinesView: {}}
    AllWinning: {AllWinningSymbolsView: {}}
    BigWin: {BigWinView: {bigWinPrefab: BigWinFrame, fadeInTime: 0.2, fadeOutTime: 0.2}}
BigWinFrame:
  SortingGroup: {sortingOrder: 52}
  BigWinAnimationView:
  Animator:
    parameters: {TierIndex: 0, TriggerTierChange: trigger}
    Intro: {seconds: 0.3, scale: [0.3, 1], ease: OutBack, calls: {end: BigWinAnimationView.EnableSkip}, then: Counting}
    Counting: {seconds: 0.6, loop: true, TXT_Amount.scale: [1, 1.06, 1]}
    Ending: {seconds: 0.5, calls: BigWinAnimationView.DisableSkip, alpha: {0: 1, 0.3: 1, end: 0}, then: Done}
    Done: {behaviours: [WinCompletedMechanimEvent], then: Gone}
    Gone: {alpha: 0}
    on: {TriggerTierEnding | TriggerQuickEnding: Ending}
  children:
    Title: {at: [0, 110], Label: {style: gold, size: 110, text: BIG WIN, takesHits: false}}
    TXT_Amount: {at: [0, -20], Label: {style: gold, size: 88, takesHits: false}}
)");
  }
};

TEST_F(OlderPresentationsTest, ASinglePassCallsBackOnceAndALoopGoesOn) {
  PlayWin(Core::Value::Map({{"minWins", 2}, {"maxTimesBet", 9}}));
  auto& loop = Get<WinLines::WinLinesLoopPM>();
  std::vector<std::int64_t> started;
  loop.WinLinesStarted.Add(&owner, [&](std::int64_t win, int) { started.push_back(win); });
  int passes = 0;
  loop.StartWinLinesOnce({&owner, [&] { ++passes; }});
  ASSERT_TRUE(StepUntil([&] { return passes == 1; }));
  // One start for each line shows that the single pass neither repeats a line nor leaves one out.
  EXPECT_EQ(started.size(), Lines().size());
  // The order runs from the highest win to the lowest, and equal wins next to each other are
  // allowed.
  EXPECT_TRUE(std::ranges::is_sorted(started, std::greater()));

  loop.StartWinLines();
  // The list still holds the single pass. With three lines it has 3 entries, the loop's first
  // round brings it to 6, and the seventh shows that a second round has begun.
  ASSERT_TRUE(StepUntil([&] { return started.size() > 2 * Lines().size(); }));
  loop.StopWinLines();
  const std::size_t stoppedAt = started.size();
  // Three seconds are many times the pause of 0.25 seconds between lines, so a loop that was still
  // alive would show itself.
  StepSeconds(3);
  EXPECT_EQ(started.size(), stoppedAt);
  // The ongoing loop must not call back the caller of the earlier single pass.
  EXPECT_EQ(passes, 1);
}

// The bonus outro loops over every line as the ordinary loop does, with the tiles' outro animation.
TEST_F(OlderPresentationsTest, TheBonusOutroLoopPlaysEachLinesOutroAndGoesOn) {
  PlayWin(Core::Value::Map({{"minWins", 2}, {"maxTimesBet", 9}}));
  auto& loop = Get<WinLines::WinLinesLoopPM>();
  std::vector<std::int64_t> started;
  loop.WinLinesStarted.Add(&owner, [&](std::int64_t win, int) { started.push_back(win); });
  std::set<std::string> ended;
  // A tile may belong to several lines, so the listeners go on distinct coordinates, one for each
  // tile.
  for (const GridCoord coord : DistinctCoordinates(Lines())) {
    Get<IVisibleStoppedTilesModel>().GetTileForCoord(coord)->TileAnimator().Completed.Add(
        &owner, [&](ITileView&, const std::string& animation) { ended.insert(animation); });
  }
  Get<InformationPhase::IWinLinesAnimationLooper>().StopLooping({});
  // The pause lets tile animations of the ordinary loop run out; the names they left are then
  // cleared, so that only the outro's remain to be seen.
  StepSeconds(2);
  ASSERT_TRUE(started.empty());
  ended.clear();
  Get<WinLines::StartBonusOutroWinLinesLoop>()();
  // Here the list starts out empty, so with three lines the seventh start means that two whole
  // rounds are over and a third has begun.
  ASSERT_TRUE(StepUntil([&] { return started.size() > 2 * Lines().size(); }));
  loop.StopWinLines();
  // A set keeps each name once, so this holds only if no tile ended any other animation during the
  // loop. The name is compared letter by letter and has to be kept as it is spelled.
  EXPECT_EQ(ended, std::set<std::string>{"TrigerWinBonusOutro"});
  // Only the first round is checked for order, since the win jumps up again where the next round
  // starts.
  std::vector<std::int64_t> firstPass(started.begin(), started.begin() + Core::Count(Lines()));
  EXPECT_TRUE(std::ranges::is_sorted(firstPass, std::greater()));
  const std::size_t stoppedAt = started.size();
  StepSeconds(3);
  EXPECT_EQ(started.size(), stoppedAt);
}

// A line whose tiles are gone still ends a single pass, after its pause.
TEST_F(OlderPresentationsTest, ALineWithoutTilesEndsItsPass) {
  PlayWin("loss");
  auto& loop = Get<WinLines::WinLinesLoopPM>();
  int passes = 0;
  loop.StartWinLinesOnce({&owner, [&] { ++passes; }});
  EXPECT_EQ(passes, 1) << "a spin without lines ends the pass at once";
  loop.StartWinLinesOnce({&owner, [&] { ++passes; }});
  // The request is raised straight on the event, with a line that has a win of 5 but no tile
  // positions, so no tile animation can report an end to the view.
  loop.AnimateWinLineRequested.Raise({{WinLines::WinLineToAnimateVO{.Win = 5}}, {}, {164, 142}, true});
  EXPECT_TRUE(StepUntil([&] { return passes == 2; }, 2));
}

TEST_F(OlderPresentationsTest, TheLineSequenceCallsEachCallerOnce) {
  PlayWin(Core::Value::Map({{"minWins", 2}, {"maxTimesBet", 9}}));
  auto& sequence = Get<WinLines::WinLinesPM>();
  int first = 0;
  int second = 0;
  sequence.StartWinLinesDelegate({&owner, [&] { ++first; }});
  ASSERT_TRUE(StepUntil([&] { return first == 1; }));
  sequence.StartWinLinesDelegate({&owner, [&] { ++second; }});
  // Aborting counts as an end for whoever is waiting: the second caller hears of it, and the
  // first, already served, does not hear again.
  sequence.Abort();
  Step(2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  // The value stands on the last position of a line shorter than three.
  sequence.WinLineRequested.Raise({{0, 0}, {100, 0}}, {164, 142}, 50);
  sequence.Abort();
  // The abort has no caller left to serve, because this request did not come through
  // StartWinLinesDelegate.
  EXPECT_EQ(second, 1);
}

TEST_F(OlderPresentationsTest, AllWinningSymbolsLastTwoSecondsAndCallBackOnce) {
  PlayWin();
  auto& symbols = Get<AllWinningSymbols::AllWinningSymbolsPM>();
  int first = 0;
  int second = 0;
  // The clock is read before the sequence starts, as its first call is what sets it going.
  const double started = Clock();
  symbols.ShowSequence({&owner, [&] { ++first; }});
  ASSERT_TRUE(StepUntil([&] { return first == 1; }));
  EXPECT_GE(Clock() - started, 2.0);
  symbols.ShowSequence({&owner, [&] { ++second; }});
  StepSeconds(0.5);
  symbols.Abort();
  // The abort comes after half a second of the two, and the caller must still be told, once.
  ASSERT_TRUE(StepUntil([&] { return second == 1; }));
  EXPECT_EQ(first, 1);
}

TEST_F(OlderPresentationsTest, TheBigWinCountsThroughItsTiersAndCallsBackOnce) {
  // The limit of 24 times the bet keeps the win in the BigWin tier, the one with times for its
  // count.
  PlayWin(Core::Value::Map({{"outcome", "bigWin"}, {"maxTimesBet", 24}}));
  auto& bridge = Get<BigWin::IBigWinBridge>();
  auto& model = Get<BigWin::IBigWinPresentationModel>();
  int completions = 0;
  int countUps = 0;
  // The wait is registered before the celebration starts, so that it cannot miss the end of the
  // count.
  model.WaitForBigWinCountUpComplete({&owner, [&] { ++countUps; }});
  std::string shownAtTheEnd;
  // The text is copied at the very moment the count completes, because the label is gone once the
  // celebration has ended. The handle is kept so that the listener can be cancelled before the
  // next big win.
  Core::Handle end = model.CountUpCompleted.Add(
      &owner, [&] { shownAtTheEnd = Machine().FindDescendant("TXT_Amount")->Require<Engine::Label>().text; });
  bridge.StartForDelegate({&owner, [&] { ++completions; }});
  // Every figure of the count is grouped as the win box groups it, the small ones too. The amount is looked
  // up each frame, since the celebration takes it away as it ends.
  std::set<std::string> ungrouped;
  int frames = 0;
  ASSERT_TRUE(StepUntil([&] {
    // The lookup gives null before the celebration has been built and after it has been removed,
    // and both happen within this wait.
    if (const Engine::Node* amount = Machine().FindDescendant("TXT_Amount")) {
      const std::string& counted = amount->Require<Engine::Label>().text;
      // A figure such as 950 is too short to need a comma and is passed over; 1250 would be
      // recorded, and 1,250 would not.
      if (counted.size() > 3 && counted.find(',') == std::string::npos) ungrouped.insert(counted);
    }
    if (++frames == 60) Shot("big_win_older");
    return completions == 1;
  }));
  EXPECT_THAT(ungrouped, testing::IsEmpty());
  // A later celebration in this test raises the same event, and its label may not be there to be
  // read.
  end.Cancel();
  EXPECT_EQ(countUps, 1);
  EXPECT_EQ(shownAtTheEnd, Utils::FormattingTools::FormatCoins(Get<IWinDataProvider>().TotalWin()));

  // The analytics count a big win from the tier that BigWinTierIndex names, and a huge win from the next.
  const BigWin::MetricsCalculateObsoleteBigWinType metrics;
  const std::int64_t bet = Get<IBetModel>().CurrentTotalBet();
  // The tiers start at 10 and 25 times the bet and include their limit: 9 gives None, 10 already
  // BigWin and 25 HugeWin.
  for (const auto& [timesBet, type] : {std::pair{9, Modules::Games::BigWinType::None},
                                       {10, Modules::Games::BigWinType::BigWin},
                                       {25, Modules::Games::BigWinType::HugeWin}}) {
    EXPECT_EQ(metrics.CalculateBigWinType({.TotalWin = timesBet * bet}, Get<IBetModel>(), Game(), 0), type);
  }

  // A tier table without the times it needs still ends, and earlier callers hear nothing of it.
  PlayWin(Core::Value::Map({{"outcome", "bigWin"}, {"minTimesBet", 25}}));
  const auto task = Game().Create<WinPresentation::System::Tasks::ShowBigWinTask>();
  ASSERT_TRUE(Run(*task));
  EXPECT_TRUE(TakeError("The big-win tier HugeWin has no time at index 0"));
  // Both counts stand where the first celebration left them, so its callers were let go when it
  // ended.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(countUps, 1);
}

// In the forced skip mode a tap shows the whole win at once, and the count ends with the closing animation. A
// wait for the tap resumes as soon as a tap would skip.
TEST_F(OlderPresentationsTest, AForcedSkipShowsTheWholeWinAndTheCountEndsWithTheClosingAnimation) {
  PlayWin(Core::Value::Map({{"outcome", "bigWin"}, {"maxTimesBet", 24}}));
  auto& model = Get<BigWin::IBigWinPresentationModel>();
  model.SetSkipMode(true);
  int skippable = 0;
  int countUps = 0;
  int completions = 0;
  // This wait is made before the celebration exists, and has to last until the opening switches
  // the tap on.
  Get<BigWin::WaitForBigWinTapToSkip>()({&owner, [&] { ++skippable; }});
  model.CountUpCompleted.Add(&owner, [&] { ++countUps; });
  Get<BigWin::IBigWinBridge>().StartForDelegate({&owner, [&] { ++completions; }});
  Step(6);
  // Intro calls EnableSkip only at its end, after 0.3 seconds, and six frames do not reach that
  // point.
  EXPECT_EQ(skippable, 0) << "not before the opening allows it";
  StepSeconds(0.4);
  EXPECT_EQ(skippable, 1);

  // This reference is good only as long as the celebration stands, so the label is not read again
  // after the completion below.
  const Engine::Label& amount = Machine().FindDescendant("TXT_Amount")->Require<Engine::Label>();
  const std::string total = Utils::FormattingTools::FormatCoins(Get<IWinDataProvider>().TotalWin());
  // If the count had already reached the total, the checks after the skip would show nothing.
  ASSERT_NE(amount.text, total);
  model.Skip();
  Step(2);
  EXPECT_EQ(amount.text, total);
  // The label sits on TXT_Amount, while the animator belongs to its parent, the root of
  // BigWinFrame.
  EXPECT_TRUE(amount.GetNode().Parent()->Require<Engine::Animator>().CurrentState().IsName("Ending"))
      << "the closing animation starts at once";
  // The full amount is on display, but in this mode the model holds back its completed event until
  // the closing animation is over.
  EXPECT_EQ(countUps, 0) << "the count ends with the closing animation";
  // Ending lasts 0.5 seconds, so one second is enough for the close but not for a count that goes
  // on.
  ASSERT_TRUE(StepUntil([&] { return completions == 1; }, 1));
  EXPECT_EQ(countUps, 1);
  // The wait for the tap is used up by its first call and is not served again during the close.
  EXPECT_EQ(skippable, 1);
}

// A scene that leaves out the celebration or the emphasis still ends them, and the win is credited.
TEST_F(WinPresentationsTest, PresentationsWithoutTheirTemplatesStillEnd) {
  // Each skip mode gets a machine of its own, as the mode is set in the view's configuration when
  // the scene is opened.
  for (const bool forceSkipMode : {false, true}) {
    SCOPED_TRACE(forceSkipMode);
    OpenYaml(std::string(R"(
Game:
  extends: test_video/test_video_game
  flow: Flow
  children: {BigWin: {BigWinView: {forceSkipMode: )") +
             (forceSkipMode ? "true" : "false") + R"(}}}
Flow: {type: GameFlow, extends: slots/BaseFlow, sequences: {afterWin: [ShowWinEmphasisTask if HasWin]}}
)");
    const std::int64_t before = Balance();
    PlayWin("bigWin");
    // The flow's emphasis task has no prefab either, and the round still has to reach its end and
    // pay out.
    EXPECT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout);

    // To its end, and cut short by a tap.
    const auto task = Game().Create<WinPresentation::System::Tasks::ShowBigWinTask>();
    ASSERT_TRUE(Run(*task));
    int completions = 0;
    Core::Handle listening = task->Completed.Add(&owner, [&](const auto&) { ++completions; });
    // The same task object is executed a second time, which works only if its first run left
    // nothing behind.
    task->Execute();
    Step(2);
    Get<BigWin::IBigWinPresentationModel>().Skip();
    // The limit of 1.5 seconds is far below the 30 that Run allows, so the tap has to shorten the
    // celebration.
    EXPECT_TRUE(StepUntil([&] { return completions > 0; }, 1.5));
    Step(2);
    listening.Cancel();
    EXPECT_EQ(completions, 1);
    // The machine is left before the next turn of the loop opens another one.
    Leave();
  }
}

// A game whose five-of-a-kind popup is left out still announces it and goes on.
TEST_F(WinPresentationsTest, AFiveOfAKindWithoutItsPopupStillEnds) {
  Open("test_video");
  const FiveOAK::FiveOAKConfigVO withoutPopup;
  // Create would take the game's own settings, so the task is put together by hand to pass in the
  // configuration without a popup.
  const auto task =
      Core::Make<FiveOAK::ShowFiveOAKTask>(Game(), Get<Audio::IAudioClipModel>(), Get<Audio::IAudioSources>(),
                                           withoutPopup, Get<WinSequence::IWinSequenceModel>());
  EXPECT_TRUE(Run(*task));
}

// A skip cuts the popup short: the task still ends once, when the popup has played its quick ending.
TEST_F(WinPresentationsTest, ASkipCutsAFiveOfAKindPopupShort) {
  Open("test_video");
  auto& sequence = Get<WinSequence::IWinSequenceModel>();
  const auto task = Game().Create<FiveOAK::ShowFiveOAKTask>();
  int completions = 0;
  task->Completed.Add(&owner, [&](const auto&) { ++completions; });
  // The task can be skipped only through a running win sequence, so the sequence starts before the
  // task does.
  sequence.StartWinSequence();
  task->Execute();
  StepSeconds(0.4);
  ASSERT_TRUE(robot.ShowsText("5 OF A KIND"));
  sequence.RequestSkipWinSequence(WinSequence::Skip::SkipWinSequenceBehaviour::InstantSkip);
  // The skip only sends the popup into its quick ending; the task completes later, when that has
  // played.
  EXPECT_EQ(completions, 0);
  StepSeconds(0.3);
  EXPECT_EQ(completions, 1) << "the popup shows for over a second unless it is skipped";
  // A second skip, after the task has ended, must not make it complete again.
  sequence.RequestSkipWinSequence(WinSequence::Skip::SkipWinSequenceBehaviour::InstantSkip);
  StepSeconds(0.5);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(robot.ShowsText("5 OF A KIND"));
}

// The graph drives the celebration: each tier's state holds its hooks.
TEST_F(WinPresentationsTest, TheAnimatorDrivesTheTierCelebration) {
  // Hidden picks a state by the Tier parameter, from 0 to 7, and leaves it at -1 until a tier is
  // set. The roll lasts (i+1)*0.5 seconds: 0.5 for SmallWin1, 2.5 for BigWin at index 4, and 4 for
  // UltimateWin at index 7. The hooks marked EXECUTE_ON_EXIT switch the touch and the tier off
  // again, so a state without them would leave both on after Stop.
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  MasterInstaller: {Win: {HasWinTierAnimator: true}}
  children: {WinTiers: {use: AnimatedTiers}}
AnimatedTiers:
  anchor: fill
  SortingGroup: {sortingOrder: 50}
  WinTierAnimatorView: {_animator: ., _textUI: Amount/Counter}
  children:
    Amount:
      active: false
      at: [0, -20]
      size: [500, 112]
      Image: {sprite: rounded, color: "#14062ed8", takesHits: false}
      children: {Counter: {anchor: fill, margin: [16, 0], Label: {style: gold, size: 88, fit: true, takesHits: false}}}
  Animator:
    parameters: {Tier: -1}
    Hidden:
      Amount.active: false
      on:
        Start & Tier == 0: Tier0
        Start & Tier == 1: Tier1
        Start & Tier == 2: Tier2
        Start & Tier == 3: Tier3
        Start & Tier == 4: Tier4
        Start & Tier == 5: Tier5
        Start & Tier == 6: Tier6
        Start & Tier == 7: Tier7
    Tier$i:
      repeat: [SmallWin1, SmallWin2, MediumWin1, MediumWin2, BigWin, HugeWin, MegaWin, UltimateWin]
      seconds: 0.25
      Amount.active: true
      Amount.scale: [0.4, 1]
      ease: OutBack
      behaviours:
        - WinTierAnimatorStateTier: {_tier: $item}
        - WinTierAnimatorStateRollup: {_duration: $((i+1)*0.5)}
        - WinTierAnimatorStateSkipTouchAnywhere: {}
        - WinTierAnimatorStateSkipTouchAnywhere: {_executionType: EXECUTE_ON_EXIT, _activationType: DEACTIVATING}
        - WinTierAnimatorStateTier: {_tier: $item, _executionType: EXECUTE_ON_EXIT, _activationType: DEACTIVATING}
      on: {Stop: Outro}
    Outro: {seconds: 0.3, Amount.active: true, alpha: [1, 0], then: Hidden}
)");
  auto& tiers = Get<IWinTiersPresentation>();
  // No win amount is negative, so -1 shows that no update has arrived yet.
  std::int64_t shown = -1;
  tiers.OnWinAmountUpdate.Add(&owner, [&](std::int64_t amount) { shown = amount; });
  for (const char* outcome : {"win", "bigWin"}) {
    const std::int64_t before = Balance();
    backend.ForceOutcome(outcome);
    Spin();
    ASSERT_TRUE(StepUntil([&] { return tiers.IsShowingWin(); }));
    StepSeconds(0.4);
    Shot(std::string("animated_tiers_") + outcome);
    ASSERT_TRUE(StepUntilIdle());
    // The last update must equal the payout exactly, whatever rounding the steps of the roll went
    // through.
    EXPECT_EQ(shown, backend.LastSession().payout);
    EXPECT_EQ(Balance(), before - TotalBet() + shown);
  }

  // A skip stops the roll at the total; the tier's state still ends the celebration.
  backend.ForceOutcome("bigWin");
  Spin();
  ASSERT_TRUE(StepUntil([&] { return tiers.IsShowingWin(); }));
  Get<WinSequence::IWinSequenceModel>().RequestSkipWinSequence(
      WinSequence::Skip::SkipWinSequenceBehaviour::WaitForAnimation);
  // The total is shown from within the request, before a frame is stepped; only the animation is
  // still waited for.
  EXPECT_EQ(shown, backend.LastSession().payout);
  ASSERT_TRUE(StepUntilIdle());

  // So does a tap anywhere while the state's touch hook is on.
  backend.ForceOutcome("bigWin");
  Spin();
  ASSERT_TRUE(StepUntil([&] { return tiers.IsShowingWin(); }));
  // The graph needs some frames to enter the tier's state, whose hook then turns the touch on.
  Step(3);
  // The roll must still be under way here, or the tap would have nothing to cut short.
  ASSERT_NE(shown, backend.LastSession().payout);
  robot.TapAt({20, 20});
  EXPECT_EQ(shown, backend.LastSession().payout);
  ASSERT_TRUE(StepUntilIdle());
  // After four spins, two of them cut short, the shown balance has to agree with the ledger.
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A flow may celebrate any win as the tier it names; with hard sync the count ends with the last step.
TEST_F(WinPresentationsTest, AFlowCelebratesTheTierItNames) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  flow: Flow
  MasterInstaller: {Win: {WinTiersConfigVo: {use: slots/StandardWinTiers, hardSyncWithWinRollup: true}}}
Flow: {type: GameFlow, extends: slots/BaseFlow, sequences: {celebrate: ["ShowWinTierTask(HugeWin, 0.5, false, false, false) if HasWin"]}}
)");
  auto& tiers = Get<IWinTiersPresentation>();
  std::int64_t shown = -1;
  tiers.OnWinAmountUpdate.Add(&owner, [&](std::int64_t amount) { shown = amount; });
  const std::int64_t before = Balance();
  // A win of at most 4 times the bet would not reach a huge tier by its size, so the tier seen
  // below can only come from the flow.
  backend.ForceOutcome(Core::Value::Map({{"outcome", "win"}, {"maxTimesBet", 4}}));
  Spin();
  ASSERT_TRUE(StepUntil([&] { return tiers.IsShowingWin(); }));
  StepSeconds(3.5);
  EXPECT_TRUE(robot.ShowsText("HUGE WIN"));
  Shot("huge_win_named");
  ASSERT_TRUE(StepUntilIdle());
  // Naming a higher tier changes the celebration but not the money: the amount shown is still the
  // payout of the spin.
  EXPECT_EQ(shown, backend.LastSession().payout);
  EXPECT_EQ(Balance(), before - TotalBet() + shown);
}

// Two reels filled with L1 on a machine whose strips are written out, and a big tile for them.
TEST_F(WinPresentationsTest, ASuperStackCoversItsReelsUntilItsAnimationEnds) {
  const Testing::TempFolder machines;
  // The stream is a temporary that closes at the end of this statement, so the whole file is
  // written before the backend reads the folder.
  std::ofstream(machines.Path() / "test_stacks.yaml") << R"(name: Test Stacks
math:
  baseBet: 20
  coinValues: [100]
  symbols: [WILD, SCATTER, H1, H2, H3, H4, L1, L2, L3, L4]
  wilds: {WILD: 1}
  lines: 20
  pays: {H1: {3: 60}, L1: {3: 15}, L2: {3: 15}}
  strips:
    BASEGAME:
      reels:
        - [L1, L1, L1, H1, H2, H3, H4, L2]
        - [L1, L1, L1, H2, H3, H4, L2, L3]
        - [H1, H2, H3, L2, L3, L4, H4, WILD]
        - [H2, H3, H4, L3, L4, L2, H1, SCATTER]
        - [H3, H4, L2, L4, H1, H2, L3, L1]
)";
  // The machine has to be known to the backend before the scene that names test_stacks is opened.
  backend.AddMachines(machines.Path());
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  game: test_stacks
  MasterInstaller:
    Reels:
      HasSuperStacks: true
      SuperStacksConfigVo:
        WildSymbolId: WILD
        SuperStacks:
          - {SymbolId: L1, AudioClipBase: fanfare, Dimensions: [{ReelCount: 3, PrefabBase: BigL1}, {ReelCount: 2, PrefabBase: BigL1}]}
          - {SymbolId: WILD, Dimensions: [{ReelCount: 2, PrefabBase: BigL1}]}
BigL1: {use: slots/Tile, picture: slots/plain_L1, rows: 3, width: 328, height: 142}
)",
           "test_stacks");
  // Stop 0 puts the first three symbols of each strip on view: L1 three times on the first two
  // reels, and H1, H2, H3 on the third. That gives a run that starts at reel 0 and is 2 reels
  // long.
  backend.ForceStops({0, 0, 0, 0, 0});
  ASSERT_TRUE(Play());
  SuperStacks::SuperStackInfo info;
  ASSERT_TRUE(Get<SuperStacks::ISuperStacksDataProvider>().TryGetSuperStackInfo(info));
  EXPECT_EQ(info.SymbolId, "L1");
  EXPECT_EQ(info.ReelIndexStart, 0);
  EXPECT_EQ(info.ReelCount, 2);

  // Which runs of filled reels make a stack, on grids of the tests' own.
  const SymbolGrid played = Get<ISpinDataProvider>().GetReelGridSymbols();
  const std::vector<std::string> L1s(3, "L1"), H2s(3, "H2"), WILDs(3, "WILD");
  const std::string none;
  // An empty symbol marks a grid on which no stack may be found, and its start and count are then
  // not looked at.
  const struct {
    SymbolGrid grid;
    std::string symbol;
    int start, count;
  } searches[] = {
      {{L1s, L1s, {"H2", "L1", "H3"}, H2s, H2s}, "L1", 0, 2},
      // Every reel to the left of the run holds its symbol or the wild.
      {{{"H3", "WILD", "H4"}, {"H2", "L1", "H3"}, L1s, L1s, H2s}, "L1", 2, 2},
      // Else the search ends there, even where a later run would do.
      {{{"L1", "H2", "H3"}, WILDs, WILDs, L1s, L1s}, none, 0, 0},
      {{{"L1", "H2", "H3"}, H2s, H2s, L1s, L1s}, none, 0, 0},
      // A run with no stack of its length is passed over.
      {{{"WILD", "H2", "H3"}, WILDs, L1s, L1s, {"H4", "H2", "H3"}}, "L1", 2, 2},
      {{L1s, L1s, L1s, L1s, H2s}, none, 0, 0},
      {{}, none, 0, 0},
  };
  for (const auto& search : searches) {
    // The provider hands out its grid by reference, so writing to it changes what the search sees.
    // The stacks set up above are 2 or 3 reels wide for L1 and 2 for the wild, which is why four
    // full reels of L1 give no result.
    Get<ISpinDataProvider>().GetReelGridSymbols() = search.grid;
    SuperStacks::SuperStackInfo found;
    const bool has = Get<SuperStacks::ISuperStacksDataProvider>().TryGetSuperStackInfo(found);
    EXPECT_EQ(has, !search.symbol.empty()) << Core::Join(search.grid.at(0), ",");
    if (!has) continue;
    EXPECT_EQ(found.SymbolId, search.symbol);
    EXPECT_EQ(found.ReelIndexStart, search.start);
    EXPECT_EQ(found.ReelCount, search.count);
  }
  // The grid of the spin is put back, because the task below has to find the stack that really
  // landed.
  Get<ISpinDataProvider>().GetReelGridSymbols() = played;

  const auto show = Game().Create<SuperStacks::ShowSuperStacksTask>(0.5f, TileAnimation::WIN);
  int completions = 0;
  show->Completed.Add(&owner, [&](const auto&) { ++completions; });
  show->Execute();
  Step(10);
  // The tile is looked up anew on each call, since it is created and removed while the test runs.
  // Its name is the prefab's with _SUPER_STACK added.
  const auto big = [this] { return Machine().FindDescendant("BigL1_SUPER_STACK"); };
  ASSERT_NE(big(), nullptr) << robot.Tree();
  Shot("super_stack");
  EXPECT_TRUE(StepUntil([&] { return completions == 1; }, 5));
  Step();
  // The tile is checked one frame after the completion, and by then it has to be gone from the
  // tree.
  EXPECT_EQ(big(), nullptr);

  // A skip takes the tile away at once.
  Get<WinSequence::IWinSequenceModel>().StartWinSequence();
  show->Execute();
  Step();
  Get<WinSequence::IWinSequenceModel>().RequestSkipWinSequence(
      WinSequence::Skip::SkipWinSequenceBehaviour::InstantSkip);
  // The count goes from 1 to 2 from within the skip request, with no frame between, and the tile
  // is gone one frame later.
  EXPECT_EQ(completions, 2);
  Step();
  EXPECT_EQ(big(), nullptr);
}

}  // namespace
}  // namespace Qor::Slots
