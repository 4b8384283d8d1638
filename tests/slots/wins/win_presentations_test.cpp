#include <gmock/gmock.h>

#include <fstream>

#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "slots/animation/ticker.h"
#include "slots/big_win/celebration.h"
#include "slots/big_win/metrics.h"
#include "slots/scatter_bucks/scatter_bucks.h"
#include "slots/super_stacks/super_stacks.h"
#include "slots/win_lines/highlights.h"
#include "slots/win_lines/line_loop.h"
#include "slots/win_lines/line_sequence.h"
#include "slots/win_lines/loopers.h"
#include "slots/win_lines/paylines.h"
#include "slots/win_lines/tasks.h"
#include "slots/win_presentation/all_winning_symbols.h"
#include "slots/win_presentation/components.h"
#include "slots/win_presentation/conditions.h"
#include "slots/win_presentation/count_up.h"
#include "slots/win_presentation/five_of_a_kind.h"
#include "slots/win_presentation/tasks.h"
#include "slots/win_presentation/win_audio.h"
#include "slots/win_presentation/win_sequence.h"
#include "slots/win_tiers/presentation.h"
#include "support/slots/machine_test.h"
#include "support/temp_folder.h"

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
    Core::Handle listening = task.Completed.Add(&owner, [&](const auto&) { ++completions; });
    task.Execute();
    const bool done = StepUntil([&] { return completions > 0; }, maxSeconds);
    Step(2);
    listening.Cancel();
    EXPECT_EQ(completions, 1);
    return done;
  }

  // A paid spin that ends with these wins in the win data.
  void PlayWin(const Core::Value& outcome = "win") {
    backend.ForceOutcome(outcome);
    ASSERT_TRUE(Play());
  }

  // Seconds on the kit's ticker since the first call.
  double Clock() {
    if (!clockStarted) {
      clockStarted = true;
      Get<Animation::ITicker>().SecondsTicked.Add(&owner, [this](float seconds) { clock += seconds; });
    }
    return clock;
  }

  const std::vector<WinLineVO>& Lines() { return Get<IWinDataProvider>().GetWinLines(); }

  Engine::Node& TileNode(GridCoord coord) {
    return dynamic_cast<Engine::Component&>(*Get<IVisibleStoppedTilesModel>().GetTileForCoord(coord))
        .GetNode();
  }

  bool Framed(GridCoord coord, std::string_view frame = "LineFrame") {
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
  PlayWin(Core::Value::Map({{"symbol", "L1"}, {"minWins", 2}, {"maxTimesBet", 9}}));
  auto& paylines = Get<IPaylinesHighlightPresenter>();
  Get<InformationPhase::IWinLinesAnimationLooper>().StopLooping({});
  for (const WinLineVO& line : Lines()) {
    SCOPED_TRACE(line.ToString());
    paylines.HideAll();
    paylines.ShowWinline(line, Utils::CoinFormat::Plain, {true, true});
    Step(2);
    const bool doubled = line.SymbolID.starts_with("L");
    for (const GridCoord coord : line.WinCoordinates) {
      EXPECT_TRUE(Framed(coord));
      EXPECT_EQ(Framed(coord, "LineFrameOuter"), doubled);
    }
    Shot(doubled ? "paylines_framed_doubled" : "paylines_framed");
    paylines.HideAll();
    Step(2);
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
  EXPECT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout);
  ListenToPaylines();
  using InformationPhase::ShowPaylinesIterationStandaloneTask;
  const auto tour = Game().Create<ShowPaylinesIterationStandaloneTask>(0.5f, true, true, true, std::string());
  const double started = Clock();
  ASSERT_TRUE(Run(*tour));
  EXPECT_NEAR(Clock() - started, 0.5 * Lines().size(), 0.1);
  EXPECT_THAT(announced, ElementsAreArray(ByWin(Lines())));

  // A skipped sequence ends the tour at once, and a later one draws nothing.
  announced.clear();
  auto& sequence = Get<WinSequence::IWinSequenceModel>();
  sequence.StartWinSequence();
  tour->Execute();
  sequence.RequestSkipWinSequence(WinSequence::Skip::SkipWinSequenceBehaviour::InstantSkip);
  EXPECT_EQ(announced.size(), 1);
  announced.clear();
  ASSERT_TRUE(Run(*tour, 0.2));
  EXPECT_TRUE(announced.empty());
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
  looper.StartLooping({WinLineVO{.SymbolID = "H1", .PaylineID = "3", .WinValue = 10}}, {});
  EXPECT_EQ(shown, 1);
  Step(5);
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
  looper.StopLooping({});
  InformationPhase::LoopingOptions options;
  options.shouldShowMessage = true;
  options.messageContainerId = "Default";
  options.messageFormat = "LINE {1} PAYS {0} {3}";
  std::vector<std::string> written;
  Get<InformationPhase::IWinLinesAnimationLooperNotifier>().WinlineShown.Add(
      &owner, [&](const WinLineVO& line) {
        written.push_back("LINE " + line.PaylineID + " PAYS " +
                          Utils::FormattingTools::FormatCoins(line.WinValue) + " {3}");
      });
  looper.StartLooping(Lines(), options);
  Step();
  EXPECT_TRUE(robot.ShowsText(written.front()));
  Shot("line_loop_message");
  ASSERT_TRUE(StepUntil([&] { return written.size() == 2; }));
  Step();
  EXPECT_TRUE(robot.ShowsText(written.back()));

  looper.StopLooping({});
  ASSERT_TRUE(Run(*Game().Create<InformationPhase::ClearStatusBarTask>(std::string())));
  EXPECT_FALSE(robot.ShowsText(written.back()));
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
  PlayWin("loss");
  auto& looper = Get<InformationPhase::IWinLinesAnimationLooperHighlight>();
  std::vector<std::int64_t> shown;
  Get<InformationPhase::IWinLinesAnimationLooperNotifier>().WinlineShown.Add(
      &owner, [&](const WinLineVO& line) { shown.push_back(line.WinValue); });
  const auto line = [](std::string symbol, std::int64_t win, int reel) {
    return WinLineVO{
        .SymbolID = symbol, .PaylineID = "1", .WinCoordinates = {{reel, 0}, {reel, 1}}, .WinValue = win};
  };

  // Only bonus lines: nothing to show, and a stop ends at once.
  looper.StartLooping({line("SCATTER", 5, 0), line("SCATTER", 7, 1)}, {}, {});
  EXPECT_TRUE(shown.empty());
  int stopped = 0;
  looper.StopLooping({&owner, [&] { ++stopped; }});
  EXPECT_EQ(stopped, 1);

  InformationPhase::HighlightLoopingOptions options;
  options.scatterBucksWinline = line("SCATTER", 750, 4);
  looper.StartLooping({line("H1", 100, 0), line("SCATTER", 50, 1), line("H2", 300, 2)}, {}, options);
  EXPECT_TRUE(StepUntil([&] { return shown.size() >= 4; }));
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
  Get<InformationPhase::IWinLinesAnimationLooperNotifier>().WinlineShown.Add(
      &owner, [&](const WinLineVO& line) { shown.push_back(line); });
  PlayWin(Core::Value::Map({{"minWins", 2}, {"maxTimesBet", 9}}));
  ASSERT_FALSE(shown.empty());
  Step(2);
  for (const GridCoord coord : shown.back().WinCoordinates) EXPECT_TRUE(Framed(coord));
  Shot("highlighting_loop");
  ASSERT_TRUE(StepUntil([&] { return shown.size() >= Lines().size(); }));
  std::vector<WinLineVO> best = Lines();
  std::erase_if(best, [](const WinLineVO& line) { return line.SymbolID == "SCATTER"; });
  std::ranges::stable_sort(best, std::greater(), &WinLineVO::WinValue);
  EXPECT_THAT(std::vector(shown.begin(), shown.begin() + static_cast<long>(best.size())),
              ElementsAreArray(best));
}

