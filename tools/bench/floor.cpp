// The floor of the table: a bare SDL loop that draws one full-screen picture and 200 sprites, in a process of
// its own so that its memory is its own.
#include "bench/floor.h"

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/measures.h"

namespace Bench {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSpriteCount = 200;
constexpr int kSpriteSide = 64;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 600;

// Red rises with x and green with y, while blue stays at 96. The scaling never passes eight bits:
// at x = 1279 of 1280, 1279 * 255 / 1280 is 254.
SDL_Texture* FilledTexture(SDL_Renderer* renderer, int width, int height, bool roundAndSeeThrough) {
  std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int dx = x - width / 2;
      const int dy = y - height / 2;
      // Compares squared distances to avoid a root. For a side of 64 the limit is 1024: the
      // corner, at 32² + 32² = 2048, is see-through, and the centre is opaque.
      const Uint32 alpha = !roundAndSeeThrough || dx * dx + dy * dy < width * width / 4 ? 255 : 0;
      pixels[static_cast<std::size_t>(y) * width + x] = alpha << 24 |
                                                        static_cast<Uint32>(x * 255 / width) << 16 |
                                                        static_cast<Uint32>(y * 255 / height) << 8 | 96;
    }
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  // The pitch is in bytes, four for each ARGB8888 pixel.
  SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// Runs in the child process. The valid flag is set only after the last figure is filled in, so
// each early return reports failure.
FloorResult RunFloor() {
  FloorResult result;
  // Must come before SDL_Init, which chooses the video driver. This one needs no display.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return result;
  SDL_Window* window = SDL_CreateWindow("", 0, 0, kWidth, kHeight, 0);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) return result;
  SDL_RendererInfo info;
  // Appends to a zeroed array, which leaves at most 31 characters and a terminator.
  if (SDL_GetRendererInfo(renderer, &info) == 0)
    std::strncat(result.renderer, info.name, sizeof result.renderer - 1);

  SDL_Texture* picture = FilledTexture(renderer, kWidth, kHeight, false);
  SDL_Texture* sprite = FilledTexture(renderer, kSpriteSide, kSpriteSide, true);
  std::vector<double> frames;
  for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
    const double start = WallSeconds();
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    for (int i = 0; i < kSpriteCount; ++i) {
      // Depends only on the sprite and the frame, so each run draws the same. The remainder keeps
      // the whole sprite in the window: sprite 10 in frame 100 stands at 670 % 1216 = 670 and 1110
      // % 656 = 454.
      const SDL_FRect place{static_cast<float>((i * 37 + frame * 3) % (kWidth - kSpriteSide)),
                            static_cast<float>((i * 91 + frame * 2) % (kHeight - kSpriteSide)), kSpriteSide,
                            kSpriteSide};
      SDL_RenderCopyF(renderer, sprite, nullptr, &place);
    }
    SDL_RenderPresent(renderer);
    // Stays inside the timed span; otherwise work that the device still has queued would be
    // missing from the frame's cost.
    FinishDrawing(renderer);
    // The first 60 frames are drawn but not recorded, which leaves 600 samples.
    if (frame >= kWarmUpFrames) frames.push_back(WallSeconds() - start);
  }
  const Summary summary = Summarise(frames);
  result.medianMs = summary.median * 1000;
  result.p99Ms = summary.p99 * 1000;
  result.peakMb = PeakResidentMegabytes();
  result.valid = true;
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return result;
}

}  // namespace

// Reading a pixel back makes the driver finish the frame before the clock is read.
void FinishDrawing(SDL_Renderer* renderer) {
  const SDL_Rect corner{0, 0, 1, 1};
  Uint32 pixel = 0;
  SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

FloorResult MeasureFloor() {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const FloorResult result = RunFloor();
    const ssize_t written = write(pipeEnds[1], &result, sizeof result);
    // Unlike exit, this does not run the exit handlers or flush the stream buffers that the child
    // copied from its parent.
    _exit(written == sizeof result ? 0 : 1);
  }
  // The parent must drop its own writing end, or a child that died without writing would leave the
  // read below waiting for ever.
  close(pipeEnds[1]);
  FloorResult result;
  // A failed fork skips the read. A short read is replaced by a fresh result, whose valid flag is
  // false.
  if (child < 0 || read(pipeEnds[0], &result, sizeof result) != sizeof result) result = {};
  close(pipeEnds[0]);
  // Comes after the read and reaps the child, so that it does not linger as a zombie.
  if (child > 0) waitpid(child, nullptr, 0);
  return result;
}

}  // namespace Bench
