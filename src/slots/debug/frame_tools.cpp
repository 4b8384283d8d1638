/*
 * Holds per-frame debug helpers: random frame delays, a frame rate readout and a swipe that shows
 * or hides a canvas. The delays and the readout run from the update callback, while the swipe
 * handling follows the component's enable and disable callbacks.
 */
#include "slots/debug/frame_tools.h"

#include <chrono>
#include <thread>

#include "core/build.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/scene/node.h"

namespace Qor::Slots::Debug {
namespace {

constexpr bool kIsDebugBuild = Core::kDevelopmentBuild;

}  // namespace

void FramerateThrotler::Describe(Core::TypeTable<FramerateThrotler>& type) {
  type.Base<Component>()
      .Field("ProbabilityXFrame", &FramerateThrotler::ProbabilityXFrame)
      .Field("MinMsAdded", &FramerateThrotler::MinMsAdded)
      .Field("MaxMsAdded", &FramerateThrotler::MaxMsAdded);
}

void FramerateThrotler::OnUpdate() {
  Core::Random& random = Core::SharedRandom();
  // With a probability of 0.25, draws up to 0.75 return and roughly a quarter of the frames are
  // delayed.
  if (random.NextFloat() <= 1 - ProbabilityXFrame) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(random.Range(MinMsAdded, MaxMsAdded)));
}

void FPSCounter::Describe(Core::TypeTable<FPSCounter>& type) {
  type.Base<Component>().Field("updateInterval", &FPSCounter::updateInterval);
}

void FPSCounter::OnUpdate() {
  // Unscaled time keeps the interval steady when game time is slowed or stopped. The countdown
  // starts at 0, so the first update already writes a value.
  timeLeft -= Core::Time().unscaledDelta;
  if (timeLeft > 0) return;
  const auto frames = static_cast<double>(Core::Time().frame - lastFrameCount);
  // Frames since the last reading over real seconds: 30 frames in 0.5 s show 60.
  const int rate = Core::Saturate<int>(frames / (Core::RealTime() - lastTimeSnapshot));
  GetNode().Require<Engine::Label>().text = std::to_string(rate) + " FPS ";
  timeLeft = updateInterval;
  lastFrameCount = Core::Time().frame;
  lastTimeSnapshot = Core::RealTime();
}

void ToggleDebugVisibility::OnCreate() {
  recognizer.Recognized.Add(this, &ToggleDebugVisibility::OnSwipe);
  if constexpr (!kIsDebugBuild) {
    // What the canvas holds takes no part in the game as played: not drawn, not tapped, not updated.
    GetNode().Require<Engine::Canvas>().SetEnabled(false);
    GetNode().SetActive(false);
  }
}

void ToggleDebugVisibility::OnEnable() {
  if constexpr (kIsDebugBuild) recognizer.Start();
}

void ToggleDebugVisibility::OnSwipe(Engine::SwipeDirections directions) {
  auto& canvas = GetNode().Require<Engine::Canvas>();
  // Only the canvas is switched. The node stays active, so the recognizer still hears the right
  // swipe that brings a hidden canvas back.
  canvas.SetEnabled(canvas.Enabled() ? !directions.left : directions.right);
}

}  // namespace Qor::Slots::Debug
