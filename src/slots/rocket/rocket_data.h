#pragma once

#include <vector>

#include "core/enum.h"
#include "slots/spin/data.h"

namespace Qor::Slots::GameFeatures::Rocket::Data {

// The key of the rocket in a spin's game-specific values.
CORE_ENUM(RocketWildEnum, rocketWild);

CORE_ENUM(RocketDirection, UP, UP_RIGHT, RIGHT, DOWN_RIGHT, DOWN, DOWN_LEFT, LEFT, UP_LEFT);

using RocketWildCoord = GridCoord;

// A rocket's flight, and the cells that it turns wild.
struct RocketWildInfo {
  RocketDirection direction = RocketDirection::UP;
  std::vector<RocketWildCoord> wilds;
};

}  // namespace Qor::Slots::GameFeatures::Rocket::Data
