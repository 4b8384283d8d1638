#pragma once

#include <vector>

#include "engine/scene/context.h"
#include "slots/audio/audio_clips.h"
#include "slots/reels/reel_config.h"

namespace Qor::Slots::Reels {

// The strips, the grid's geometry and events, and the stopped tiles: what every kind of reel shares.
void InstallReelModels(Core::Container& container);
void InstallReelSounds(Core::Container& container, const ReelsInstallerConfigVO& config,
                       bool useFreeSpinsSounds);
void InstallReelMotion(Core::Container& container, ReelAnimationConfigMap motionSets);
void InstallScrollingReelStrategy(Core::Container& container);
// The scheduler of scrolling and tumbling reels.
void InstallReelsContainer(Core::Container& container);

// With ReelsConfigMonoInstaller, composes scrolling reels from a scene rather than from the reels module.
class ReelsMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<ReelsMonoInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  ReelConfigType reelConfigType = ReelConfigType::VIDEO_SLOTS;
};

class ReelsConfigMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<ReelsConfigMonoInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  Audio::AudioClipMap spinSound;
  Audio::AudioClipMap stopSound;
  Audio::AudioClipMap freeSpinsSpinSound;
  bool useFreeSpinsSounds = false;
  std::vector<ReelSpinAnimationConfigVO> regularConfig;
  std::vector<ReelSpinAnimationConfigVO> fastPlay;
  std::vector<ReelSpinAnimationConfigVO> anticipation;
  std::vector<ReelSpinAnimationConfigVO> quickstop;
};

}  // namespace Qor::Slots::Reels
