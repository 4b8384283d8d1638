// The cost of drawing moving sprites, beside a bare SDL loop, and the allocations of a quiet frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/allocations.h"
#include "core/runtime.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace {

using namespace Engine;

constexpr int kSpriteCount = 2000;
constexpr int kSpriteSide = 32;
constexpr int kQuietNodeCount = 5000;
constexpr double kAllowedRatio = 1.5;
constexpr Rgba kSpriteColor{255, 128, 64, 200};

// Spreads sprites over x from -600 to 599 and y from -340 to 339, moving each by one unit per
// frame until it wraps. Index 100 at frame 0 gives 3700 % 1200 - 600 = -500 and 9100 % 680 - 340 =
// -80.
Vec2 SpritePosition(int index, int frame) {
  return Vec2((index * 37 + frame) % 1200 - 600, (index * 91 + frame) % 680 - 340);
}

// A game with drawing on and nothing in its scene.
struct Stage {
  Stage() {
    renderer.OpenWindow({.offscreen = true});
    // Hooks drawing into the runtime, so that one Step both updates and draws the scene.
    runtime.On(Core::Phase::Draw).Add(&renderer, &Renderer::Draw);
  }

  Node& AddSprite(Node& parent) {
    Node& node = parent.CreateChild("Sprite");
    node.Add<Image>().sprite = sprite;
    return node;
  }

  // Members are destroyed in reverse order, so the sprite goes before the renderer, and the
  // renderer before the scene it refers to and the runtime that calls it.
  Core::Runtime runtime;
  Scene scene;
  Renderer renderer{scene};
  Core::Own<Sprite> sprite =
      Sprite::FromBitmap(Bitmap::FromPixels(Pixels::Filled(kSpriteSide, kSpriteSide, kSpriteColor)));
};

// The same quads with nothing between them and SDL.
class BareSprites {
 public:
  BareSprites() {
    const Pixels pixels = Pixels::Filled(kSpriteSide, kSpriteSide, kSpriteColor);
    SDL_UpdateTexture(texture, nullptr, pixels.data.data(), kSpriteSide * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    for (int i = 0; i < kSpriteCount; ++i) {
      // Two triangles share the diagonal from corner 0 to corner 2. Sprite 1 uses vertices 4 to 7,
      // and so on. The indices do not depend on positions, so they are built once.
      for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(i * 4 + corner);
    }
  }
  ~BareSprites() {
    // This also frees the texture, which belongs to the renderer, and must happen before the
    // window goes.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
  }

  void Draw(int frame) {
    constexpr SDL_FPoint kCorners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    vertices.clear();
    for (int i = 0; i < kSpriteCount; ++i) {
      // Turns a position around the centre with y upwards into a corner in window pixels with y
      // downwards. Sprite 0 at frame 0 is at (-600, -340), which gives (640 - 600 - 16, 360 + 340
      // - 16) = (24, 684).
      const Vec2 topLeft = Vec2(640, 360) + SpritePosition(i, frame) * Vec2(1, -1) - kSpriteSide / 2.f;
      for (const SDL_FPoint& corner : kCorners) {
        const SDL_FPoint position{topLeft.x + corner.x * kSpriteSide, topLeft.y + corner.y * kSpriteSide};
        // The vertex colour is white, so the texture's own colour shows, and the unit corner
        // doubles as the texture coordinate.
        vertices.push_back({position, {255, 255, 255, 255}, corner});
      }
    }
    SDL_RenderClear(renderer);
    SDL_RenderGeometry(renderer, texture, vertices.data(), kSpriteCount * 4, indices.data(),
                       kSpriteCount * 6);
    SDL_RenderPresent(renderer);
  }

  // The order of the members matters: the renderer is created from the window and the texture from
  // the renderer, all before the constructor's body runs.
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1280, 720, 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);

 private:
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, kSpriteSide, kSpriteSide);
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// Reading a pixel back makes the driver finish the frame before the clock is read.
template <class Draw>
double MillisecondsToDraw(SDL_Renderer* renderer, Draw draw) {
  const auto start = std::chrono::steady_clock::now();
  draw();
  const SDL_Rect corner{0, 0, 1, 1};
  Uint32 pixel = 0;
  SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_BGRA32, &pixel, 4);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The two take turns frame by frame, so that other load on the machine falls on both.
void MovingSprites(benchmark::State& state) {
  Stage stage;
  std::vector<Node*> nodes;
  for (int i = 0; i < kSpriteCount; ++i) nodes.push_back(&stage.AddSprite(stage.scene.Root()));
  BareSprites bare;
  int frame = 0;
  const auto drawScene = [&] {
    // Moving the nodes is part of the measured time, just as computing the vertices is for the
    // bare loop.
    for (int i = 0; i < kSpriteCount; ++i) nodes[i]->SetLocalPosition(SpritePosition(i, frame));
    stage.runtime.Step();
  };
  // Both draw once before the clock starts, which keeps first-frame work out of the ratio.
  drawScene();
  bare.Draw(frame);

  SDL_Renderer* sceneRenderer = stage.renderer.GetWindow()->Device().Native();
  double sceneTime = 0;
  double bareTime = 0;
  for (auto _ : state) {
    // Counted up before drawing, so both sides draw the same positions and `frame` ends as the
    // number of measured frames, the divisor of the averages below.
    ++frame;
    sceneTime += MillisecondsToDraw(sceneRenderer, drawScene);
    bareTime += MillisecondsToDraw(bare.renderer, [&] { bare.Draw(frame); });
  }
  state.SetLabel(stage.renderer.GetWindow()->Device().Name());
  state.counters["scene_ms"] = sceneTime / frame;
  state.counters["bare_ms"] = bareTime / frame;
  state.counters["ratio"] = sceneTime / bareTime;
  state.counters["draw_calls"] = stage.renderer.Stats().drawCalls;
  if (sceneTime > bareTime * kAllowedRatio)
    state.SkipWithError("The scene costs over 1.5 times the bare loop");
}
// A fixed number of iterations makes every run cover the same 300 frames of movement.
BENCHMARK(MovingSprites)->Iterations(300)->Unit(benchmark::kMillisecond);

void QuietFrame(benchmark::State& state) {
  Stage stage;
  // 500 panels with eight sprites and one label each make ten nodes apiece, 5000 in all.
  for (int i = 0; i < kQuietNodeCount / 10; ++i) {
    Node& panel = stage.scene.CreateNode("Panel");
    panel.SetLocalPosition(SpritePosition(i, 0));
    // Neighbouring panels get orders 0, 1 and 2 in turn, so the drawing order differs from the
    // order of creation.
    panel.Add<SortingGroup>().sortingOrder = i % 3;
    for (int child = 0; child < 8; ++child) stage.AddSprite(panel).SetLocalScale(0.25f);
    panel.CreateChild("Amount").Add<Label>().text = "50";
  }
  for (int warmUp = 0; warmUp < 3; ++warmUp) stage.runtime.Step();

  // Created after the warm-up frames, so that what the first frames allocate is not counted. One
  // counter spans all measured frames, and a single allocation in them fails the benchmark.
  const Bench::AllocationCounter allocations;
  for (auto _ : state) stage.runtime.Step();
  const auto count = static_cast<double>(allocations.Count());
  state.counters["allocations"] = count;
  if (count > 0) state.SkipWithError("A quiet frame allocated");
}
BENCHMARK(QuietFrame)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
