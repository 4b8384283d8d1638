#include "engine/audio/sound_clip.h"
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

}  // namespace
}  // namespace Qor::Slots::Reels
