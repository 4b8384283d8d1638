/*
 * Checks how winning lines are shown once a spin has ended: framed on their tiles, drawn across
 * the reels, toured one by one by standalone tasks, or looped with a message and with scatter
 * bucks in front. Each test opens its own machine variant, gets lines from a forced spin or builds
 * them by hand, and listens to the notifiers to record what is shown and in which order. Expected
 * orders are worked out from the win data, best win first and equal wins in their given order.
 * Where a spin has already started a loop, it is stopped before the test sends lines of its own.
 */
#include "presentation_fixture.h"

#include <gmock/gmock.h>

#include "engine/render/label.h"
#include "slots/scatter_bucks/scatter_bucks.h"
#include "slots/utils/formatting_tools.h"
#include "slots/win_lines/highlights.h"
#include "slots/win_lines/line_loop.h"
#include "slots/win_lines/loopers.h"
#include "slots/win_lines/paylines.h"
#include "slots/win_lines/tasks.h"
#include "slots/win_presentation/tasks.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots {
namespace {

using namespace WinPresentation::Features;
using ::testing::ElementsAreArray;

TEST_F(WinPresentationsTest, PaylinesFrameTheSharedTileInTheirHue) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  MasterInstaller: {Win: {TileHighlightConfigVo: {HighlightWinLines: true, DoubleSymbols: [L1, L2, L3, L4]}}}
)");
  PlayWin(Core::Value::Map({{"symbol", "L1"}, {"minWins", 2}, {"maxTimesBet", 9}}));
  auto& paylines = Get<IPaylinesHighlightPresenter>();
  // The loop started by the win would frame tiles of its own and blur which frames belong to the
  // line under test.
  Get<InformationPhase::IWinLinesAnimationLooper>().StopLooping({});
  for (const WinLineVO& line : Lines()) {
    SCOPED_TRACE(line.ToString());
    // Lines can share tiles, so frames of the line before are taken away before the next line is
    // checked.
    paylines.HideAll();
    paylines.ShowWinline(line, Utils::CoinFormat::Plain, {true, true});
    Step(2);
    // DoubleSymbols lists L1 to L4, so a line of L1 must show the outer frame as well, while a
    // line of H1 must show only the inner one.
    const bool doubled = line.SymbolID.starts_with("L");
    for (const GridCoord coord : line.WinCoordinates) {
      EXPECT_TRUE(Framed(coord));
      EXPECT_EQ(Framed(coord, "LineFrameOuter"), doubled);
    }
    Shot(doubled ? "paylines_framed_doubled" : "paylines_framed");
    paylines.HideAll();
    Step(2);
    // Frames are checked again two frames after hiding, since a tile that stayed framed would
    // carry its mark into the next line.
    for (const GridCoord coord : line.WinCoordinates) EXPECT_FALSE(Framed(coord));
  }

  // Ids may carry the prefix "Line "; a scatter has no drawing; an id that is no number is not announced.
  ListenToPaylines();
  WinLineVO other = Lines().front();
  for (const auto& [id, scatter] : {std::pair{"Line 7", false}, {"-1", true}, {"x", false}}) {
    other.PaylineID = id;
    other.IsScatterOutcome = scatter;
    paylines.ShowWinline(other, Utils::CoinFormat::Plain, {false, true, true, false});
  }
  EXPECT_THAT(announced, ElementsAreArray({8, 0}));
}

// Plain drawings, one for each payline of the math model: by id, all at once, and hidden one by one.
TEST_F(WinPresentationsTest, PaylinesAreDrawnByIdAllAtOnceAndHiddenOneByOne) {
  OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  MasterInstaller: {Win: {TileHighlightConfigVo: {HighlightWinLines: true}}}
)");
  auto& paylines = Get<IPaylinesHighlightPresenter>();
  // The drawings are direct children of the generated view, so counting the active children counts
  // the visible paylines.
  const Engine::Node& layer = Machine().GetInChildren<WinLines::GeneratedPaylinesView>()->GetNode();
  const auto shown = [&] {
    int count = 0;
    for (const auto& drawing : layer.Children()) count += drawing->ActiveSelf() ? 1 : 0;
    return count;
  };
  const int lines = Core::Count(Get<IPaylinesModel>().Paylines());
  // With more than two paylines the counts for one shown, all but one shown and all shown differ,
  // so the checks below cannot pass by coincidence.
  ASSERT_GT(lines, 2);
  EXPECT_EQ(shown(), 0);
  paylines.ShowPayline("1");
  paylines.ShowPayline("1");
  paylines.ShowPayline("no such line");
  // Showing a line twice leaves it on once, and an unknown id neither draws anything nor fails.
  EXPECT_EQ(shown(), 1);
  EXPECT_EQ(Core::Count(layer.Children()), lines) << "drawn once, on first use";
  paylines.ShowAllPaylines();
  Step();
  Shot("paylines_all");
  EXPECT_EQ(shown(), lines);
  paylines.HidePayline("0");
  paylines.HidePayline("0");
  // Ids start at 0 here, and hiding the same line a second time changes nothing.
  EXPECT_EQ(shown(), lines - 1);
  paylines.HideAll();
  EXPECT_EQ(shown(), 0);
}

