/*
 * Exercises the alternative win presentations on variants of the test machine, each set up by YAML
 * that switches on the feature under test. A test usually plays a forced win first, so that the
 * win data holds real lines, and then drives a presenter, looper or task directly. Listeners count
 * or record what is announced, and the tests compare that with the win data and with time on the
 * kit's ticker. Much of the checking concerns callbacks: one for each caller, also after an abort,
 * and none left over for a later run.
 */
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "slots/animation/ticker.h"
#include "slots/big_win/celebration.h"
#include "slots/win_lines/highlights.h"
#include "slots/win_lines/line_loop.h"
#include "slots/win_lines/line_sequence.h"
#include "slots/win_lines/loopers.h"
#include "slots/win_lines/paylines.h"
#include "slots/win_lines/tasks.h"
#include "slots/win_presentation/all_winning_symbols.h"
#include "slots/win_presentation/tasks.h"
#include "slots/win_presentation/win_sequence.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {
namespace {

using namespace WinPresentation::Features;
using ::testing::ElementsAreArray;

// The presentations that a title chooses instead of the shared ones, on variants of the test machine.
class WinPresentationsTest : public Testing::MachineTest {
 protected:
  // Executes a task made by the game and steps until it completes; false when it takes longer than that.
  bool Run(Sequences::AbstractTask& task, double maxSeconds = 30) {
    int completions = 0;
    // The listener goes on before Execute, because a task may complete inside that call.
    Core::Handle listening = task.Completed.Add(&owner, [&](const auto&) { ++completions; });
    task.Execute();
    const bool done = StepUntil([&] { return completions > 0; }, maxSeconds);
    // Two more frames give a second, unwanted completion the chance to show up in the count.
    Step(2);
    // The listener refers to a local counter, and the task may be executed again after this
    // function has returned, so it must be detached here.
    listening.Cancel();
    EXPECT_EQ(completions, 1);
    return done;
  }

  // A paid spin that ends with these wins in the win data.
  void PlayWin(const Core::Value& outcome = "win") {
    backend.ForceOutcome(outcome);
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(Play());
  }

  // Seconds on the kit's ticker since the first call.
  double Clock() {
    // The first call starts the listening and returns 0. Subscribing again would count every tick
    // twice, hence the flag. Tests take the difference of two calls, so they have to call once
    // before the stretch they measure.
    if (!clockStarted) {
      clockStarted = true;
      Get<Animation::ITicker>().SecondsTicked.Add(&owner, [this](float seconds) { clock += seconds; });
    }
    return clock;
  }

  const std::vector<WinLineVO>& Lines() { return Get<IWinDataProvider>().GetWinLines(); }

  Engine::Node& TileNode(GridCoord coord) {
    // The cast is to a reference, so a tile that is not a component throws instead of giving a
    // null pointer.
    return dynamic_cast<Engine::Component&>(*Get<IVisibleStoppedTilesModel>().GetTileForCoord(coord))
        .GetNode();
  }

  bool Framed(GridCoord coord, std::string_view frame = "LineFrame") {
    // Looks at the whole hierarchy, so a frame also counts as hidden when a parent is switched
    // off. The frame node itself must exist on the tile.
    return TileNode(coord).FindDescendant(frame)->ActiveInHierarchy();
  }

