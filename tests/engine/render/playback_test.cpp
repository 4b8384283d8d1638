/*
 * Plays a particle emitter and a frame-sequence video by stepping simulated time, then checks live
 * particles, shown frames and event order at moments chosen between the expected changes.
 */
#include "engine/render/particles.h"
#include "engine/render/video_player.h"
#include "render_fixture.h"

namespace Engine {
namespace {

using PlaybackTest = RenderTest;

TEST_F(PlaybackTest, ParticlesEmitPauseAndRunOut) {
  Node& node = root.CreateChild("");
  // Inactive until the fields are set, so that playback begins with these values.
  node.SetActive(false);
  auto& sparks = node.Add<Particles>();
  sparks.loop = false;
  sparks.burst = 5;
  sparks.rate = 20;
  sparks.lifetime = {2, 2};
  node.SetActive(true);
  StepSeconds(0.53);
  // The burst of 5 plus 0.53 * 20 = 10.6, of which 10 are whole.
  EXPECT_EQ(sparks.Live().size(), 15u);

  sparks.Pause();
  StepSeconds(5);
  sparks.Play();
  EXPECT_EQ(sparks.Live().size(), 15u);
  StepSeconds(2);
  EXPECT_TRUE(sparks.IsPlaying());
  StepSeconds(0.6);
  // Paused time does not count: 3.13 seconds have played, and the last particles have outlived
  // their 2 seconds.
  EXPECT_FALSE(sparks.IsPlaying());
}

TEST_F(PlaybackTest, VideoShowsItsFramesAndReportsStartEndAndFailure) {
  Image& screen = AddImage(root, {}, {10, 10}, Color::White());
  auto& player = screen.GetNode().Add<VideoPlayer>();
  std::string events;
  player.Started.Add(&owner, [&] { events += "started "; });
  player.Ended.Add(&owner, [&] { events += "ended "; });
  player.Failed.Add(&owner, [&] { events += "failed "; });
  // With no clip yet, this gives the one "failed".
  player.Play();
  Step(2);

  player.clip = Core::Make<FrameSequence>();
  player.clip->frames = {Core::Make<Sprite>(), Core::Make<Sprite>()};
  player.clip->framesPerSecond = 2;
  player.Play();
  // The second Play has not reported its start yet; that comes with a later step.
  EXPECT_EQ(events, "failed ");
  StepSeconds(0.25);
  EXPECT_EQ(screen.sprite, player.clip->frames[0]);
  StepSeconds(3);
  EXPECT_EQ(screen.sprite, player.clip->frames[1]);
  EXPECT_EQ(events, "failed started ended ");

  events.clear();
  player.loop = true;
  player.Play();
  // Two frames at 2 per second last 1 second, so 2.25 ends two rounds and shows the third's first
  // frame.
  StepSeconds(2.25);
  EXPECT_EQ(events, "started ended ended ");
  EXPECT_EQ(screen.sprite, player.clip->frames[0]);
}

}  // namespace
}  // namespace Engine