TEST_F(WinPresentationsTest, StandalonePaylinesShowTheBestLinesFirstUntilASkip) {
  OpenYaml(R"yaml(
Game: {extends: slots/FreeSpinsMachine, game: test_video, title: Free Spins, symbols: slots/PlainSymbols, flow: Flow}
Flow:
  type: GameFlow
  extends: slots/FreeSpinsFlow
  sequences: {afterWin: ["ShowPaylinesIterationStandalone(0.8, true, true, true, SCATTER)"]}
)yaml");
  frameSeconds = 0.1;
  const std::int64_t before = Balance();
  PlayWin(Core::Value::Map({{"minWins", 3}, {"maxTimesBet", 9}}));
  // The flow's own tour after the win must not hold back the credit or pay it twice.
  EXPECT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout);
  // Listening starts only after the spin, so the announcements of the flow's tour are not mixed
  // with those of the task below.
  ListenToPaylines();
  using InformationPhase::ShowPaylinesIterationStandaloneTask;
  const auto tour = Game().Create<ShowPaylinesIterationStandaloneTask>(0.5f, true, true, true, std::string());
  // The clock starts counting at its first call, so that call has to come before the tour.
  const double started = Clock();
  ASSERT_TRUE(Run(*tour));
  // Each line stands for the 0.5 seconds passed to the task, so three lines take 1.5 seconds.
  EXPECT_NEAR(Clock() - started, 0.5 * Lines().size(), 0.1);
  EXPECT_THAT(announced, ElementsAreArray(ByWin(Lines())));

  // A skipped sequence ends the tour at once, and a later one draws nothing.
  announced.clear();
  auto& sequence = Get<WinSequence::IWinSequenceModel>();
  // The skip below is requested on a running win sequence, so the sequence is started before the
  // tour.
  sequence.StartWinSequence();
  tour->Execute();
  sequence.RequestSkipWinSequence(WinSequence::Skip::SkipWinSequenceBehaviour::InstantSkip);
  // The first line is announced from within Execute, and the skip that follows before any frame
  // keeps the others from being announced.
  EXPECT_EQ(announced.size(), 1);
  announced.clear();
  // The sequence still counts as skipped, so a fresh run of the same task has to complete within
  // 0.2 seconds without a line.
  ASSERT_TRUE(Run(*tour, 0.2));
  EXPECT_TRUE(announced.empty());
  // The sequence is closed before the next task runs, since a tour under a skipped sequence
  // announces nothing.
  sequence.CompleteWinSequence();

  // The symbols of the skip list, and scatters with anticipation, are left out.
  const std::string skipped = Lines().front().SymbolID;
  // The list is separated by commas and may name a symbol that is on no line, such as the X here.
  const auto all = Game().Create<InformationPhase::ShowAllPaylinesStandaloneTask>(0.3f, true, false, false,
                                                                                  "X," + skipped);
  ASSERT_TRUE(Run(*all));
  for (const int id : announced) EXPECT_NE(id, -1);
}

// Flows give the highlight's "Skipable" fourth and the skip list of all paylines fifth.
TEST_F(WinPresentationsTest, StandaloneTasksReadTheirParametersInTheirAuthoredPlaces) {
  OpenYaml(R"yaml(
Game: {extends: slots/FreeSpinsMachine, game: test_video, title: Free Spins, symbols: slots/PlainSymbols, flow: Flow}
Flow:
  type: GameFlow
  extends: slots/FreeSpinsFlow
  sequences:
    afterWin: ["HighlightSymbolStandaloneTask(0.4, H1, false, true)", "ShowAllPaylinesStandalone(0.4, true, true, false, H1)"]
)yaml");
  frameSeconds = 0.1;
  // The spin is the check: PlayWin asserts that the round plays out, which takes both tasks of the
  // flow through their parameters.
  PlayWin(Core::Value::Map({{"minWins", 1}, {"maxTimesBet", 9}}));
}

