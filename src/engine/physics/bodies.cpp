/*
 * Moves free bodies along their ballistic path and tells areas which bodies came in or left.
 * Enabled bodies sit in one list kept with the current runtime, which they join and leave as they
 * are switched on and off. Each area goes through that list in its late update and compares the
 * overlaps with those it stored the time before.
 */
#include "engine/physics/bodies.h"

#include <algorithm>
#include <cmath>

#include "core/runtime.h"
#include "engine/scene/node.h"

namespace Engine {
namespace {

// The bodies that areas test, in the order they were enabled.
struct LiveBodies {
  std::vector<Core::Ref<Body2D>> bodies;
};

std::vector<Core::Ref<Body2D>>& Bodies() {
  auto& live = Core::Runtime::Current().Local<LiveBodies>().bodies;
  // Bodies that have ended are dropped at each access, so callers can use the entries without a
  // test.
  std::erase_if(live, [](const Core::Ref<Body2D>& body) { return !body; });
  return live;
}

float LargestScale(const Node& node) {
  const Vec3 scale = node.WorldScale();
  // Mirroring makes a scale negative: with (-2, 1) a radius of 10 becomes 20.
  return std::max(std::abs(scale.x), std::abs(scale.y));
}

}  // namespace

void Body2D::Describe(Core::TypeTable<Body2D>& type) {
  type.Base<Component>()
      .Field("velocity", &Body2D::velocity)
      .Field("angularVelocity", &Body2D::angularVelocity)
      .Field("gravity", &Body2D::gravity)
      .Field("kinematic", &Body2D::kinematic)
      .Field("radius", &Body2D::radius);
}

Vec2 Body2D::WorldCenter() const {
  return Vec2(GetNode().Position());
}

float Body2D::WorldRadius() const {
  return radius * LargestScale(GetNode());
}

void Body2D::OnEnable() {
  Bodies().emplace_back(this);
}

void Body2D::OnDisable() {
  std::erase_if(Bodies(), [this](const Core::Ref<Body2D>& body) { return body.Get() == this; });
}

void Body2D::OnUpdate() {
  // Velocity stands still too, so gravity does not build up during sleep.
  if (kinematic || sleeping) return;
  const float delta = Core::Time().delta;
  Node& node = GetNode();
  velocity.y -= gravity * delta;
  node.SetLocalPosition(node.LocalPosition() + Vec3(velocity * delta, 0));
  if (angularVelocity != 0) node.SetLocalAngle(node.LocalAngle() + angularVelocity * delta);
}

void Trigger2D::Describe(Core::TypeTable<Trigger2D>& type) {
  type.Base<Component>()
      .Field("size", &Trigger2D::size)
      .Field("center", &Trigger2D::center)
      .Field("round", &Trigger2D::round);
}

bool Trigger2D::Overlaps(const Body2D& body) const {
  const Node& node = GetNode();
  // One positive side is enough for `size` to replace the node's size.
  const Vec2 extent = size.x > 0 || size.y > 0 ? size : node.Size();
  // In the area's own space, where it is an upright rectangle around `center`.
  const Vec2 point = Vec2(node.WorldToLocal(Vec3(body.WorldCenter(), node.Position().z))) - center;
  const float scale = LargestScale(node);
  // The radius is brought into the area's space; a scale of 0 would divide by zero.
  const float reach = scale > 0 ? body.WorldRadius() / scale : 0;
  const Vec2 half = extent / 2.f;
  if (round) {
    const Vec2 radii = half + Vec2(reach);
    if (radii.x <= 0 || radii.y <= 0) return false;
    const Vec2 scaled = point / radii;
    return glm::dot(scaled, scaled) <= 1;
  }
  const Vec2 nearest = glm::clamp(point, -half, half);
  const Vec2 gap = point - nearest;
  // The gap is zero inside. With half (50, 20), point (53, 24) and reach 5 it is (3, 4), and 25 <=
  // 25 counts as touching.
  return glm::dot(gap, gap) <= reach * reach;
}

void Trigger2D::OnDisable() {
  // No exit is raised, and bodies still inside enter anew once the area is back on.
  inside.clear();
}

void Trigger2D::OnLateUpdate() {
  std::vector<Core::Ref<Body2D>> now;
  for (const Core::Ref<Body2D>& body : Bodies()) {
    if (body->HasNode() && body->GetNode().ActiveInHierarchy() && Overlaps(*body)) now.push_back(body);
  }
  const auto holds = [](const std::vector<Core::Ref<Body2D>>& list, const Body2D* body) {
    return std::ranges::any_of(list, [body](const Core::Ref<Body2D>& each) { return each.Get() == body; });
  };
  // Stored before any handler runs, so that a handler switching the area off leaves the list
  // cleared.
  const std::vector<Core::Ref<Body2D>> before = std::exchange(inside, now);
  for (const Core::Ref<Body2D>& body : before) {
    // A body that has ended raises no exit.
    if (body && !holds(now, body.Get())) onExit.Raise(body->GetNode());
  }
  for (const Core::Ref<Body2D>& body : now) {
    // A handler may switch this area off, or end the body.
    if (!IsActiveAndEnabled()) return;
    if (body && !holds(before, body.Get())) onEnter.Raise(body->GetNode());
  }
}

}  // namespace Engine
