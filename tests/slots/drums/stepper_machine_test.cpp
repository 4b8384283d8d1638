/*
 * Plays a three-reel stepper machine frame by frame and compares what the player would see with
 * what the backend evaluated. The fixture reads the scene instead of the models: tile rotations
 * give the grid, and integers on the main animator give the lit rows. Tests open the machine,
 * force an outcome, then run the whole spin with Play, or start it with Spin and look at moments
 * in between. Presentation tasks are also created directly, with a counter on Completed added
 * before Execute, because several of them finish inside that call.
 */
#include <cmath>

#include "engine/input/input.h"
#include "leaving.h"
#include "slots/spin/signals.h"
#include "slots/stepper/reel_tasks.h"
#include "slots/stepper/win_tasks.h"

namespace Qor::Slots {
namespace {

using namespace WinPresentation::Features::WinLines::Stepper;

class StepperMachineTest : public LeavableMachineTest {
 protected:
  Engine::Animator& MainAnimator() const {
    return Get<IMainStepperAnimatorPresenter>().Animator()->Component();
  }

  // By where each drum's tiles point, without asking the kit's models.
  SymbolGrid SymbolsFacingThePlayer() const {
    // A full turn has 24 steps, so one step is 15 degrees, about 0.262 radians.
    constexpr float kStepRadians = 2 * 3.14159265f / 24;
    SymbolGrid grid;
    for (const auto* drum : Machine().GetAllInChildren<Reels::Stepper::ReelStepperView>()) {
      std::vector<std::string>& column = grid.emplace_back(3);
      for (const auto* tile : drum->GetNode().GetAllInChildren<Tiles::Stepper::TileStepperView>()) {
        const Engine::Vec3 outward = tile->GetNode().Rotation() * Engine::Vec3(0, 0, -1);
        // An unturned tile points along -z, so its angle is 0 and it lies in row 1, the middle.
        // One that points a step upwards gives 0.262 / 0.262 = 1 and so row 0; a step downwards
        // gives row 2.
        const float row = 1 - std::atan2(outward.y, -outward.z) / kStepRadians;
        // Tiles elsewhere on the drum fall outside the window's three rows. They are skipped
        // before the lookup below, where a row of -1 would turn into a huge index and make at()
        // throw.
        if (row < -0.5f || row > 2.5f) continue;
        EXPECT_NEAR(row, std::round(row), 0.01);
        // Appending instead of assigning exposes two tiles in one row, since their ids are joined.
        // A row without a tile stays empty.
        column.at(std::lround(row)) += tile->SymbolId();
      }
    }
    return grid;
  }

  // One integer for each reel, with a bit for each of its rows; StepperEncodingTest works through
  // the encoding.
  std::vector<int> Masks(const std::string& prefix) const {
    return {MainAnimator().GetInt(prefix + "1"), MainAnimator().GetInt(prefix + "2"),
            MainAnimator().GetInt(prefix + "3")};
  }