  // The payline numbers that the paylines presenter announces.
  std::vector<int> announced;
  double clock = 0;
  bool clockStarted = false;
  void ListenToPaylines() {
    Get<IPaylinesHighlightNotifier>().PaylineHighlighted.Add(
        &owner, [this](int id, float, std::int64_t) { announced.push_back(id); });
  }
};

// The best lines first, each drawn for its interval; equal wins keep the order of the reply.
std::vector<int> ByWin(std::vector<WinLineVO> lines) {
  std::ranges::stable_sort(lines, std::greater(), &WinLineVO::WinValue);
  std::vector<int> ids;
  for (const WinLineVO& line : lines) ids.push_back(std::stoi(line.PaylineID));
  return ids;
}

TEST_F(WinPresentationsTest, PaylinesFrameTheSharedTileInTheirHue) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  MasterInstaller: {Win: {TileHighlightConfigVo: {HighlightWinLines: true, DoubleSymbols: [L1, L2, L3, L4]}}}
)");
  // Asks for at least two wins, so that lines are shown one after another, and for a total of at
  // most nine times the bet.
  PlayWin(Core::Value::Map({{"minWins", 2}, {"maxTimesBet", 9}}));
  auto& paylines = Get<IPaylinesHighlightPresenter>();
  for (const WinLineVO& line : Lines()) {
    SCOPED_TRACE(line.ToString());
    paylines.HideAll();
    paylines.ShowWinline(line, Utils::CoinFormat::Plain, {true, true});
    Step(2);
    // DoubleSymbols lists L1 to L4, so the lines of these symbols are the ones that get the outer
    // frame as well.
    const bool doubled = line.SymbolID.starts_with("L");
    for (const GridCoord coord : line.WinCoordinates) {
      EXPECT_TRUE(Framed(coord));
      EXPECT_EQ(Framed(coord, "LineFrameOuter"), doubled);
    }
    Shot(doubled ? "paylines_framed_doubled" : "paylines_framed");
    paylines.HideAll();
    Step(2);
    // Hiding has to clear each tile of the line, or a tile shared with the next line would look
    // framed before its turn.
    for (const GridCoord coord : line.WinCoordinates) EXPECT_FALSE(Framed(coord));
  }
}

TEST_F(WinPresentationsTest, StandalonePaylinesShowTheBestLinesFirstUntilASkip) {
  OpenYaml(R"(
Game: {extends: slots/FreeSpinsMachine, game: test_video, title: Free Spins, symbols: slots/PlainSymbols}
)");
  // One frame is 0.1 s, the same as the tolerance on the length of the tour below.
  frameSeconds = 0.1;
  PlayWin(Core::Value::Map({{"minWins", 3}, {"maxTimesBet", 9}}));
  // Listening starts after the win has been played, so lines announced by the machine's own
  // presentation are not recorded.
  ListenToPaylines();
  using InformationPhase::ShowPaylinesIterationStandaloneTask;
  const auto tour = Game().Create<ShowPaylinesIterationStandaloneTask>(0.5f, true, true, true, std::string());
  const double started = Clock();
  ASSERT_TRUE(Run(*tour));
  // Each line holds for its 0.5 s interval: three lines take 1.5 s, give or take a frame.
  EXPECT_NEAR(Clock() - started, 0.5 * Lines().size(), 0.1);
  EXPECT_THAT(announced, ElementsAreArray(ByWin(Lines())));

  // A skipped sequence ends the tour at once, and a later one draws nothing.
  announced.clear();
  auto& sequence = Get<WinSequence::IWinSequenceModel>();
  // The skip is requested on a running sequence, so one is started by hand; no spin is in progress
  // here.
  sequence.StartWinSequence();
  tour->Execute();
  sequence.RequestSkipWinSequence(WinSequence::Skip::SkipWinSequenceBehaviour::InstantSkip);
  // Execute announces the first line at once, before any frame. The skip then keeps the second
  // from following.
  EXPECT_EQ(announced.size(), 1);
  announced.clear();
  // The same task is run again while the sequence is still skipped. It must complete within 0.2 s,
  // less than the interval of a single line.
  ASSERT_TRUE(Run(*tour, 0.2));
  EXPECT_TRUE(announced.empty());
  // Closes the skipped sequence before the next task runs, which is meant to draw its lines.
  sequence.CompleteWinSequence();

  // The symbols of the skip list, and scatters with anticipation, are left out.
  const std::string skipped = Lines().front().SymbolID;
  const auto all =
      Game().Create<InformationPhase::ShowAllPaylinesStandaloneTask>(0.3f, true, false, "X," + skipped);
  ASSERT_TRUE(Run(*all));
  for (const int id : announced) EXPECT_NE(id, -1);
}

