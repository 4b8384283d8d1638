// Small scene helpers of Ember777: a mover along a path of points, a timed self-destruction, particles pinned
// to an axis, and colour and vector helpers.
#pragma once

#include <vector>

#include "engine/render/particles.h"
#include "engine/scene/component.h"

namespace Qor::Slots::RFK_Ember777 {

namespace Helpers {

struct ColorExtensions {
  static Engine::Color WithAlpha(Engine::Color colour, float a) { return colour.WithAlpha(a); }
  // Each of red, green and blue that far towards white, `pct` clamped to 0..1; alpha unchanged.
  static Engine::Color Lighten(Engine::Color colour, float pct);
};

struct VectorExtensions {
  static Engine::Vec3 WithX(Engine::Vec3 vector, float value) { return {value, vector.y, vector.z}; }
  static Engine::Vec3 WithY(Engine::Vec3 vector, float value) { return {vector.x, value, vector.z}; }
  static Engine::Vec3 WithZ(Engine::Vec3 vector, float value) { return {vector.x, vector.y, value}; }
};

// Moves a node through the points at one speed, so that it arrives at the last in `time` seconds.
void LinearPathMove(Engine::Node& node, const std::vector<Engine::Vec3>& path, float time, bool isLocal);

}  // namespace Helpers

// Steps from point to point at `speed` units a second, and removes itself past the last.
class LinearPathMover final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LinearPathMover>& type);

  void StartMotion();

  std::vector<Engine::Vec3> path;
  float speed = 0;
  bool isLocal = true;
  int index = 0;

 private:
  void OnUpdate() override;
  void MotionStep();
  Engine::Vec3 Position() const;
  void Place(Engine::Vec3 position);

  bool moving = false;
};

class DestroyAfterTime final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DestroyAfterTime>& type);
  void KillSelf() { GetNode().Destroy(); }

  float time = 1;

 private:
  void OnStart() override { CallLater("KillSelf", time); }
};

// After every frame, the particles of its node stay on the plane (or line) of the locked axes.
class LockParticlesToAxis final : public Engine::Component {
 public:
  static constexpr int kBuffer = 1000;
  static constexpr float kLocked = 0.01f;

  static void Describe(Core::TypeTable<LockParticlesToAxis>& type);
  // The first `kBuffer` live particles have their locked coordinates set; the others are left alone.
  void Pin();

  bool lockX = false;
  bool lockY = false;
  bool lockZ = true;

 private:
  void OnCreate() override { _system = GetNode().Get<Engine::Particles>(); }
  void OnLateUpdate() override { Pin(); }

  std::vector<Engine::Particle> _particles = std::vector<Engine::Particle>(kBuffer);
  Core::Ref<Engine::Particles> _system;
};

void RegisterHelpers(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::RFK_Ember777