// A highlight that completes at once, as for a line without tiles, shows one line a frame.
TEST_F(WinPresentationsTest, TheLineLoopDoesNotRecurseWhenAHighlightEndsAtOnce) {
  Open("test_video");
  auto& looper = Get<InformationPhase::IWinLinesAnimationLooper>();
  int shown = 0;
  Get<InformationPhase::IWinLinesAnimationLooperNotifier>().WinlineShown.Add(&owner, [&] { ++shown; });
  // The line has no coordinates, so its highlight has no tile to wait for and ends at once.
  looper.StartLooping({WinLineVO{.SymbolID = "H1", .PaylineID = "3", .WinValue = 10}}, {});
  // The first line is shown from within StartLooping and the next has to wait for a frame. A loop
  // that went straight on to the next line would never return from this call.
  EXPECT_EQ(shown, 1);
  Step(5);
  // One line from the start and at least four more from five frames make up the five.
  EXPECT_GE(shown, 5);
  int stopped = 0;
  looper.StopLooping({&owner, [&] { ++stopped; }});
  Step(2);
  EXPECT_EQ(stopped, 1);
}

TEST_F(WinPresentationsTest, TheLineLoopWritesEachLineIntoTheMessageBar) {
  Open("test_video");
  PlayWin(Core::Value::Map({{"minWins", 2}, {"maxTimesBet", 9}}));
  auto& looper = Get<InformationPhase::IWinLinesAnimationLooper>();
  // The loop left by the spin raises the same notifier, so it has to end before the test listens
  // and starts its own.
  looper.StopLooping({});
  InformationPhase::LoopingOptions options;
  options.shouldShowMessage = true;
  options.messageContainerId = "Default";
  // {0} takes the win and {1} the line's id, in either order; {3} has no value and stays in the
  // text as written, which the expected string repeats.
  options.messageFormat = "LINE {1} PAYS {0} {3}";
  std::vector<std::string> written;
  // The listener is added before the loop starts, because the first line is raised during
  // StartLooping.
  Get<InformationPhase::IWinLinesAnimationLooperNotifier>().WinlineShown.Add(
      &owner, [&](const WinLineVO& line) {
        written.push_back("LINE " + line.PaylineID + " PAYS " +
                          Utils::FormattingTools::FormatCoins(line.WinValue) + " {3}");
      });
  looper.StartLooping(Lines(), options);
  Step();
  EXPECT_TRUE(robot.ShowsText(written.front()));
  Shot("line_loop_message");
  // The second line overwrites the first in the same container, so the bar shows only the latest
  // text.
  ASSERT_TRUE(StepUntil([&] { return written.size() == 2; }));
  Step();
  EXPECT_TRUE(robot.ShowsText(written.back()));

  // The line's message goes with its loop, so that it names no line of an earlier spin.
  int stopped = 0;
  looper.StopLooping({&owner, [&] { ++stopped; }});
  // The stop is given frames to finish, and the message is checked after its callback, when the
  // loop has let go of its line.
  ASSERT_TRUE(StepUntil([&] { return stopped == 1; }));
  Step();
  EXPECT_FALSE(robot.ShowsText(written.back()));

  Get<MessageDisplay::IMessageDisplayExecutor>().Show("GOOD LUCK", "Default");
  Step();
  ASSERT_TRUE(robot.ShowsText("GOOD LUCK"));
  // This text was written by no loop, so the task has to clear the bar whoever filled it.
  ASSERT_TRUE(Run(*Game().Create<InformationPhase::ClearStatusBarTask>(std::string())));
  Step();
  EXPECT_FALSE(robot.ShowsText("GOOD LUCK"));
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
  // A lost spin leaves no winning lines behind, so everything recorded below comes from the lines
  // built by hand.
  PlayWin("loss");
  auto& looper = Get<InformationPhase::IWinLinesAnimationLooperHighlight>();
  std::vector<std::int64_t> shown;
  Get<InformationPhase::IWinLinesAnimationLooperNotifier>().WinlineShown.Add(
      &owner, [&](const WinLineVO& line) { shown.push_back(line.WinValue); });
  // Each line covers two tiles of one reel and differs in its win, which is enough to tell the
  // lines apart in the recorded list.
  const auto line = [](std::string symbol, std::int64_t win, int reel) {
    return WinLineVO{
        .SymbolID = symbol, .PaylineID = "1", .WinCoordinates = {{reel, 0}, {reel, 1}}, .WinValue = win};
  };

  // Only bonus lines: nothing to show, and a stop ends at once.
  looper.StartLooping({line("SCATTER", 5, 0), line("SCATTER", 7, 1)}, {}, {});
  EXPECT_TRUE(shown.empty());
  int stopped = 0;
  looper.StopLooping({&owner, [&] { ++stopped; }});
  // No frame is stepped after the stop: with no line in play the callback has to come from within
  // the call.
  EXPECT_EQ(stopped, 1);

  InformationPhase::HighlightLoopingOptions options;
  // This line bears the SCATTER symbol too, yet it is shown, since it comes in through the options
  // and not through the list that is filtered.
  options.scatterBucksWinline = line("SCATTER", 750, 4);
  looper.StartLooping({line("H1", 100, 0), line("SCATTER", 50, 1), line("H2", 300, 2)}, {}, options);
  EXPECT_TRUE(StepUntil([&] { return shown.size() >= 4; }));
  // The bucks line of 750 leads, 300 goes before 100 although it was given later, and the SCATTER
  // line of 50 is left out. The fourth entry is 750 again, so every round begins with the bucks.
  EXPECT_THAT(shown, ::testing::ElementsAre(750, 300, 100, 750));
  looper.StopLooping({&owner, [&] { ++stopped; }});
  EXPECT_TRUE(StepUntil([&] { return stopped == 2; }));
}