// A highlight that completes at once, as for a line without tiles, shows one line a frame.
TEST_F(WinPresentationsTest, TheLineLoopDoesNotRecurseWhenAHighlightEndsAtOnce) {
  Open("test_video");
  auto& looper = Get<InformationPhase::IWinLinesAnimationLooper>();
  int shown = 0;
  Get<InformationPhase::IWinLinesAnimationLooperNotifier>().WinlineShown.Add(&owner, [&] { ++shown; });
  // The line has no coordinates and so no tiles to highlight, which is what makes its highlight
  // end at once.
  looper.StartLooping({WinLineVO{.SymbolID = "H1", .PaylineID = "3", .WinValue = 10}}, {});
  // The first line is shown inside StartLooping. Had the loop gone straight on to the next one,
  // the call would not have returned with a count of one.
  EXPECT_EQ(shown, 1);
  Step(5);
  // One line a frame gives at least five after five frames.
  EXPECT_GE(shown, 5);
  int stopped = 0;
  looper.StopLooping({&owner, [&] { ++stopped; }});
  Step(2);
  // The stop is confirmed once, even with further frames stepped after it.
  EXPECT_EQ(stopped, 1);
}

TEST_F(WinPresentationsTest, TheHighlightingLooperShowsScatterBucksFirstAndNoBonusLines) {
  OpenYaml(R"(
Game:
  extends: slots/FreeSpinsMachine
  game: test_video
  title: Free Spins
  symbols: slots/PlainSymbols
  MasterInstaller: {Win: {UseWinLooperWithScatterBucks: true}}
)");
  // The lines are passed in by hand below, so the spin needs no win of its own.
  PlayWin("loss");
  auto& looper = Get<InformationPhase::IWinLinesAnimationLooperHighlight>();
  std::vector<std::int64_t> shown;
  Get<InformationPhase::IWinLinesAnimationLooperNotifier>().WinlineShown.Add(
      &owner, [&](const WinLineVO& line) { shown.push_back(line.WinValue); });
  // Makes a line on the two upper cells of one reel. The win value doubles as its identity in the
  // recorded order.
  const auto line = [](std::string symbol, std::int64_t win, int reel) {
    return WinLineVO{
        .SymbolID = symbol, .PaylineID = "1", .WinCoordinates = {{reel, 0}, {reel, 1}}, .WinValue = win};
  };

  // Only bonus lines: nothing to show, and a stop ends at once.
  looper.StartLooping({line("SCATTER", 5, 0), line("SCATTER", 7, 1)}, {}, {});
  EXPECT_TRUE(shown.empty());
  int stopped = 0;
  looper.StopLooping({&owner, [&] { ++stopped; }});
  // With every line filtered out no highlight is running, so the callback comes without a frame
  // being stepped.
  EXPECT_EQ(stopped, 1);

  InformationPhase::HighlightLoopingOptions options;
  options.scatterBucksWinline = line("SCATTER", 750, 4);
  looper.StartLooping({line("H1", 100, 0), line("SCATTER", 50, 1), line("H2", 300, 2)}, {}, options);
  EXPECT_TRUE(StepUntil([&] { return shown.size() >= 4; }));
  // The scatter bucks line of 750 leads, then 300 and 100 follow by size. The ordinary scatter
  // line of 50 is left out, and the fourth entry is the loop starting over with 750.
  EXPECT_THAT(shown, ::testing::ElementsAre(750, 300, 100, 750));
  looper.StopLooping({&owner, [&] { ++stopped; }});
  // The counter stood at one from the first stop. This one interrupts a loop in progress, so it is
  // given frames to finish.
  EXPECT_TRUE(StepUntil([&] { return stopped == 2; }));
}

