#pragma once

namespace Qor::Slots::Constants::SlotsConstants {

// Followed by the game's id with "." for each "_", the configuration key of its math model.
inline constexpr char MATH_MODEL_PREFIX[] = "casino.games.model.";

// Keys of spin requests and of their replies' metadata.
inline constexpr char BIGWIN_MOMENTS_ENABLED[] = "isBigWinEnabled";
inline constexpr char WIN_EXP_TIER[] = "winTier";
inline constexpr char USER_LEVEL_PROGRESSION_ENABLED[] = "isLevelProgressEnabled";
inline constexpr char CUSTOM_EVENT_NAME[] = "eventName";
inline constexpr char CUSTOM_EVENT_KEY[] = "eventKey";
inline constexpr char IS_CUSTOM_LONG_TERM_ENABLED[] = "checkFeatureEnabled";
inline constexpr char EVENTS_KEY[] = "events";
inline constexpr char FEATURES_KEY[] = "features";
inline constexpr char IS_AUTO_SPIN[] = "isAutoSpin";
inline constexpr char WIN_EXP_FLAG[] = "winExpFlag";

}  // namespace Qor::Slots::Constants::SlotsConstants