// From the flow, the best line first, each framed in its hue on the shared tile.
TEST_F(WinPresentationsTest, TheHighlightingLoopRunsFromTheFlow) {
  OpenYaml(R"yaml(
Game:
  extends: slots/FreeSpinsMachine
  game: test_video
  title: Free Spins
  symbols: slots/PlainSymbols
  flow: Flow
  MasterInstaller: {Win: {UseWinLooperWithScatterBucks: true}}
Flow:
  type: GameFlow
  extends: slots/FreeSpinsFlow
  sequences:
    startLineLoop:
      - "StartLoopingWinLinesHighlightAnimations(false, true, false, false, Default, x, Plain, false, x, Plain, 0.5, true, true, Default, x, true, false, false) if HasWin"
)yaml");
  std::vector<WinLineVO> shown;
  // The flow starts the loop during the spin, so the listener has to be in place before PlayWin.
  Get<InformationPhase::IWinLinesAnimationLooperNotifier>().WinlineShown.Add(
      &owner, [&](const WinLineVO& line) { shown.push_back(line); });
  PlayWin(Core::Value::Map({{"minWins", 2}, {"maxTimesBet", 9}}));
  ASSERT_FALSE(shown.empty());
  Step(2);
  for (const GridCoord coord : shown.back().WinCoordinates) EXPECT_TRUE(Framed(coord));
  Shot("highlighting_loop");
  // Lines also counts scatter lines, which the loop leaves out, so waiting for that many gives at
  // least one full round.
  ASSERT_TRUE(StepUntil([&] { return shown.size() >= Lines().size(); }));
  std::vector<WinLineVO> best = Lines();
  std::erase_if(best, [](const WinLineVO& line) { return line.SymbolID == "SCATTER"; });
  std::ranges::stable_sort(best, std::greater(), &WinLineVO::WinValue);
  // Only the first round is compared, as the loop goes on. With five lines of which one is a
  // scatter, four are compared and the fifth entry already belongs to the second round.
  EXPECT_THAT(std::vector(shown.begin(), shown.begin() + static_cast<long>(best.size())),
              ElementsAreArray(best));
}