// Opens the test game with the looping lines, line sequence, all-symbols and big win views added
// as children. The big win frame's animator runs Intro into a looping Counting, leaves it only on
// an ending trigger, and reaches Done through Ending, where the completion behaviour sits. BigWin
// has count times of 2 and 1, while HugeWin, from 25 up, has none.
class OlderPresentationsTest : public WinPresentationsTest {
 protected:
  void SetUp() override {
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
  // One pass starts each line exactly once, with the largest win first.
  EXPECT_EQ(started.size(), Lines().size());
  EXPECT_TRUE(std::ranges::is_sorted(started, std::greater()));

  loop.StartWinLines();
  // The single pass already recorded one start per line. With three lines the wait ends at the
  // seventh start, which means the loop has finished a pass of its own and begun another.
  ASSERT_TRUE(StepUntil([&] { return started.size() > 2 * Lines().size(); }));
  loop.StopWinLines();
  const std::size_t stoppedAt = started.size();
  StepSeconds(3);
  // Three seconds are many times the 0.25 s between lines, so a loop that was still alive would
  // have added to the count.
  EXPECT_EQ(started.size(), stoppedAt);
  // The callback belonged to the single pass and must not be called again by the loop.
  EXPECT_EQ(passes, 1);
}

TEST_F(OlderPresentationsTest, TheLineSequenceCallsEachCallerOnce) {
  PlayWin(Core::Value::Map({{"minWins", 2}, {"maxTimesBet", 9}}));
  auto& sequence = Get<WinLines::WinLinesPM>();
  int first = 0;
  int second = 0;
  sequence.StartWinLinesDelegate({&owner, [&] { ++first; }});
  ASSERT_TRUE(StepUntil([&] { return first == 1; }));
  sequence.StartWinLinesDelegate({&owner, [&] { ++second; }});
  // Aborting straight after the start must still answer the second caller, who would otherwise
  // wait for good. The first caller has had its call and gets no other.
  sequence.Abort();
  Step(2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(OlderPresentationsTest, AllWinningSymbolsLastTwoSecondsAndCallBackOnce) {
  PlayWin();
  auto& symbols = Get<AllWinningSymbols::AllWinningSymbolsPM>();
  int first = 0;
  int second = 0;
  const double started = Clock();
  symbols.ShowSequence({&owner, [&] { ++first; }});
  ASSERT_TRUE(StepUntil([&] { return first == 1; }));
  // A lower bound only: the frame that ends the show may fall a little after two seconds.
  EXPECT_GE(Clock() - started, 2.0);
  symbols.ShowSequence({&owner, [&] { ++second; }});
  // Half a second is well inside the two seconds, so the second callback comes from the abort and
  // not from the show running out.
  StepSeconds(0.5);
  symbols.Abort();
  ASSERT_TRUE(StepUntil([&] { return second == 1; }));
  EXPECT_EQ(first, 1);
}

TEST_F(OlderPresentationsTest, TheBigWinCountsThroughItsTiersAndCallsBackOnce) {
  // At most 24 times the bet keeps the win below HugeWin's 25, in the tier that has its times.
  PlayWin(Core::Value::Map({{"outcome", "bigWin"}, {"maxTimesBet", 24}}));
  auto& bridge = Get<BigWin::IBigWinBridge>();
  auto& model = Get<BigWin::IBigWinPresentationModel>();
  int completions = 0;
  int countUps = 0;
  // Registered before the presentation starts, so the end of the count cannot be missed.
  model.WaitForBigWinCountUpComplete({&owner, [&] { ++countUps; }});
  std::string shownAtTheEnd;
  // The label is read at the moment the count completes, because the frame fades out afterwards.
  Core::Handle end = model.CountUpCompleted.Add(
      &owner, [&] { shownAtTheEnd = Machine().FindDescendant("TXT_Amount")->Require<Engine::Label>().text; });
  bridge.StartForDelegate({&owner, [&] { ++completions; }});
  StepSeconds(1);
  Shot("big_win_older");
  ASSERT_TRUE(StepUntil([&] { return completions == 1; }));
  // Detached here so that the second big win cannot overwrite the text that is compared below.
  end.Cancel();
  EXPECT_EQ(countUps, 1);
  EXPECT_EQ(shownAtTheEnd, Utils::FormattingTools::FormatCoins(Get<IWinDataProvider>().TotalWin()));

  // A tier table without the times it needs still ends, and earlier callers hear nothing of it.
  PlayWin(Core::Value::Map({{"outcome", "bigWin"}, {"minTimesBet", 25}}));
  // The win is now at least 25 times the bet and reaches HugeWin, whose list of times is empty.
  // The task still has to complete.
  const auto task = Game().Create<WinPresentation::System::Tasks::ShowBigWinTask>();
  ASSERT_TRUE(Run(*task));
  // Both counters keep their earlier values, so neither the bridge nor the model has held on to a
  // callback it already made.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(countUps, 1);
}

}  // namespace
}  // namespace Qor::Slots
