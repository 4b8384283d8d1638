#pragma once

struct SDL_Renderer;

namespace Bench {

// Plain data, since it comes back from a child process through a pipe.
struct FloorResult {
  bool valid = false;
  double medianMs = 0;
  double p99Ms = 0;
  double peakMb = 0;
  char renderer[32] = {};
};

// Waits until the device has drawn all that it was given.
void FinishDrawing(SDL_Renderer* renderer);

// Call it before any thread starts.
FloorResult MeasureFloor();

}  // namespace Bench
