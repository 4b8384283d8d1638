#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/enum.h"

namespace Qor::Slots::GameFeatures::Mystery {

// All that the game-specific values of a mystery game's spin may hold. The game reads only what the
// placeholders stand for, and the multiplier.
struct MysterySpinValue {
  std::optional<std::int32_t> multiplier;
  std::optional<std::int32_t> freespins;
  std::optional<bool> stacksOnFirstReel;
  std::optional<std::int32_t> freespinsRemaining;
  std::optional<std::int64_t> runningTotalWin;
  std::string Rand1;
  std::string Rand2;
  std::string Rand3;
  std::string Rand4;
  std::string Rand5;
};

// The keys of what the placeholders stand for, the placeholders themselves, and the key of stacks.
CORE_ENUM(MysterySpinValueEnum, Rand1, Rand2, Rand3, Rand4, Rand5, rand1, rand2, rand3, rand4, rand5,
          stacksOnFirstReel);

}  // namespace Qor::Slots::GameFeatures::Mystery
