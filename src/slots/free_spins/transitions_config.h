#pragma once

#include <cstdint>
#include <vector>

#include "core/enum.h"
#include "engine/content/template.h"
#include "slots/audio/audio_clips.h"

namespace Qor::Slots::GameFeatures::Freespins {

CORE_ENUM(FreeSpinsSFX, WheelIntro, WheelOutro, LastFreeSpin, WheelSpinning, Retrigger);

// How grandly the end of a round is celebrated.
struct FreeSpinsOutroTiersConfigVO {
  static void Describe(Core::TypeTable<FreeSpinsOutroTiersConfigVO>& type);

  // A win that has no tier is logged and gets the first.
  int GetTierBasedOnWinDividedByBet(std::int64_t totalBet, std::int64_t win) const;

  // The lower bound of each tier, in total bets. With -1 and 0 first, the first tier is for a win of 0 alone.
  std::vector<float> tiers;
};

// The popups and music of a round of free spins. Times are the seconds for which a popup stands still.
struct FreeSpinsTransitionsConfigVO {
  static void Describe(Core::TypeTable<FreeSpinsTransitionsConfigVO>& type);

  Core::Own<Engine::Template> freeSpinsIntroPrefab;
  Audio::AudioClip freeSpinsPopupIntroMusic;
  float freeSpinsIntroTime = 0;
  Core::Own<Engine::Template> FreeSpinsOutroPrefab;
  Audio::AudioClip freeSpinsPopupOutroMusic;
  float FreeSpinsOutroTime = 0;
  Core::Own<Engine::Template> freeSpinsRetriggerPrefab;
  float freeSpinsRetriggerTime = 0;
  Audio::AudioClip freeSpinsTriggeredMusic;
  FreeSpinsOutroTiersConfigVO FreeSpinsOutroTiersConfig;
  Core::Own<Engine::Template> LastFreeSpin;
  // By FreeSpinsSFX.
  Audio::AudioClipMap sfx;
};

}  // namespace Qor::Slots::GameFeatures::Freespins
