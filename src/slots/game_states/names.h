/*
 * Gives the state names that code compares with those in a flow, and the enums for game modes and
 * coded triggers. Authored flows carry the names as text, so a changed value here no longer
 * matches them.
 */
#pragma once

#include "core/enum.h"

namespace Qor::Slots::GameStates {

namespace GameStateName {
inline constexpr char LOADING[] = "LOADING";
// Configure compares this without regard to case, so a state called "Idle" also reports idling.
inline constexpr char IDLE[] = "IDLE";
// PatchFreeTokens compares whole names, so FREESPINS_SPINNING is not taken for this state.
inline constexpr char SPINNING[] = "SPINNING";
inline constexpr char FREESPINS[] = "FREESPINS";
inline constexpr char WIN_PRESENTATION[] = "WIN_PRESENTATION";
inline constexpr char NOT_ENOUGH_COINS[] = "NOT_ENOUGH_COINS";
inline constexpr char WIN[] = "WIN";
inline constexpr char NO_WIN[] = "NO_WIN";
inline constexpr char ENTER_FREESPINS[] = "ENTER_FREESPINS";
inline constexpr char EXIT_FREESPINS[] = "EXIT_FREESPINS";
inline constexpr char FREESPINS_IDLE[] = "FREESPINS_IDLE";
inline constexpr char FREESPINS_SPINNING[] = "FREESPINS_SPINNING";
inline constexpr char FREESPINS_WIN_PRESENTATION[] = "FREESPINS_WIN_PRESENTATION";
inline constexpr char FREESPINS_WIN[] = "FREESPINS_WIN";
inline constexpr char FREESPINS_NO_WIN[] = "FREESPINS_NO_WIN";
}  // namespace GameStateName

CORE_ENUM(GameModeEnum, FREESPINS, BASEGAME, RESPINS);

// The triggers of GameFlowFSM.
CORE_ENUM(GameFlowEvent, LOADING_COMPLETED, SPIN_STARTED, SPIN_COMPLETED, NOT_ENOUGH_COINS_COMPLETED,
          WIN_PRESENTATION_COMPLETED, WON, DIDNT_WIN, WON_WITH_FREESPINS, FREESPINS_STARTED,
          NO_MORE_FREESPINS, FREESPINS_REMAINING, FREESPINS_EXITED, WIN_INIT_COMPLETED);

}  // namespace Qor::Slots::GameStates