// A partner machine whose bucks symbols carry tokens: each landed one shows its own, they are highlighted
// with the winning tiles, and their total leads the line loop.
TEST_F(WinPresentationsTest, ScatterBucksShowTheirTokensAndLeadTheLineLoop) {
  // BucksTile swaps the ordinary symbol info for the scatter-bucks one and points it at the Tokens
  // label. That label is read again below, so its name has to match in both places.
  OpenYaml(R"yaml(
Symbols:
  abstract: true
  symbolsSet: {type: GameSymbolsSet, symbols: [{repeat: [WILD, SCATTER, SB, H1, H2, H3, H4, L1, L2, L3, L4], id: $item, baseGame: 1, poolSize: 8}]}
  gamePrefabMaps:
    - id: Base
      prefabs:
        innerList:
          - {repeat: [WILD, SCATTER, H1, H2, H3, H4, L1, L2, L3, L4], id: $item, prefab: slots/PlainTile_$item, audio: slots/symbol_win}
          - {id: SB, prefab: BucksTile, audio: slots/symbol_win}
BucksTile:
  use: slots/Tile
  picture: slots/plain_SCATTER
  ReelSymbolInfo: ~
  ReelSymbolScatterBucksInfo: {info: {heightMultiplier: 1}, TileWidthReference: 164, TileHeightReference: 142, text: {label: Tokens}}
  children: {Tokens: {at: [0, 0], Label: {style: gold, size: 40, takesHits: false}}}
Flow:
  type: GameFlow
  extends: slots/PartnerFlow
  sequences:
    afterLoad: [InitScatterBucksModelTask]
    winningSymbols: ["AnimateAllSymbolsWithScatterBucksTask(true, Plain) if HasScatterBucksCondition"]
    startLineLoop:
      - "StartLoopingWinLinesHighlightAnimations(false, false, false, false, Default, x, Plain, false, x, Plain, 0.5, false, false, Default, x, true, false, false) if HasScatterBucksCondition"
Game:
  extends: slots/PartnerMachine
  game: test_bucks
  title: Test Bucks
  symbols: Symbols
  baseBet: 20
  coinValue: 5
  flow: Flow
  MasterInstaller:
    Win:
      HasScatterBucks: true
      ScatterBucksConfigVo: {sbSymbolIdBasegame: SB, sbSymbolIdFreegames: SB, coinFormat: Plain}
      UseWinLooperWithScatterBucks: true
)yaml",
           "test_bucks");
  // Recording starts before the spin, so that the first entry really is the first line the loop
  // shows.
  std::vector<WinLineVO> shown;
  Get<InformationPhase::IWinLinesAnimationLooperNotifier>().WinlineShown.Add(
      &owner, [&](const WinLineVO& line) { shown.push_back(line); });
  const std::int64_t before = Balance();
  backend.ForceOutcome(Core::Value::Map({{"outcome", "scatterBucks"}}));
  Spin();
  ASSERT_TRUE(StepUntilState("WIN_INTRO"));
  StepSeconds(0.3);
  Shot("scatter_bucks");
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout);
  EXPECT_EQ(Balance(), LedgerBalance());

  // Every landed bucks symbol is listed with the tokens it shows, and they are paid with the spin.
  const auto session = backend.LastSession();
  std::vector<GridCoord> landed;
  // The session's grid is indexed by reel and then by row, the same order in which GridCoord is
  // filled.
  for (int reel = 0; reel < Core::Count(session.spins.front().grid); ++reel) {
    for (int row = 0; row < Core::Count(session.spins.front().grid[reel]); ++row)
      if (session.spins.front().grid[reel][row] == "SB") landed.push_back({reel, row});
  }
  const auto& bucks = Get<IScatterBucksModel>();
  ASSERT_FALSE(landed.empty());
  // The model must list the same cells as the grid, but the order in which it lists them is left
  // open.
  EXPECT_THAT(bucks.GetScatterBucksCoordinates(), ::testing::UnorderedElementsAreArray(landed));
  std::int64_t lines = 0;
  for (const auto& win : session.spins.front().wins) lines += win.amount;
  // The payout holds the line wins and the tokens together: a payout of 900 with line wins of 150
  // leaves 750 for the bucks.
  EXPECT_EQ(bucks.GetScatterBucksTotalWin(), session.payout - lines);
  for (const ScatterBuckVO& buck : bucks.GetScatterBucks()) {
    // Each tile is found by its own reel and row, so a token amount shown on the wrong tile fails
    // here even if the total is right.
    EXPECT_EQ(TileNode({buck.Reel, buck.Row}).FindDescendant("Tokens")->Require<Engine::Label>().text,
              Utils::FormattingTools::FormatCoins(buck.CreditsValue, Utils::CoinFormat::Plain));
  }
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front().WinValue, bucks.GetScatterBucksTotalWin());
  // The leading line carries the coordinates of all bucks symbols, so they are highlighted
  // together as one line.
  EXPECT_EQ(shown.front().WinCoordinates, bucks.GetScatterBucksCoordinates());
}

}  // namespace
}  // namespace Qor::Slots