// A partner machine whose bucks symbols carry tokens: each landed one shows its own, they are highlighted
// with the winning tiles, and their total leads the line loop.
TEST_F(WinPresentationsTest, ScatterBucksShowTheirTokensAndLeadTheLineLoop) {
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
  for (int reel = 0; reel < Core::Count(session.spins.front().grid); ++reel) {
    for (int row = 0; row < Core::Count(session.spins.front().grid[reel]); ++row)
      if (session.spins.front().grid[reel][row] == "SB") landed.push_back({reel, row});
  }
  const auto& bucks = Get<IScatterBucksModel>();
  ASSERT_FALSE(landed.empty());
  EXPECT_THAT(bucks.GetScatterBucksCoordinates(), ::testing::UnorderedElementsAreArray(landed));
  std::int64_t lines = 0;
  for (const auto& win : session.spins.front().wins) lines += win.amount;
  EXPECT_EQ(bucks.GetScatterBucksTotalWin(), session.payout - lines);
  for (const ScatterBuckVO& buck : bucks.GetScatterBucks()) {
    EXPECT_EQ(TileNode({buck.Reel, buck.Row}).FindDescendant("Tokens")->Require<Engine::Label>().text,
              Utils::FormattingTools::FormatCoins(buck.CreditsValue, Utils::CoinFormat::Plain));
  }
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front().WinValue, bucks.GetScatterBucksTotalWin());
  EXPECT_EQ(shown.front().WinCoordinates, bucks.GetScatterBucksCoordinates());
}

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
  EXPECT_EQ(started.size(), Lines().size());
  EXPECT_TRUE(std::ranges::is_sorted(started, std::greater()));

  loop.StartWinLines();
  ASSERT_TRUE(StepUntil([&] { return started.size() > 2 * Lines().size(); }));
  loop.StopWinLines();
  const std::size_t stoppedAt = started.size();
  StepSeconds(3);
  EXPECT_EQ(started.size(), stoppedAt);
  EXPECT_EQ(passes, 1);
}

