#pragma once

#include <vector>

#include "core/enum.h"
#include "slots/spin/data.h"

namespace Qor::Slots::GameFeatures::Rocket::Data {

CORE_ENUM(RocketDirection, UP, UP_RIGHT, RIGHT, DOWN_RIGHT, DOWN, DOWN_LEFT, LEFT, UP_LEFT);

using RocketWildCoord = GridCoord;

// A rocket's flight, and the cells that it turns wild.
struct RocketWildInfo {
  RocketDirection direction = RocketDirection::UP;
  std::vector<RocketWildCoord> wilds;
};

}  // namespace Qor::Slots::GameFeatures::Rocket::Data
