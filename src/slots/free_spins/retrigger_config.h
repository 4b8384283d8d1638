/*
 * Holds the settings for presenting free spins counts and totals, and describes each field under a
 * string name for the type table. The free spins installers bind a filled value of it into the
 * container.
 */
#pragma once

#include "core/type_table.h"
#include "engine/audio/sound_clip.h"
#include "slots/animation/ease_type.h"

namespace Qor::Slots::GameFeatures::Freespins {

// How a game presents its free spins' counts and totals.
struct FreeSpinsRetriggerConfigVO {
  // A new field needs an entry here as well, or the type table knows nothing of it.
  static void Describe(Core::TypeTable<FreeSpinsRetriggerConfigVO>& type) {
    using Self = FreeSpinsRetriggerConfigVO;
    type.Field("hasRetriggerFeature", &Self::hasRetriggerFeature)
        .Field("countupTimeInterval", &Self::countupTimeInterval)
        .Field("countupAudioClip", &Self::countupAudioClip)
        .Field("runningTotalShouldIncludeBaseGameWin", &Self::runningTotalShouldIncludeBaseGameWin)
        .Field("shouldDoInitialRollUp", &Self::shouldDoInitialRollUp)
        .Field("playSoundEachTick", &Self::playSoundEachTick)
        .Field("easeType", &Self::easeType);
  }

  bool hasRetriggerFeature = false;
  // Seconds for each counted spin.
  float countupTimeInterval = 0;
  Core::Own<Engine::SoundClip> countupAudioClip;
  bool runningTotalShouldIncludeBaseGameWin = false;
  bool shouldDoInitialRollUp = false;
  bool playSoundEachTick = false;
  // Linear spaces the counted steps evenly in time.
  EaseType easeType = EaseType::Linear;
};

}  // namespace Qor::Slots::GameFeatures::Freespins
