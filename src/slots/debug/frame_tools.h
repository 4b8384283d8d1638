#pragma once

#include <cstdint>

#include "engine/input/gestures.h"
#include "engine/scene/component.h"

namespace Qor::Slots::Debug {

// Imitates a slow device by blocking some frames.
class FramerateThrotler final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FramerateThrotler>& type);

  float ProbabilityXFrame = 0;
  int MinMsAdded = 0;
  int MaxMsAdded = 0;

 private:
  void OnUpdate() override;
};

// Writes the frame rate into the label on its node.
class FPSCounter final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FPSCounter>& type);

  float updateInterval = 0.5f;

 private:
  void OnUpdate() override;

  float timeLeft = 0;
  std::uint64_t lastFrameCount = 0;
  double lastTimeSnapshot = 0;
};

// A swipe to the right shows the canvas on its node, and one to the left hides it. In a release build the
// canvas stays hidden.
class ToggleDebugVisibility final : public Engine::Component {
 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override { recognizer.Stop(); }
  void OnSwipe(Engine::SwipeDirections directions);

  Engine::SwipeRecognizer recognizer;
};

}  // namespace Qor::Slots::Debug
