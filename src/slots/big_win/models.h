#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/type_table.h"
#include "engine/audio/sound_clip.h"

namespace Qor::Slots::WinPresentation::Features::BigWin {

struct BigWinTierVO {
  static void Describe(Core::TypeTable<BigWinTierVO>& type);

  std::string Name;
  // The tier's lower bound, as a multiple of the total bet.
  std::int32_t Value = 0;
  Core::Own<Engine::SoundClip> MusicLoop;
  // The seconds spent in this tier, by how many tiers higher the win reaches.
  std::vector<float> BigWinTierSetTime;
};

// The opening and closing sounds of a celebration that reaches only a smaller tier.
struct BigWinSmallTierSoundsVO {
  static void Describe(Core::TypeTable<BigWinSmallTierSoundsVO>& type);

  Core::Own<Engine::SoundClip> sound;
  Core::Own<Engine::SoundClip> freeSpinsSound;
  Core::Own<Engine::SoundClip> soundTerm;
  Core::Own<Engine::SoundClip> freeSpinsSoundTerm;
};

class IBigWinConfigModel {
 public:
  virtual ~IBigWinConfigModel() = default;

  virtual const std::vector<BigWinSmallTierSoundsVO>& SmallerTierSounds() const = 0;
  // Ascending.
  virtual const std::vector<BigWinTierVO>& BigWinTiers() const = 0;
  virtual bool ShouldNotRestartOnTier() const = 0;
  virtual bool StartFromAccumulatedWinInFreespins() const = 0;
  // The tier from which analytics count a big win; from the next one on they count a huge win.
  virtual std::int32_t BigWinTierIndex() const = 0;
};

// Runs the counter of a big-win celebration.
class IBigWinPresentationModel {
 public:
  virtual ~IBigWinPresentationModel() = default;

  virtual void NotifyAnimationCompleted() = 0;
  virtual void NotifySkipAnimationCompleted() = 0;
  virtual void RequestDisableSkip() = 0;
  virtual void RequestEnableSkip() = 0;
  virtual void Skip() = 0;
  // Calls back when skipping becomes possible, not when the player taps.
  virtual void WaitForTapToSkip(Core::Action<> completeCallback) = 0;
  virtual void WaitForBigWinCountUpComplete(Core::Action<> completeCallback) = 0;
  virtual void SetSkipMode(bool forceSkipMode) = 0;

  Core::Event<> AnimationRequested;
  Core::Event<std::int64_t> ValueUpdated;
  Core::Event<> CountUpCompleted;
  Core::Event<std::int32_t> TierChanged;
  Core::Event<> DisableSkipRequested;
  Core::Event<> EnableSkipRequested;
  Core::Event<> OnSkip;
};

}  // namespace Qor::Slots::WinPresentation::Features::BigWin
