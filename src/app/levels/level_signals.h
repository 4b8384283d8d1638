#pragma once

namespace Qor::Modules::Level {

// The rewards of a level-up have been handed over, and its notification is closing.
struct LevelUpRewardedSignal {};

}  // namespace Qor::Modules::Level