  // Counts from the call, not from the start of the spin. The cap of 1000 frames keeps a spin that
  // does not end from hanging the run.
  int FramesToStop() {
    int frames = 0;
    for (; Get<ISpinScheduler>().IsSpinning() && frames < 1000; ++frames) Step();
    return frames;
  }
};

TEST_F(StepperMachineTest, ShowsWhatTheBackendEvaluatedOverAThousandSpins) {
  Open("test_stepper");
  SetBalance(1'000'000'000);
  frameSeconds = 0.3;
  int frame = 0;
  BeforeFrame.Add(&owner, [&] {
    // The counter runs on from spin to spin, so the slam on each 17th frame and the skip on each
    // 5th meet the spins at shifting moments. They coincide on each 85th frame.
    if (++frame % 17 == 0) Get<ISpinScheduler>().RequestQuickStop();
    if (frame % 5 == 0) Get<WinSequence::IWinSequenceModel>().RequestSkipWinSequence({});
  });
  for (int spin = 0; spin < 1000; ++spin) {
    ASSERT_TRUE(Play());
    ASSERT_EQ(SymbolsFacingThePlayer(), backend.LastSession().spins.front().grid) << "spin " << spin;
    ASSERT_EQ(Symbols(), backend.LastSession().spins.front().grid) << "spin " << spin;
    ASSERT_EQ(Balance(), LedgerBalance()) << "spin " << spin;
  }
}

TEST_F(StepperMachineTest, LoopsOverTheWinningLinesUntilTheNextSpin) {
  Open("test_stepper");
  backend.ForceOutcome(Core::Value::Map({{"minWins", 2}}));
  Spin();
  StepSeconds(1.2);
  Shot("stepper_spinning");
  StepUntilIdle();
  const auto lines = WinLinesStepperHelper::ConvertWinlinesToBinaryWinLines(
      Get<IWinDataProvider>().GetWinLines(), {3, 3, 3}, 3);
  // The first look comes 0.3 s after the machine is idle and the others 1.05 s apart (0.3, 1.35,
  // 2.4), so each line is expected to hold for about that long.
  StepSeconds(0.3);
  Shot("stepper_line");
  // The loop runs one turn past the last line to see the first one return: two lines are expected
  // as 0, 1, 0. Without a winning line the modulo would divide by zero, which is why the outcome
  // is forced to win.
  for (std::size_t turn = 0; turn <= lines.size(); ++turn) {
    EXPECT_EQ(Masks("ReelHighlight"), lines[turn % lines.size()].ReelHighlights);
    EXPECT_EQ(Masks("LineIndicator"), lines[turn % lines.size()].ReelHighlights);
    EXPECT_TRUE(robot.ShowsText("LINE PAYS"));
    StepSeconds(1.05);
  }

  int stops = 0;
  // Subscribed while the loop is already running, so the first stop counted is the one the next
  // spin causes.
  Get<IWinHighlightStepperLooper>().StopCompleted.Add(&owner, [&] { ++stops; });
  backend.ForceOutcome("loss");
  Play();
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(MainAnimator().GetBool("BoolShowLineWins"));
  EXPECT_FALSE(robot.ShowsText("LINE PAYS"));
  // A looper that has nothing left to stop still raises StopCompleted, and does so before Stop
  // returns.
  Get<IWinHighlightStepperLooper>().Stop();
  EXPECT_EQ(stops, 2);
}

TEST_F(StepperMachineTest, ALossHasNothingToHighlightAndLinesLoopInTheOrderOfTheirIdsAsText) {
  Open("test_stepper");
  backend.ForceOutcome("loss");
  ASSERT_TRUE(Play());
  int ends = 0;
  const auto all = Game().Create<StepperShowAllWinHighlightsTask>();
  all->Completed.Add(&owner, [&] { ++ends; });
  all->Execute();
  EXPECT_EQ(ends, 1);

  SpinResultVO result{.ReelStops = {0, 0, 0}};
  // The ids tell text order from number order: as text "10" comes before "2", while as numbers the
  // result would be 1, 2, 10. The cells are the same for each line, so they cannot decide the
  // order.
  for (const char* id : {"2", "10", "1"})
    result.WinData.WinLines.push_back(
        {.SymbolID = "A", .PaylineID = id, .WinCoordinates = {{0, 1}, {1, 1}, {2, 1}}});
  Get<SpinResultReceivedSignal>().Fire(std::make_shared<SpinResultVO>(result));
  // The template holds nothing but its argument, so each entry's message is the bare line id and
  // reveals the order.
  WinLoopConfigVO config{.winLineOrder = WinLineOrder::LINE_ID,
                         .statusMessageConfig = {.id = "bar", .messageTemplate = "{0}"},
                         .hasStatusMessage = true};
  std::vector<std::string> order;
  const StepperWins wins(Get<IWinDataProvider>(), NumberOfReels{3}, NumberOfTilesPerReel{{3, 3, 3}});
  for (const WinHighlightStepperLooperVO& entry : wins.LineByLine(config)) order.push_back(entry.Message);
  EXPECT_THAT(order, testing::ElementsAre("1", "10", "2"));
}

TEST_F(StepperMachineTest, AllWinsLightAtOnceSteadyOrInALoopAndAStackedWinWaitsForItsStateOrASlam) {
  Open("test_stepper");
  backend.ForceOutcome(Core::Value::Map({{"minWins", 2}}));
  ASSERT_TRUE(Play());
  auto& looper = Get<IWinHighlightStepperLooper>();
  // The line loop started by Play must be gone, and its masks with it, before the tasks below are
  // tried.
  looper.Stop();
  Step(2);
  // The cells of the winning lines, merged into one mask for each reel.
  const std::vector<int> all = WinLinesStepperHelper::ConvertCoordsToBinaryWinLine(
                                   Services::Data::DistinctCoordinates(Get<IWinDataProvider>().GetWinLines()),
                                   {3, 3, 3}, BinaryWinlineVO::kNoSymbol, 3)
                                   .ReelHighlights;
  // If this mask were already lit, the later comparisons with it would prove nothing.
  ASSERT_NE(Masks("ReelHighlight"), all);
  int blinksEnded = 0;
  Get<IBackgroundHighlightStepperExecutor>().Completed.Add(&owner, [&] { ++blinksEnded; });
  const auto completions = [this](Sequences::AbstractTask& task) {
    // The counter is shared because a task may complete long after this helper has returned.
    auto count = std::make_shared<int>(0);
    task.Completed.Add(&owner, [count](const auto&) { ++*count; });
    task.Execute();
    return count;
  };

  const auto steady = completions(*Game().Create<StepperShowStackedWinHighlightsTask>());
  EXPECT_EQ(*steady, 1);
  StepSeconds(3);
  EXPECT_EQ(Masks("ReelHighlight"), all);
  EXPECT_EQ(blinksEnded, 0) << "a steady light stays until it is stopped";
  EXPECT_EQ(*completions(*Game().Create<StepperStopStackedWinHighlightsTask>()), 1);

  EXPECT_EQ(*completions(*Game().Create<StepperStartAllWinHighlightsLoopTask>()), 1);
  StepSeconds(3);
  EXPECT_EQ(Masks("ReelHighlight"), all);
  EXPECT_GT(blinksEnded, 1) << "the one entry blinks again and again";
  EXPECT_FALSE(robot.ShowsText("LINE PAYS"));
  std::vector<int> completedWhenStopped;
  std::shared_ptr<int> stopped;
  // Records how often the task had completed when the looper stopped. A -1 would mean that the
  // looper stopped inside Execute, before the counter was assigned; the expected 0 means it
  // stopped later, with the task still waiting.
  looper.StopCompleted.Add(&owner, [&] { completedWhenStopped.push_back(stopped ? *stopped : -1); });
  const auto stopAll = Game().Create<StepperStopAllWinHighlightsLoopTask>();
  stopped = completions(*stopAll);
  StepSeconds(2);
  EXPECT_EQ(*stopped, 1);
  EXPECT_EQ(completedWhenStopped, std::vector{0}) << "it completes only once the looper has stopped";

  backend.ForceOutcome("loss");
  Spin();
  Step(10);
  // Created in mid-spin after a forced loss, so the task has to wait. The slam then completes it
  // without another frame.
  const auto waitForStack = Game().Create<WaitForStackWinAnimationTask>();
  const auto stacked = completions(*waitForStack);
  StepSeconds(0.2);
  EXPECT_EQ(*stacked, 0);
  Get<ISpinScheduler>().RequestQuickStop();
  EXPECT_EQ(*stacked, 1);
  EXPECT_EQ(*completions(*Game().Create<WaitForStackWinAnimationTask>()), 1) << "after a slam, at once";
  StepUntilIdle();
}

TEST_F(StepperMachineTest, AnticipationLastsLongerAndATouchOrASlamCutsItShort) {
  Open("test_stepper");
  // Returns the frames from the interruption, one second into the spin, until the drums stop. It
  // then runs on to idle, so that the next call can start a new spin.
  const auto framesOfASpin = [&](bool anticipates, const std::function<void()>& interrupt) {
    backend.ForceOutcome("loss");
    Spin();
    if (anticipates) Game().Create<Reels::Stepper::SetReelsAnticipationTask>(2, true)->Execute();
    EXPECT_EQ(Get<IReelsContainerStepperExecutor>().AnticipationIsDecided(), anticipates);
    StepSeconds(1);
    interrupt();
    const int frames = FramesToStop();
    StepUntilIdle();
    return frames;
  };
  const int plain = framesOfASpin(false, [] {});
  EXPECT_GT(framesOfASpin(true, [] {}), plain + 60);
  EXPECT_LT(framesOfASpin(true, [&] { app.GetInput().Pressed.Raise({}); }), plain);
  EXPECT_LT(framesOfASpin(true, [&] { Get<ISpinScheduler>().RequestQuickStop(); }), 20);
  // A plain spin takes as long as at the start, so neither anticipation nor a slam carries over
  // into later spins.
  EXPECT_NEAR(framesOfASpin(false, [] {}), plain, 2);
}

// Takes chance out of the nudge: the selected name is fixed, and equals the one in the test's
// configuration.
struct FixedPrecog final : Core::Object, GameFeatures::Precog::IPrecogModel {
  std::string SelectedPrecog() const override { return "Nudge"; }
  void Configure(std::vector<GameFeatures::Precog::PrecogConfigurationVO>) override {}
  std::string SelectPrecog(float, float, const std::string&) override { return SelectedPrecog(); }
};

TEST_F(StepperMachineTest, TellsTheAnimatorWhereToNudgeAndWhichDrumsShowASymbol) {
  using namespace Reels::Stepper;
  Open("test_stepper");
  frameSeconds = 0.3;
  const auto precog = Core::Make<FixedPrecog>();
  const NudgeConfiguration config{"Nudge", {1}, {"BLANK"}, 0, 1.7f, -1.7f};
  for (int spin = 0; spin < 20; ++spin) {
    backend.ForceOutcome("win");
    Play();
    // Blanks lie on both sides of every symbol, so only the window's edge rules a direction out.
    Game().Create<SetReelsNudgeTask>(config, precog)->Execute();
    const int row = Get<IWinDataProvider>().GetWinLines().front().WinCoordinates.at(1).y;
    const float nudge = MainAnimator().GetFloat("Nudge");
    // The middle reel's winning row decides the sign: row 0 must give -1 and row 2 must give 1.
    // From row 1 both directions are open, so just the size is checked.
    EXPECT_EQ(row == 1 ? std::abs(nudge) : nudge, row == 0 ? -1 : 1);

    Game().Create<ShowAnimationInReelIfSymbolPresentTask>("BAR1", "Anticipation")->Execute();
    int mask = 0;
    // Reel 0 is the lowest bit: BAR1 on reels 0 and 2 gives 1 + 4 = 5. Two of them on one reel
    // still set a single bit.
    for (int reel = 0; reel < 3; ++reel) mask |= (std::ranges::count(Symbols()[reel], "BAR1") > 0) << reel;
    EXPECT_EQ(MainAnimator().GetFloat("Anticipation"), mask);
  }
}

TEST(StepperEncodingTest, GivesEachReelABitForEachRow) {
  // With three rows, row 0 is worth 4, row 1 is 2 and row 2 is 1. Reel 1 has rows 1 and 2, so 2 +
  // 1 = 3. The repeated {2, 0} stays 4, and the cells on reel 7 and row 40 are dropped.
  const BinaryWinlineVO line = WinLinesStepperHelper::ConvertCoordsToBinaryWinLine(
      {{0, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 0}, {7, 0}, {0, 40}}, {3, 3, 3}, "BAR", 3);
  EXPECT_EQ(line.ToString(), "BAR ,4,3,4");
}

TEST_F(StepperMachineTest, CanBeLeftAtAnyMomentOfASpinAndOpenedAgain) {
  Open("test_stepper");
  // The machine must be open already, because the helper plays each outcome once before it counts
  // objects. A stride of 20 leaves the spin after 0, 1, 21, 41 frames and so on.
  ExpectCleanExits("test_stepper", {"win"}, 20);
}

}  // namespace
}  // namespace Qor::Slots
