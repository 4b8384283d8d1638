// The stages of Kestrel Spin's round of gifts: the boxes, the three mini games, the star paytable, the camera
// that moves between them and the fanfare at the end.
#pragma once

#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "games/kestrel_spin/bonus_round.h"
#include "slots/audio/audio_source.h"
#include "slots/audio/audio_sources.h"

namespace Qor::Slots::KestrelSpin {

// Where the camera can be asked to go; the events of the same names ask for it.
CORE_ENUM(CameraLocations, Reels = 1, Minigame = 2, ReelsPulledBack = 3, ReelsPulledIn = 4, MinigameDJ = 5,
          MinigameBalloon = 6, MinigamePartyFoul = 7, MinigameStarPrize = 8, MinigameIntro = 9, Paytable = 10,
          MinigameFanfare = 11, GameIntro = 12, ReelStart = 13);

// The events of the gift view, and those that an item sends when it is pressed.
CORE_ENUM(GiftBonusGameViewEvents, ShowStarPanel = 1, UpdateWinnings = 2, UpdateStarCount = 3,
          SyncWinnings = 4, SyncStarCount = 5);
CORE_ENUM(SelectedEvents, GiftSelected = 1, BalloonSelected = 2, DJSelected = 3, FoulItemSelected = 4);
CORE_ENUM(SelectableViewEvents, ViewSelected = 1);
CORE_ENUM(CameraDirectorEvents, BeginTransition = 1, EndTransition = 2, GotoLastLocation = 3);

// The names by which the bus keys these events: an enumeration nested in its class reads Class+Name.
constexpr const char* BusNameOf(CameraLocations) {
  return "KestrelSpin.CameraLocations";
}
constexpr const char* BusNameOf(GiftBonusGameViewEvents) {
  return "KestrelSpin.GiftBonusGameView+Events";
}
constexpr const char* BusNameOf(SelectedEvents) {
  return "KestrelSpin.BonusGameItemView+SelectedEvents";
}
constexpr const char* BusNameOf(SelectableViewEvents) {
  return "KestrelSpin.SelectableView+Events";
}
constexpr const char* BusNameOf(CameraDirectorEvents) {
  return "KestrelSpin.CameraDirector+Events";
}

// A token amount as the round writes it on its items: 1.5K, 12.3K, 1M; with `truncate` false, 1,234,567.
std::string FormatNumberString(std::int64_t value, bool truncate, std::int32_t maxDigits);

// Seconds of the fanfare's count-up: the sum of the first `winLevel` display times, and whether the list is
// long enough to read.
float FanfareDisplayTime(const std::vector<float>& displayTimes, std::int32_t winLevel, bool countFromZero);

// The win level of a round with that many stars: 4 for all twelve, 3 above 8, 2 above 5, 1 above 2.
std::int32_t WinLevelForStars(std::int32_t stars);

void RegisterBonusViews(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::KestrelSpin
