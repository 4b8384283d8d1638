/*
 * Covers the machine's rules and the pieces of its board without loading the recorded bundle. The
 * model is driven by setting a progression and read back as level, rewards and chances. The
 * playback gets small recordings made in the test, so a draw or a start time can be worked out by
 * hand. Further tests pin the number helpers, the board's texts and the debug page that forces a
 * result. Forcing and drawing share the playback's list of chances and its rigged value, where -1
 * means that nothing is forced.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/gilded_engine/debug_options.h"
#include "app/gilded_engine/math_util.h"
#include "app/gilded_engine/mini_game.h"
#include "app/gilded_engine/model.h"
#include "app/gilded_engine/recorded_track.h"
#include "app/gilded_engine/whirlbox_playback.h"
#include "engine/scene/node.h"
#include "plinth/progressions/progressions_model.h"
#include "support/engine/scene_test.h"

namespace Qor::Modules::GildedEngine {
namespace {

using Physics::PhysicsPlayback;
using Physics::PhysicsRecordingData;
using ::testing::ElementsAre;

class MachineModel : public ::testing::Test {
 protected:
  // Sets the progression under the id the model was built with. The percentage is text on a scale
  // of 0 to 100, so "45.5" becomes a progress of 0.455.
  void Reach(std::int32_t level, std::string percentage = "0") {
    progressions.SetProgression("gldn-bw3", {.Level = level, .Percentage = std::move(percentage)}, false, {});
  }

  Core::Runtime runtime;
  Plinth::Progressions::ProgressionsModel progressions{{.DefaultId = "global-bw3"}};
  // Built from a reference to the progressions, so it has to be declared after them.
  GildedEngineModel model{"gldn-bw3", "gldn_level_", "HostMedallion", progressions};
};

TEST_F(MachineModel, WithoutItsProgressionTheMachineIsAtLevelOne) {
  EXPECT_EQ(model.MachineLevel(), 1);
  EXPECT_EQ(model.LevelProgress(), 0);
  EXPECT_FALSE(model.HasReachedMaxLevel());
  EXPECT_EQ(model.CurrentMachineConfig().Rewards[4], 10000);
  EXPECT_EQ(model.CurrentMachineConfig().Chances[5], 0);
}

TEST_F(MachineModel, ALevelUpIsPaidFromThePreviousLevelUntilItHasBeenShown) {
  Reach(3, "45.5");
  // While the level-up is flagged as new, the previous level is asked for as well: at level 3 the
  // previous art tier is 2, with a first reward of 2000 against 5000 now.
  model.SetJustLeveledUp(true);
  EXPECT_EQ(model.PreviousArtTier(), 2);
  EXPECT_EQ(model.PreviousMachineConfig().Rewards[0], 2000);
  EXPECT_EQ(model.CurrentMachineConfig().Rewards[0], 5000);
  EXPECT_FLOAT_EQ(model.LevelProgress(), 0.455f);
  Reach(7);
  EXPECT_EQ(model.GldnFTUENotificationKey(), "gldn_level_7");
}

TEST(MachineTable, EveryLevelHasItsSmallestRewardAtThreeItsLargestAtFourAndTheJackpotAtFive) {
  for (const GildedEngineConfig& level : MachineLevelTable()) {
    const auto& rewards = level.Rewards;
    for (std::size_t index = 0; index < 3; ++index) {
      EXPECT_LT(rewards[3], rewards[index]);
      EXPECT_GT(rewards[4], rewards[index]);
    }
    // The jackpot has no fixed amount in the table, and -1 marks that. Code that pays from the
    // table must not treat it as a sum.
    EXPECT_EQ(rewards[5], -1);
    // The first five chances add up to 1 without the jackpot's, so a jackpot chance above zero
    // comes on top and the total of the weights exceeds 1.
    float fixed = 0;
    for (std::size_t index = 0; index < 5; ++index) fixed += level.Chances[index];
    EXPECT_NEAR(fixed, 1, 1e-5);
  }
}

TEST(MachineMath, EdgesOfTheRangesAndFormats) {
  // Halves round upwards, also below zero: -1.5 gives -1 and not -2.
  EXPECT_EQ(MathUtil::Round(-1.5f), -1);
  EXPECT_EQ(MathUtil::Round(0.49999f), 0);
  // The wrapped range excludes its upper end, so 1 becomes 0.
  EXPECT_EQ(MathUtil::Wrap01(1.0f), 0);
  EXPECT_EQ(MathUtil::Wrap01(-0.25f), 0.75f);
  EXPECT_EQ(MathUtil::Wrap0N(7, 3), 1);
  EXPECT_EQ(MathUtil::Wrap0N(-1, 3), 2);
  EXPECT_NEAR(MathUtil::DistWrapped01(0.9f, 0.1f), 0.2f, 1e-6);
  // The difference takes the short way round: 0.1 - 0.9 = -0.8, which is wrapped to 0.2. Swapping
  // the arguments flips the sign.
  EXPECT_NEAR(MathUtil::DiffWrappedPlusMinusHalf(0.1f, 0.9f), 0.2f, 1e-6);
  EXPECT_NEAR(MathUtil::DiffWrappedPlusMinusHalf(0.9f, 0.1f), -0.2f, 1e-6);
  // A range whose start lies above its end runs through the wrap, here from 0.9 over 1 to 0.1.
  EXPECT_TRUE(MathUtil::InWrappedRange(0.95f, 0.9f, 0.1f));
  EXPECT_TRUE(MathUtil::InWrappedRange(0.05f, 0.9f, 0.1f));
  EXPECT_FALSE(MathUtil::InWrappedRange(0.5f, 0.9f, 0.1f));
  // A vector too short to have a usable direction becomes zero and is not blown up to the asked
  // length.
  EXPECT_EQ(MathUtil::Rescale(Engine::Vec2(1e-6f, 0), 5), Engine::Vec2(0));
  EXPECT_EQ(MathUtil::LCM(4, 6), 12);
  EXPECT_EQ(MathUtil::LCM(6, 4), 12);
  EXPECT_EQ(MathUtil::LCM(1, 7), 7);
  // Numbers below 10,000 stay in full. Above that, extra digits are cut and not rounded: 12,390 is
  // 12.39 thousand and shows as 12.3K, not 12.4K.
  EXPECT_EQ(MathUtil::AbbreviateNumber(9999, 2), "9999");
  EXPECT_EQ(MathUtil::AbbreviateNumber(12'345, 1), "12.3K");
  EXPECT_EQ(MathUtil::AbbreviateNumber(12'390, 1), "12.3K");
  EXPECT_EQ(MathUtil::AbbreviateNumber(12'390'000'000, 1), "12.3B");
  // The number of decimals is limited to between 0 and 9, so 12 acts like 9 and -1 like 0.
  EXPECT_EQ(MathUtil::AbbreviateNumber(12'345, 12), MathUtil::AbbreviateNumber(12'345, 9));
  EXPECT_EQ(MathUtil::AbbreviateNumber(12'345, -1), "12K");
  EXPECT_NEAR(Easer::Towards(0.f, 1.f, 0.9f, 1.f), 0.9f, 1e-6);
  // The share covered per second is 0.9, which leaves 0.1. After half a second 0.1 to the power
  // 0.5, about 0.316, is left, so 0.684 is covered. This makes the easing independent of the frame
  // rate.
  EXPECT_NEAR(Easer::Towards(0.f, 1.f, 0.9f, 0.5f), 0.684f, 1e-3);
  // From 350 to 10 degrees the short way is +20, and half of it gives 360. The result is not
  // wrapped back to 0.
  EXPECT_NEAR(Easer::DegreesTowards(350, 10, 0.5f, 1), 360, 1e-4);
  EXPECT_NEAR(Physics::Wave(Engine::kPi / 4, 0), 0.5f, 1e-6);
  EXPECT_NEAR(Physics::Wave(Engine::kPi / 4, 1), 0.7071f, 1e-4);
}

// A board whose ball replays a recording made in place: one track per start time and result.
class RecordedFalls : public Testing::SceneTest {
 protected:
  struct Fall {
    float start;
    std::int32_t result;
  };

  // Gives each fall a track of one second that drops from y = 100 to -100 and ends at x = 10 times
  // its result, so the final position tells which track was played. The result counts as known
  // half a second after the start.
  void Record(std::vector<Fall> falls, float cycle = 10) {
    auto data = Core::Make<PhysicsRecordingData>();
    data->startCycleTime = cycle;
    data->simulationDeltaTime = 1.f / 30;
    for (const Fall& fall : falls) {
      PhysicsRecordingData::Track track{.resultIndex = fall.result, .resultKnownTime = fall.start + 0.5f};
      track.keyframes = {{fall.start, {0, 100, 0}, {0, 0}},
                         {fall.start + 1, {fall.result * 10.f, -100, 90}, {0, 0}}};
      data->tracks.push_back(track);
    }
    ball->data = data;
  }

  void SetUp() override {
    Engine::Node& node = scene.CreateNode("Ball");
    ball = &node.Add<PhysicsPlayback>();
    playback = &scene.CreateNode("Board").Add<WhirlboxPlayback>();
    playback->ball = ball.Get();
    for (std::int32_t index = 0; index < 6; ++index) playback->chances.push_back({.rewardIndex = index});
    // Lets the components start before a test uses them.
    Step();
  }

  Core::Ref<PhysicsPlayback> ball;
  Core::Ref<WhirlboxPlayback> playback;
};

TEST_F(RecordedFalls, TheNearestStartAroundTheCycleIsChosen) {
  Record({{1.5f, 0}, {9.8f, 0}});
  // Measured around the cycle of 10 s, the start at 9.8 is 0.7 s away from 0.5, while the one at
  // 1.5 is 1.0 s away, so the second track wins. A filter that rejects all results gives -1.
  EXPECT_EQ(ball->GetIndexOfTrackStartingNearTime({}, 0.5f), 1);
  EXPECT_EQ(ball->GetIndexOfTrackStartingNearTime([](std::int32_t) { return false; }, 0.5f), -1);
}

TEST_F(RecordedFalls, ATrackFromTheEndOfTheCycleIsJoinedWithoutWaitingACycle) {
  Record({{9.8f, 2}});
  std::vector<float> known;
  ball->onResultKnown.Add(&*ball, [&known](float time) { known.push_back(time); });
  // The clock reads 0.5 s past the cycle's start, so the track began 0.7 s ago.
  StepSeconds(10.5 - Core::Time().seconds);
  ASSERT_TRUE(ball->PlayTrackStartingNearCurrentTime({}));
  // The result became known 0.5 s into the fall, which is already past when the track is joined at
  // 0.7 s. It must still be announced, and just once.
  Step(2);
  EXPECT_THAT(known, ElementsAre(testing::FloatNear(0.3f, 1e-4)));
  // Of the fall's one second 0.3 s were left, so half a second more takes it past its end. The
  // ball then rests at x = 2 * 10 = 20.
  StepSeconds(0.5);
  EXPECT_FALSE(ball->IsPlaying());
  EXPECT_NEAR(ball->GetNode().LocalPosition().x, 20, 1e-3);
}

TEST_F(RecordedFalls, TheWeightedDrawWalksTheRunningSums) {
  Record({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}});
  playback->SetChances({0.3f, 0.25f, 0.35f, 0.05f, 0.05f, 0});
  // The running sums are 0.3, 0.55, 0.9, 0.95, 1 and 1. A draw of 0.56 is past the second sum and
  // below the third, which selects result 2.
  playback->SetRandomForTest([](float) { return 0.56f; });
  EXPECT_EQ(playback->PredictResult(), 2);
  // The total itself, which the draw may give, is the last entry that can play, whatever its weight.
  playback->SetRandomForTest([](float total) { return total; });
  EXPECT_EQ(playback->PredictResult(), 5);
}

TEST_F(RecordedFalls, AResultWithoutATrackHandsItsDrawToTheNextOneThatHasOne) {
  Record({{0, 0}, {0, 1}, {0, 4}, {0, 5}});
  playback->SetChances({0.3f, 0.25f, 0.35f, 0.05f, 0.05f, 0});
  playback->SetRandomForTest([](float) { return 0.56f; });
  // The draw falls on result 2, which has no track here. Result 3 has none either, so the draw
  // moves on to 4.
  EXPECT_EQ(playback->PredictResult(), 4);
  playback->rigged = 2;
  // A forced result follows the same rule. It is put at the head of the list, and as 2 has no
  // track, the entry after it, 1, is played.
  EXPECT_EQ(playback->PredictResult(), 1);
  std::vector<std::int32_t> order;
  for (const auto& chance : playback->chances) order.push_back(chance.rewardIndex);
  // Predicting rearranges the chances, so after a draw an entry has to be found by its reward
  // index and not by its position.
  EXPECT_THAT(order, ElementsAre(2, 1, 3, 0, 4, 5));
}

TEST_F(RecordedFalls, WeightsThatSumToNothingAreIgnored) {
  playback->SetChances({0.3f, 0.25f, 0.35f, 0.05f, 0.05f, 0});
  // Weights without a positive total would leave nothing to draw from, so the earlier set stays in
  // force.
  playback->SetChances({0, 0, 0, 0, 0, 0});
  EXPECT_FLOAT_EQ(playback->chances[2].chance, 0.35f);
}

TEST_F(RecordedFalls, TheExtraTurnIsWrappedIntoOneTurn) {
  // Each axis is wrapped on its own: -10 becomes 350, 370 becomes 10, and two full turns become 0.
  ball->SetExtraRotation({-10, 370, 720});
  EXPECT_EQ(ball->extraRotation(), Engine::Vec3(350, 10, 0));
}

}  // namespace
}  // namespace Qor::Modules::GildedEngine

namespace Qor::Modules::GildedEngine {
namespace {

TEST(MachineBoard, SlotAmountsStackTheirDigitsAndUnits) {
  // Each digit and unit takes a line of its own. Thousands are shortened from 10,000 on. From one
  // to below ten million a decimal is kept on the digit's line and cut, not rounded, so 1,999,999
  // gives 1.9; from ten million on there is no decimal.
  const std::pair<std::int64_t, const char*> cases[] = {
      {500, "5\n0\n0"},        {9'999, "9\n9\n9\n9"},   {10'000, "1\n0\nK"},         {250'000, "2\n5\n0\nK"},
      {999'999, "9\n9\n9\nK"}, {1'000'000, "1\nM"},     {2'500'000, "2.5\nM"},       {1'050'000, "1.0\nM"},
      {1'999'999, "1.9\nM"},   {10'000'000, "1\n0\nM"}, {125'000'000, "1\n2\n5\nM"},
  };
  for (const auto& [amount, text] : cases) EXPECT_EQ(WhirlboxMiniGame::SlotText(amount), text) << amount;
}

TEST(MachineBoard, TheWinnerBoardTellsHowLongAgoInDaysHoursAndMinutes) {
  using Core::TimeSpan;
  EXPECT_EQ(WhirlboxMiniGame::ElapsedText(TimeSpan::FromDays(2) + TimeSpan::FromHours(5) +
                                          TimeSpan::FromMinutes(17)),
            "2d 5h 17m ago");
  // Units that are zero are still written out, so the text keeps its three parts.
  EXPECT_EQ(WhirlboxMiniGame::ElapsedText(TimeSpan::FromMinutes(3)), "0d 0h 3m ago");
  // The nine slots mirror five rewards around the middle: slots 0 and 8 pay reward 0, and slot 4
  // alone pays reward 4.
  const std::int32_t slots[] = {0, 1, 2, 3, 4, 3, 2, 1, 0};
  for (std::int32_t slot = 0; slot < 9; ++slot) EXPECT_EQ(WhirlboxMiniGame::RewardIndex(slot), slots[slot]);
}

}  // namespace
}  // namespace Qor::Modules::GildedEngine

namespace Qor::Modules::GildedEngine {
namespace {

// The machine's page of the debug console, while a board is open.
class GildedEngineDebugPage : public Testing::SceneTest {
 protected:
  GildedEngineDebugPage() {
    progressions.SetProgression("gldn-bw3", {.Level = 3}, false, {});
    GildedEngineSROptions::RegisterOptions(model, playback);
  }
  // The console is shared and outlives the fixture, while its options refer to the model and
  // playback. They are removed here because the members are still alive while the destructor's
  // body runs.
  ~GildedEngineDebugPage() override { GildedEngineSROptions::RemoveOptions(); }

  bool IsOn(std::string_view label) const {
    for (const Engine::Debug::Option* option : console.OptionsOf("Gilded Engine"))
      if (option->label == label) return option->isOn();
    // A missing label is reported as a failure, so that it cannot pass for a switch that is off.
    ADD_FAILURE() << "No option " << label;
    return false;
  }

  Engine::Debug::Console& console = *Engine::Debug::Console::Shared();
  Plinth::Progressions::ProgressionsModel progressions{{.DefaultId = "global-bw3"}};
  GildedEngineModel model{"gldn-bw3", "gldn_level_", "HostMedallion", progressions};
  WhirlboxPlayback& playback = scene.CreateNode("Board").Add<WhirlboxPlayback>();
};

TEST_F(GildedEngineDebugPage, ReadsTheLevelsChancesAndForcesOneResultAtATime) {
  const auto options = console.OptionsOf("Gilded Engine");
  // Six results with two options each, the chance followed by its switch. Option 4 is therefore
  // the chance of result 2.
  ASSERT_EQ(options.size(), 12u);
  EXPECT_EQ(options[0]->label, "YellowChance");
  EXPECT_EQ(options[11]->label, "JackpotRigged");
  EXPECT_EQ(options[4]->text(), fmt::format("{}", model.CurrentMachineConfig().Chances[2]));

  // Each colour's switch forces the result whose chance its row shows.
  console.Press("YellowRigged");
  EXPECT_EQ(playback.rigged, 0);
  // Switching on a second colour replaces the first, because all switches read the same rigged
  // value. Pressing the active one again sets it back to -1.
  console.Press("GreenRigged");
  EXPECT_EQ(playback.rigged, 1);
  EXPECT_FALSE(IsOn("YellowRigged"));
  EXPECT_TRUE(IsOn("GreenRigged"));
  console.Press("GreenRigged");
  EXPECT_EQ(playback.rigged, -1);
  console.Press("PinkRigged");
  EXPECT_EQ(playback.rigged, 3);

  // The destructor removes the options once more after this, so removal has to work when none are
  // left.
  GildedEngineSROptions::RemoveOptions();
  EXPECT_TRUE(console.OptionsOf("Gilded Engine").empty());
}

}  // namespace
}  // namespace Qor::Modules::GildedEngine