// A line whose tiles are gone still ends a single pass, after its pause.
TEST_F(OlderPresentationsTest, ALineWithoutTilesEndsItsPass) {
  PlayWin("loss");
  auto& loop = Get<WinLines::WinLinesLoopPM>();
  int passes = 0;
  loop.StartWinLinesOnce({&owner, [&] { ++passes; }});
  EXPECT_EQ(passes, 1) << "a spin without lines ends the pass at once";
  loop.StartWinLinesOnce({&owner, [&] { ++passes; }});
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
  sequence.Abort();
  Step(2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  // The value stands on the last position of a line shorter than three.
  sequence.WinLineRequested.Raise({{0, 0}, {100, 0}}, {164, 142}, 50);
  sequence.Abort();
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
  EXPECT_GE(Clock() - started, 2.0);
  symbols.ShowSequence({&owner, [&] { ++second; }});
  StepSeconds(0.5);
  symbols.Abort();
  ASSERT_TRUE(StepUntil([&] { return second == 1; }));
  EXPECT_EQ(first, 1);
}

TEST_F(OlderPresentationsTest, TheBigWinCountsThroughItsTiersAndCallsBackOnce) {
  PlayWin(Core::Value::Map({{"outcome", "bigWin"}, {"maxTimesBet", 24}}));
  auto& bridge = Get<BigWin::IBigWinBridge>();
  auto& model = Get<BigWin::IBigWinPresentationModel>();
  int completions = 0;
  int countUps = 0;
  model.WaitForBigWinCountUpComplete({&owner, [&] { ++countUps; }});
  std::string shownAtTheEnd;
  Core::Handle end = model.CountUpCompleted.Add(
      &owner, [&] { shownAtTheEnd = Machine().FindDescendant("TXT_Amount")->Require<Engine::Label>().text; });
  bridge.StartForDelegate({&owner, [&] { ++completions; }});
  StepSeconds(1);
  Shot("big_win_older");
  ASSERT_TRUE(StepUntil([&] { return completions == 1; }));
  end.Cancel();
  EXPECT_EQ(countUps, 1);
  EXPECT_EQ(shownAtTheEnd, Utils::FormattingTools::FormatCoins(Get<IWinDataProvider>().TotalWin()));

  // The analytics count a big win from the tier that BigWinTierIndex names, and a huge win from the next.
  const BigWin::MetricsCalculateObsoleteBigWinType metrics;
  const std::int64_t bet = Get<IBetModel>().CurrentTotalBet();
  for (const auto& [timesBet, type] : {std::pair{9, Modules::Games::BigWinType::None},
                                       {10, Modules::Games::BigWinType::BigWin},
                                       {25, Modules::Games::BigWinType::HugeWin}}) {
    EXPECT_EQ(metrics.CalculateBigWinType({.TotalWin = timesBet * bet}, Get<IBetModel>(), Game(), 0), type);
  }

  // A tier table without the times it needs still ends, and earlier callers hear nothing of it.
  PlayWin(Core::Value::Map({{"outcome", "bigWin"}, {"minTimesBet", 25}}));
  const auto task = Game().Create<WinPresentation::System::Tasks::ShowBigWinTask>();
  ASSERT_TRUE(Run(*task));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(countUps, 1);
}

// A scene that leaves out the celebration or the emphasis still ends them, and the win is credited.
TEST_F(WinPresentationsTest, PresentationsWithoutTheirTemplatesStillEnd) {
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
    EXPECT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout);

    // To its end, and cut short by a tap.
    const auto task = Game().Create<WinPresentation::System::Tasks::ShowBigWinTask>();
    ASSERT_TRUE(Run(*task));
    int completions = 0;
    Core::Handle listening = task->Completed.Add(&owner, [&](const auto&) { ++completions; });
    task->Execute();
    Step(2);
    Get<BigWin::IBigWinPresentationModel>().Skip();
    EXPECT_TRUE(StepUntil([&] { return completions > 0; }, 1.5));
    Step(2);
    listening.Cancel();
    EXPECT_EQ(completions, 1);
    Leave();
  }
}

