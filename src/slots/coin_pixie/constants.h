/*
 * Holds the names that the feature shares with data outside the code: flow steps, spin result
 * fields, the asset and animator triggers. Each must match its counterpart letter for letter, so
 * changing one here means changing the flow, result or animator that uses it.
 */
#pragma once

namespace Qor::Slots::Features::CoinPixie::CPXConstants {

// In the flow.
inline constexpr char STATE_NAME[] = "CPX_STATE";
inline constexpr char ENTRY_SEQUENCE_ID[] = "CPX_SEQUENCE";
inline constexpr char SPIN_RESULT_HAS_CPX_CONDITION_ID[] = "SpinResultHasCPX";
inline constexpr char TOKEN_AWARD_TASK_ID[] = "CoinPixieAwardTokenTask";
// Spelled like the condition class of the same name in the installer header.
inline constexpr char TOKEN_AWARD_CONDITION_ID[] = "IsSpinResultCoinPixieAwardTokenCondition";
inline constexpr char MULTIPLIER_PIXIE_EXIT_BEFORE_TASK_ID[] = "StopReelsSpin";

// In a spin result.
inline constexpr char SPIN_RESULT_CPX_FIELD_NAME[] = "cpx";
inline constexpr char SPIN_RESULT_CPX_AWARD_FIELD_NAME[] = "award";
// Differs from the values key below only in case, so a comparison that ignores case would mix them
// up.
inline constexpr char SPIN_CPX_TOKEN_AWARD[] = "TOKEN";
inline constexpr char SPIN_CPX_TOKEN_VALUES_KEY[] = "token";
inline constexpr char SPIN_CPX_TOKEN_MULTIPLIER[] = "MULTIPLIER";

// The template with the two views, and the bundle that holds it.
inline constexpr char COINPIXIE_ASSET_NAME[] = "coinpixie";

// In the views' animators.
inline constexpr char ANIM_TRIGGER_TOKEN_AWARD_INTRO_SEQUENCE[] = "TriggerIntro";
inline constexpr char ANIM_TRIGGER_TOKEN_AWARD_PIXIE_EXIT_SEQUENCE[] = "TriggerExit";
inline constexpr char ANIM_TRIGGER_TOKEN_AWARD_FAKEOUT_SEQUENCE[] = "TriggerFakeOut";
inline constexpr char ANIM_TRIGGER_TOKEN_AWARD_SMALL_WIN_ONE_SEQUENCE[] = "TriggerSmallWin1";
inline constexpr char ANIM_TRIGGER_TOKEN_AWARD_SMALL_WIN_TWO_SEQUENCE[] = "TriggerSmallWin2";
inline constexpr char ANIM_TRIGGER_TOKEN_AWARD_MEDIUM_WIN_SEQUENCE[] = "TriggerMediumWin";
inline constexpr char ANIM_TRIGGER_TOKEN_AWARD_BIG_WIN_SEQUENCE[] = "TriggerBigWin";
// The same text as the token award's intro trigger, but the exit triggers differ, so the two sets
// are not interchangeable.
inline constexpr char ANIM_TRIGGER_MULTIPLIER_INTRO_SEQUENCE[] = "TriggerIntro";
inline constexpr char ANIM_TRIGGER_MULTIPLIER_PIXIE_EXIT_SEQUENCE[] = "CoinPixieExit";
inline constexpr char ANIM_TRIGGER_MULTIPLIER_MULTIPLIER_SLAM_SEQUENCE[] = "MultiplierSlam";

}  // namespace Qor::Slots::Features::CoinPixie::CPXConstants
