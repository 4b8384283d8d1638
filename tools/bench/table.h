#pragma once

#include <ostream>

namespace Bench {

// Plays the game through the driver and prints its figures beside those of a bare SDL loop. Call it before
// any thread starts. Returns the exit status.
int PrintTable(std::ostream& out);

}  // namespace Bench