// The graph drives the celebration: each tier's state holds its hooks.
TEST_F(WinPresentationsTest, TheAnimatorDrivesTheTierCelebration) {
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
    EXPECT_EQ(shown, backend.LastSession().payout);
    EXPECT_EQ(Balance(), before - TotalBet() + shown);
  }

  // A skip stops the roll at the total; the tier's state still ends the celebration.
  backend.ForceOutcome("bigWin");
  Spin();
  ASSERT_TRUE(StepUntil([&] { return tiers.IsShowingWin(); }));
  Get<WinSequence::IWinSequenceModel>().RequestSkipWinSequence(
      WinSequence::Skip::SkipWinSequenceBehaviour::WaitForAnimation);
  EXPECT_EQ(shown, backend.LastSession().payout);
  ASSERT_TRUE(StepUntilIdle());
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
  backend.ForceOutcome(Core::Value::Map({{"outcome", "win"}, {"maxTimesBet", 4}}));
  Spin();
  ASSERT_TRUE(StepUntil([&] { return tiers.IsShowingWin(); }));
  StepSeconds(3.5);
  EXPECT_TRUE(robot.ShowsText("HUGE WIN"));
  Shot("huge_win_named");
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(shown, backend.LastSession().payout);
  EXPECT_EQ(Balance(), before - TotalBet() + shown);
}

