#pragma once

#include <ostream>

namespace Bench {

struct TableOptions {
  // Only the openings of cached games, the memory and the visits, which is what changes when loading does.
  bool onlyOpenings = false;
  int visitsOfEachGame = 50;
};

// Plays the game through the driver and prints its figures beside those of a bare SDL loop. Call it before
// any thread starts. Returns the exit status.
int PrintTable(std::ostream& out, const TableOptions& options = {});

}  // namespace Bench
