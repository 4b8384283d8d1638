#pragma once

#include <ostream>
#include <string>

namespace Bench {

struct TableOptions {
  // Only the openings of cached games, the memory and the visits, which is what changes when loading does.
  bool onlyOpenings = false;
  int visitsOfEachGame = 50;
  // When set, only the frames of the place of this name are measured; the rest is played undrawn on the way.
  std::string scene;
  // When above 0, only the launch rows, from that many launches with a warm cache; the median is given.
  int warmLaunches = 0;
};

// Plays the game through the driver and prints its figures beside those of a bare SDL loop. Call it before
// any thread starts. Returns the exit status.
int PrintTable(std::ostream& out, const TableOptions& options = {});

}  // namespace Bench
