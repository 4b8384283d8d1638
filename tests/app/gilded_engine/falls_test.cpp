/*
 * Checks the recorded ball falls in the machine's bundle against the board they belong to, then
 * replays them. The first two tests read the data alone: where each track starts and ends, and how
 * the starts are spread over the cycle. The last one plays a forced result through the playback
 * component and looks at where the ball stops. Together they guard the match between recording and
 * layout, so a change to the board calls for falls that fit it.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "app/gilded_engine/board_layout.h"
#include "app/gilded_engine/jukebox.h"
#include "app/gilded_engine/recorded_track.h"
#include "app/gilded_engine/whirlbox_playback.h"
#include "app/startup/register.h"
#include "core/type_registry.h"
#include "engine/content/bundle.h"
#include "engine/scene/node.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"

namespace Qor::Modules::GildedEngine {
namespace {

using Physics::PhysicsPlayback;
using Physics::PhysicsRecordingData;

// The machine's own bundle: the board and the falls recorded on it.
class RecordedBoard : public Testing::SceneTest {
 protected:
  void SetUp() override {
    Startup::RegisterAll(types);
    bundle = Testing::PackFolder("gilded_engine_game", types);
    board = bundle->Load<WhirlboxBoardLayout>("BoardLayout");
    falls = bundle->Load<PhysicsRecordingData>("WhirlboxFalls");
  }

  // Members are destroyed in reverse order, so the loaded assets go first, then their bundle, and
  // the type registry last.
  Core::TypeRegistry types;
  Core::Own<Engine::Bundle> bundle;
  Core::Own<WhirlboxBoardLayout> board;
  Core::Own<PhysicsRecordingData> falls;
};

TEST_F(RecordedBoard, EveryFallLeavesTheDropperAndComesToRestInThePocketOfItsResult) {
  EXPECT_EQ(falls->startCycleTime, board->cycle);
  // A recording step is at least two frames at 60 per second; the small allowance absorbs float
  // rounding.
  EXPECT_GE(falls->simulationDeltaTime, 2.f / 60 - 1e-6f);
  for (std::size_t index = 0; index < falls->tracks.size(); ++index) {
    SCOPED_TRACE(index);
    const auto& track = falls->tracks[index];
    ASSERT_FALSE(track.keyframes.empty());
    const auto& first = track.keyframes.front();
    const auto& last = track.keyframes.back();
    EXPECT_NEAR(first.pos.x, board->dropper.x, 0.1);
    EXPECT_NEAR(first.pos.y, board->dropper.y, 0.1);
    EXPECT_GE(first.time, 0);
    EXPECT_LT(first.time, falls->startCycleTime);
    EXPECT_TRUE(board->IsInPocket(Engine::Vec2(last.pos)));
    // The pocket is worked out from the resting position, so a track labelled with the wrong
    // result fails here even if it ends in a pocket.
    EXPECT_EQ(board->ResultAt(last.pos.x), track.resultIndex);
    for (std::size_t k = 1; k < track.keyframes.size(); ++k) {
      // Keyframes lie whole recording steps apart, and between two the ball stays on the board.
      const float gap = track.keyframes[k].time - track.keyframes[k - 1].time;
      EXPECT_GE(gap, falls->simulationDeltaTime * 0.99f);
      // Playback interpolates between keyframes, so a pose halfway could leave the board although
      // both ends lie on it.
      const Engine::Vec3 middle = Physics::PoseBetween(track.keyframes[k - 1], track.keyframes[k],
                                                       track.keyframes[k - 1].time + gap / 2);
      EXPECT_LT(std::abs(middle.x), 262);
      EXPECT_GT(middle.y, -292);
    }
  }
}

TEST_F(RecordedBoard, EachResultHasFallsAllRoundTheCycle) {
  std::map<std::int32_t, std::set<float>> starts;
  for (const auto& track : falls->tracks) starts[track.resultIndex].insert(track.keyframes.front().time);
  ASSERT_EQ(starts.size(), 6u);
  for (const auto& [result, times] : starts) {
    SCOPED_TRACE(result);
    // The gap across the end of the cycle counts too. In a cycle of 10 s with starts at 0.4 and
    // 9.8, it is 0.4 + 10 - 9.8 = 0.6 s.
    float widest = *times.begin() + falls->startCycleTime - *times.rbegin();
    for (auto it = std::next(times.begin()); it != times.end(); ++it)
      widest = std::max(widest, *it - *std::prev(it));
    // With no gap above one second, a fall for the wanted result starts close to any moment at
    // which the player drops the ball.
    EXPECT_LE(widest, 1.0f);
  }
}

TEST_F(RecordedBoard, AForcedResultReplaysIntoItsPocketAtAnyTimeOfTheCycle) {
  // The bounces click through the machine's sound player.
  Engine::Node& sounds = scene.CreateNode("Sounds");
  sounds.Add<Engine::SoundSource>();
  sounds.Add<Jukebox>();
  Engine::Node& ballNode = scene.CreateNode("Ball");
  auto& ball = ballNode.Add<PhysicsPlayback>();
  ball.data = falls;
  auto& playback = scene.CreateNode("Board").Add<WhirlboxPlayback>();
  playback.ball = &ball;
  for (std::int32_t index = 0; index < 6; ++index)
    playback.chances.push_back({.chance = 1, .rewardIndex = index});
  Step();
  for (std::int32_t result = 0; result < 6; ++result) {
    // The waits add up from round to round, so the drops happen at many different points of the
    // cycle.
    for (const float wait : {0.f, 3.7f, 5.2f}) {
      SCOPED_TRACE(testing::Message() << "result " << result << " after " << wait);
      StepSeconds(wait);
      ballNode.SetLocalPosition(Engine::Vec2(board->dropper));
      std::int32_t hit = -1;
      playback.onResultIndexHit.Add(&ball, [&hit](std::int32_t index, float) { hit = index; });
      playback.rigged = result;
      ASSERT_EQ(playback.Play(), result);
      ASSERT_TRUE(StepUntil([&] { return !ball.IsPlaying(); }, 15));
      EXPECT_EQ(hit, result);
      const Engine::Vec2 rest(ballNode.LocalPosition());
      EXPECT_TRUE(board->IsInPocket(rest));
      EXPECT_EQ(board->ResultAt(rest.x), result);
      // The listener refers to the local hit of this round, so it must be removed before that
      // variable goes out of scope.
      playback.onResultIndexHit.Clear();
    }
  }
}

}  // namespace
}  // namespace Qor::Modules::GildedEngine
