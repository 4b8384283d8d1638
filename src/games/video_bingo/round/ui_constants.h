// The interaction ids: each group of controls that is enabled or disabled as one carries one, and a toggle
// reaches every view whose id bits all lie within its mask.
#pragma once

#include <cstdint>

namespace com::qorgames::videobingo::UIConstants {

inline constexpr std::int32_t WAGER_SCREEN_BOOSTS_SELECTION_PANEL = 0x1;
inline constexpr std::int32_t WAGER_SCREEN_PAYTABLE_PANEL = 0x2;
inline constexpr std::int32_t WAGER_SCREEN_BET_PER_CARD_PANEL = 0x4;
inline constexpr std::int32_t WAGER_SCREEN_PLAY_BINGO = 0x8;
inline constexpr std::int32_t WAGER_SCREEN_CARDS_SELECTION_PANEL = 0x10;
inline constexpr std::int32_t WAGER_SCREEN_META_GAME_BUTTON = 0x20;
// The union of the two bits above, not a bit of its own.
inline constexpr std::int32_t WAGER_SCREEN_HELP_BUTTON = 0x30;
inline constexpr std::int32_t WAGER_SCREEN = 0x3F;
inline constexpr std::int32_t MAIN_GAME_MOBILE_LAYOUT_CHANGE_BTN = 0x40;
inline constexpr std::int32_t MAIN_GAME_BALL_SPEED_PANEL = 0x80;
inline constexpr std::int32_t MAIN_GAME_EXTRA_BALLS_POWERUP_PANEL = 0x100;
// The single-daub power-up.
inline constexpr std::int32_t MAIN_GAME_EAGLE_POWERUP_PANEL = 0x200;
// The extra-daubs power-up.
inline constexpr std::int32_t MAIN_GAME_ROCKET_POWERUP_PANEL = 0x400;
inline constexpr std::int32_t MAIN_GAME_META_GAME_BTN = 0x800;
inline constexpr std::int32_t MAIN_GAME_NUMBER_BOARD_BTN = 0x1000;
inline constexpr std::int32_t MAIN_GAME_GAME_END_PANEL = 0x2000;
inline constexpr std::int32_t MAIN_GAME_HELP_BUTTON = 0x4000;
// Every bit above, the wager screen's included.
inline constexpr std::int32_t MAIN_GAME = 0x7FFF;
inline constexpr std::int32_t MAIN_GAME_RESULTS_BOOSTS_PANEL = 0x8000;

}  // namespace com::qorgames::videobingo::UIConstants
