// The cost and the allocations of a frame in which many animators play.
#include <benchmark/benchmark.h>

#include "bench/allocations.h"
#include "core/runtime.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene.h"

namespace {

using namespace Engine;

constexpr int kAnimatorCount = 1000;
// Frames run before measuring, so that buffers filled on first use do not count as allocations of
// a playing frame.
constexpr int kWarmUpFrames = 120;

// Two states that grow and rise, each leading to the other.
Core::Own<AnimatorGraph> PulsingGraph() {
  const auto graph = Core::Make<AnimatorGraph>();
  Motion& motion = graph->motions.emplace_back();
  motion.SetCurve("", "scale", 0, Curve::EaseInOut(0, 1, 0.5f, 2));
  motion.SetCurve("", "y", 0, Curve::Linear(0, 0, 0.5f, 40));
  // State 0 is the parent of the other two and starts in state 1. Each of those plays the same
  // motion and moves to the other at its end, so the animators never come to rest.
  graph->layers.push_back({.states = {{.start = 1}, {.parent = 0, .motion = 0}, {.parent = 0, .motion = 0}},
                           .transitions = {{.source = 1, .target = 2, .atEnd = true},
                                           {.source = 2, .target = 1, .atEnd = true}}});
  graph->OnLoaded();
  return graph;
}

void FrameOfPlayingAnimators(benchmark::State& state) {
  Core::Runtime runtime;
  Scene scene;
  const auto graph = PulsingGraph();
  // All animators share one graph, so the cost measured is that of playing and not of loading.
  for (int i = 0; i < kAnimatorCount; ++i) scene.CreateNode("Tile").Add<Animator>().graph = graph;
  for (int i = 0; i < kWarmUpFrames; ++i) runtime.Step();

  std::int64_t allocations = 0;
  for (auto _ : state) {
    // A new counter for each frame leaves out what the benchmark library allocates between frames.
    const Bench::AllocationCounter counter;
    runtime.Step();
    allocations += counter.Count();
  }
  state.counters["allocations"] = static_cast<double>(allocations);
  // A single allocation in any measured frame fails the benchmark.
  if (allocations > 0) state.SkipWithError("playing animators allocated");
}
BENCHMARK(FrameOfPlayingAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace
