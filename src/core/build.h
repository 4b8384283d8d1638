#pragma once

// Which build this is, as the build itself decides it: every layer asks here, and nothing else decides it.

#include "core/build_flavour.h"

namespace Core {

// The development build is the one for testers: it holds the cheats, the console and its pages, the frame
// counters, the debug panels and the local backend's debug operations. The game as played holds none of them,
// and no setting of a player's brings them back.
inline constexpr bool kDevelopmentBuild = BRIGHTWELL_DEVELOPMENT != 0;

}  // namespace Core