class FeaturedWinsTest : public WinPresentationsTest {
 protected:
  void SetUp() override {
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
  Spin();
  ASSERT_TRUE(StepUntilState("WIN_INTRO"));
  values.clear();
  StepSeconds(0.9);
  const std::int64_t win = Get<IWinDataProvider>().TotalWin();
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(static_cast<double>(values.back()), win / 2.0, win * 0.06);
  ASSERT_TRUE(StepUntil([&] { return robot.ShowsText("NICE WIN"); }));
  Shot("win_emphasis");
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(values.back(), win);
  EXPECT_EQ(Balance(), before - TotalBet() + win);

  // A range whose roll is shorter than the offset shows the whole win at once.
  backend.ForceOutcome(Core::Value::Map({{"outcome", "bigWin"}}));
  Spin();
  ASSERT_TRUE(StepUntilState("WIN_INTRO"));
  values.clear();
  Step(2);
  EXPECT_THAT(values, ::testing::Each(Get<IWinDataProvider>().TotalWin()));
  ASSERT_TRUE(StepUntilIdle());
}

TEST_F(FeaturedWinsTest, HighlightsFrameEachTileAndTheWinMessageShowsTheLine) {
  PlayWin(Core::Value::Map({{"minWins", 2}, {"maxTimesBet", 9}}));
  const WinLineVO line = Lines().front();
  Get<InformationPhase::IWinLinesAnimationLooper>().StopLooping({});
  Step(2);
  auto& linked = Get<WinLines::ILinkedTilesModel>();
  auto& linkedTile = Machine().FindDescendant("Linked")->Require<WinLines::LinkedTileView>();
  linked.AddTile(linkedTile, line.WinCoordinates.front());

  // A highlight object over each tile; the linked tile plays along, and the end does not wait for it.
  const Engine::Node& layer = *Machine().FindDescendant("WinLines");
  const int before = layer.ChildCount();
  int completions = 0;
  Get<ITileHighlightPresenter>().Start({line.WinCoordinates, TileAnimation::WIN, true, true},
                                       {&owner, [&] { ++completions; }});
  Step();
  EXPECT_EQ(layer.ChildCount(), before + static_cast<int>(line.WinCoordinates.size()));
  EXPECT_TRUE(linkedTile.GetNode().Require<Engine::Animator>().CurrentState().IsName("Win"));
  Shot("tile_highlights");
  EXPECT_TRUE(StepUntil([&] { return completions == 1; }));
  Step();
  EXPECT_EQ(layer.ChildCount(), before);

  // A stop ends it at once.
  Get<ITileHighlightPresenter>().Start({line.WinCoordinates, TileAnimation::WIN, true, true},
                                       {&owner, [&] { ++completions; }});
  Get<ITileHighlightPresenter>().Stop();
  EXPECT_EQ(completions, 2);
  Step();
  EXPECT_EQ(layer.ChildCount(), before);

  auto& message = Get<WinLines::IWinMessagePresenter>();
  message.Show(line);
  StepSeconds(0.2);
  EXPECT_TRUE(robot.ShowsText("LINE PAYS " + Utils::FormattingTools::FormatCoins(line.WinValue)));
  message.Hide();
}

TEST_F(FeaturedWinsTest, TheBestWinningSymbolIsHeardAndFiveOfAKindAnnounced) {
  const auto heard = [this] {
    return Game().Create<WinPresentation::WinningSymbolHasAudioCondition>()->isMet();
  };
  PlayWin(Core::Value::Map({{"symbol", "H2"}, {"count", 3}, {"minWins", 1}, {"maxTimesBet", 4}}));
  EXPECT_EQ(heard(), std::ranges::any_of(Lines(), [](const WinLineVO& line) {
              return line.SymbolID == "H1" || line.SymbolID == "L1";
            }));
  PlayWin(Core::Value::Map({{"symbol", "H1"}, {"count", 5}}));
  EXPECT_TRUE(heard());
  const auto audio = Game().Create<WinPresentation::WinAudioTask>();
  ASSERT_TRUE(Run(*audio));

  const auto fiveOfAKind = Game().Create<WinPresentation::System::Tasks::ShowFiveOfAKindTask>();
  fiveOfAKind->Execute();
  StepSeconds(0.5);
  Shot("five_of_a_kind_older");
  int completions = 0;
  fiveOfAKind->Completed.Add(&owner, [&](const auto&) { ++completions; });
  EXPECT_TRUE(StepUntil([&] { return completions == 1; }));

  // Without five in a row, the older model completes at once.
  PlayWin(Core::Value::Map({{"count", 3}, {"maxTimesBet", 4}}));
  ASSERT_TRUE(Run(*fiveOfAKind, 0.1));
}

// Without configured paylines there is no hue to spread them over, but each line is still announced.
TEST_F(FeaturedWinsTest, PaylinesWithoutDrawingsAreStillAnnounced) {
  PlayWin();
  auto& paylines = Get<IPaylinesHighlightPresenter>();
  paylines.SetHighlightView(
      Machine().FindDescendant("BarePaylines")->Require<WinLines::PaylinesHighlightView>());
  std::vector<float> hues;
  Get<IPaylinesHighlightNotifier>().PaylineHighlighted.Add(
      &owner, [&](int, float hue, std::int64_t) { hues.push_back(hue); });
  paylines.ShowWinline(Lines().front(), Utils::CoinFormat::Plain, {true, true});
  EXPECT_THAT(hues, ElementsAreArray({0.0f}));
  paylines.HideAll();
}

TEST_F(FeaturedWinsTest, TotalsWithoutARunningTotalLeaveTheDisplay) {
  PlayWin();
  auto& shown = Get<CountUp::IWinCountUpModel>();
  const std::int64_t before = shown.CurrentCountUpWinAmount();
  Get<TotalWins::SetTotalWins>()();
  Get<TotalWins::SetExtendedTotalWins>()();
  ASSERT_TRUE(
      Run(*Game().Create<WinPresentation::System::Tasks::ShowFreespinsTotalWinInNormalWinTask>(), 0.1));
  EXPECT_EQ(shown.CurrentCountUpWinAmount(), before);
  using namespace Conditions;
  EXPECT_FALSE(Game().Create<HasWinInFullFSRoundCondition>()->isMet());
  EXPECT_TRUE(Game().Create<ShowFreeSpinsRewardTaskCondition>()->isMet()) << "it falls back on the win";
}

// Two reels filled with L1 on a machine whose strips are written out, and a big tile for them.
TEST_F(WinPresentationsTest, ASuperStackCoversItsReelsUntilItsAnimationEnds) {
  const Testing::TempFolder machines;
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
        SuperStacks: [{SymbolId: L1, AudioClipBase: fanfare, Dimensions: [{ReelCount: 3, PrefabBase: BigL1}, {ReelCount: 2, PrefabBase: BigL1}]}]
BigL1: {use: slots/Tile, picture: slots/plain_L1, rows: 3, width: 328, height: 142}
)",
           "test_stacks");
  backend.ForceStops({0, 0, 0, 0, 0});
  ASSERT_TRUE(Play());
  SuperStacks::SuperStackInfo info;
  ASSERT_TRUE(Get<SuperStacks::ISuperStacksDataProvider>().TryGetSuperStackInfo(info));
  EXPECT_EQ(info.SymbolId, "L1");
  EXPECT_EQ(info.ReelIndexStart, 0);
  EXPECT_EQ(info.ReelCount, 2);

  const auto show = Game().Create<SuperStacks::ShowSuperStacksTask>(0.5f, TileAnimation::WIN);
  int completions = 0;
  show->Completed.Add(&owner, [&](const auto&) { ++completions; });
  show->Execute();
  Step(10);
  const auto big = [this] { return Machine().FindDescendant("BigL1_SUPER_STACK"); };
  ASSERT_NE(big(), nullptr) << robot.Tree();
  Shot("super_stack");
  EXPECT_TRUE(StepUntil([&] { return completions == 1; }, 5));
  Step();
  EXPECT_EQ(big(), nullptr);

  // A skip takes the tile away at once.
  Get<WinSequence::IWinSequenceModel>().StartWinSequence();
  show->Execute();
  Step();
  Get<WinSequence::IWinSequenceModel>().RequestSkipWinSequence(
      WinSequence::Skip::SkipWinSequenceBehaviour::InstantSkip);
  EXPECT_EQ(completions, 2);
  Step();
  EXPECT_EQ(big(), nullptr);
}

}  // namespace
}  // namespace Qor::Slots
