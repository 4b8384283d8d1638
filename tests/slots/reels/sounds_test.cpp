#include <gmock/gmock.h>

#include "engine/audio/sound_clip.h"
#include "slots/audio/audio_clips.h"
#include "slots/reels/reel_config.h"
#include "support/runtime_test.h"

namespace Qor::Slots::Reels {
namespace {

// A title that gives one start sound and one stop sound for its five reels.
class ReelSoundsTest : public Testing::RuntimeTest {};

TEST_F(ReelSoundsTest, ReelsPastTheListStopWithTheLastClipAndSpinSilently) {
  ReelsInstallerConfigVO config;
  config.SpinSound = {Engine::SoundClip::Silent("start", 10)};
  config.StopSound = {Engine::SoundClip::Silent("thud", 10), Engine::SoundClip::Silent("clack", 10)};

  const auto stops = config.StopSoundMap();
  ASSERT_EQ(stops.size(), Core::TypeOf<ReelSFXStop>().enumerators.size());
  EXPECT_EQ(stops[0].second->AssetName(), "thud");
  EXPECT_EQ(stops[1].second->AssetName(), "clack");
  EXPECT_EQ(stops[4].first, ReelSFXStop::StopReel5);
  EXPECT_EQ(stops[4].second->AssetName(), "clack");

  const auto spins = config.SpinSoundMap();
  ASSERT_GT(spins.size(), 4u);
  EXPECT_EQ(spins[0].second->AssetName(), "start");
  EXPECT_EQ(spins[4].first, ReelSFXSpin::SpinReel5);
  EXPECT_NE(spins[4].second->AssetName(), "start");

  EXPECT_TRUE(config.FreespinSoundMap().empty());
}

// The cells of a lock-and-spin grid are reels 5 to 29. Those that the sound ids name spin and stop as the
// main reels past a title's clips do; those past the names, whose numbers name no sound, have no reel sound.
TEST_F(ReelSoundsTest, TheCellsOfALockAndSpinGridAskOnlyForSoundsThatTheIdsName) {
  ReelsInstallerConfigVO config;
  config.StopSound = {Engine::SoundClip::Silent("thud", 10)};
  const auto model = Core::Make<Audio::AudioClipModel>();
  Audio::IAudioClipModel& clips = *model;
  clips.RegisterPair(Core::Make<Audio::AudioSet>(config.StopSoundMap())->pairs);

  for (int reel = 5; reel < 9; ++reel) {
    ASSERT_TRUE(HasReelSoundId<ReelSFXStop>(reel));
    EXPECT_EQ(clips.GetAudioClip(static_cast<ReelSFXStop>(reel))->AssetName(), "thud") << reel;
  }
  EXPECT_THAT(notes, testing::IsEmpty());
  for (const int reel : {9, 10, 24, 29}) EXPECT_FALSE(HasReelSoundId<ReelSFXStop>(reel)) << reel;
  EXPECT_TRUE(HasReelSoundId<ReelSFXSpin>(9));
  EXPECT_TRUE(HasReelSoundId<FSReelSFXSpin>(9));
  EXPECT_FALSE(HasReelSoundId<ReelSFXSpin>(10));
}

}  // namespace
}  // namespace Qor::Slots::Reels
