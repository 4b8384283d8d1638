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

// The cells of a lock-and-spin grid are reels 5 to 29, past the names of the sound ids: each stops with the
// title's last stop sound and spins silently, as the main reels past its clips do, without a warning.
TEST_F(ReelSoundsTest, EveryCellOfALockAndSpinGridFindsItsSounds) {
  ReelsInstallerConfigVO config;
  config.SpinSound = {Engine::SoundClip::Silent("start", 10)};
  config.StopSound = {Engine::SoundClip::Silent("thud", 10)};
  const auto model = Core::Make<Audio::AudioClipModel>();
  Audio::IAudioClipModel& clips = *model;
  clips.RegisterPair(Core::Make<Audio::AudioSet>(config.SpinSoundMap())->pairs);
  clips.RegisterPair(Core::Make<Audio::AudioSet>(config.StopSoundMap())->pairs);

  EXPECT_EQ(ReelSoundId<ReelSFXStop>(8), ReelSFXStop::StopReel10);
  EXPECT_EQ(ReelSoundId<ReelSFXStop>(9), ReelSFXStop::StopReel10);
  EXPECT_EQ(ReelSoundId<ReelSFXSpin>(29), ReelSFXSpin::SpinReel10);
  EXPECT_EQ(clips.GetAudioClip(ReelSoundId<ReelSFXSpin>(0))->AssetName(), "start");
  for (const int reel : {5, 9, 10, 24, 29}) {
    EXPECT_EQ(clips.GetAudioClip(ReelSoundId<ReelSFXStop>(reel))->AssetName(), "thud") << reel;
    EXPECT_NE(clips.GetAudioClip(ReelSoundId<ReelSFXSpin>(reel))->AssetName(), "start") << reel;
  }
  EXPECT_THAT(notes, testing::IsEmpty());
}

}  // namespace
}  // namespace Qor::Slots::Reels
