// Bodies that move by themselves under gravity, and areas that notice a body coming in.
//
// There is no physics engine: a body flies on a ballistic path, or is moved by its owner while it is
// kinematic, and the areas test for overlap once a frame. Enough for a shower of coins, and for a ball that
// follows a recorded path into pockets and zones.
#pragma once

#include <vector>

#include "core/event.h"
#include "engine/math.h"
#include "engine/scene/component.h"

namespace Engine {

class Body2D final : public Component {
 public:
  static void Describe(Core::TypeTable<Body2D>& type);

  // A push of this many units per second, at once.
  void AddImpulse(Vec2 impulse) { velocity += impulse; }
  void Sleep() { sleeping = true; }
  void WakeUp() { sleeping = false; }
  bool IsSleeping() const { return sleeping; }
  // The circle that the areas test, in world space.
  Vec2 WorldCenter() const;
  float WorldRadius() const;

  // Units per second; degrees per second about z.
  Vec2 velocity{0};
  float angularVelocity = 0;
  // Units per second per second, pointing down.
  float gravity = 1800;
  // A kinematic body moves only where its owner puts it.
  bool kinematic = false;
  // For the overlap of areas; 0 makes it a point.
  float radius = 0;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  bool sleeping = false;
};

// An area that raises its events when a body starts or stops overlapping it. A rectangle, or with `round` the
// ellipse inside it; its size is the node's rectangle unless `size` is given.
class Trigger2D final : public Component {
 public:
  static void Describe(Core::TypeTable<Trigger2D>& type);

  bool Overlaps(const Body2D& body) const;

  Vec2 size{0};
  Vec2 center{0};
  bool round = false;

  // The body's node.
  Core::Event<Node&> onEnter;
  Core::Event<Node&> onExit;

 private:
  void OnDisable() override;
  void OnLateUpdate() override;

  std::vector<Core::Ref<Body2D>> inside;
};

}  // namespace Engine
