/*
 * Moves nodes along paths, destroys them after a delay, pins particles to a plane or line and
 * lightens colours. LinearPathMove turns a travel time into a speed and hands the path to a
 * LinearPathMover that it adds to the node; from then on the component advances itself frame by
 * frame and removes itself after the last point. RegisterHelpers enters the three components into
 * the registry under prefixed names that differ from their class names.
 */
#include "games/ember777_rfk/helpers.h"

#include <algorithm>

#include "core/runtime.h"
#include "core/type_registry.h"

namespace Qor::Slots::RFK_Ember777 {

namespace Helpers {

Engine::Color ColorExtensions::Lighten(Engine::Color colour, float pct) {
  // At 0.5 a channel of 0.2 becomes 0.2 + 0.8 * 0.5 = 0.6.
  const float p = std::clamp(pct, 0.f, 1.f);
  const auto up = [p](float c) { return c + (1 - c) * p; };
  return {up(colour.r), up(colour.g), up(colour.b), colour.a};
}

void LinearPathMove(Engine::Node& node, const std::vector<Engine::Vec3>& path, float time, bool isLocal) {
  float length = 0;
  for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
  LinearPathMover& mover = node.Add<LinearPathMover>();
  mover.path = path;
  // Points (0,0,0), (3,0,0) and (3,4,0) in 2 seconds give a length of 7 and a speed of 3.5. A time
  // of zero or less gives speed 0, which OnUpdate treats as one point per frame.
  mover.speed = time > 0 ? length / time : 0;
  mover.isLocal = isLocal;
  mover.StartMotion();
}

}  // namespace Helpers

void LinearPathMover::Describe(Core::TypeTable<LinearPathMover>& type) {
  using Self = LinearPathMover;
  type.Base<Engine::Component>()
      .Field("path", &Self::path)
      .Field("speed", &Self::speed)
      .Field("isLocal", &Self::isLocal)
      .Field("index", &Self::index);
}

Engine::Vec3 LinearPathMover::Position() const {
  return isLocal ? GetNode().LocalPosition() : GetNode().Position();
}

void LinearPathMover::Place(Engine::Vec3 position) {
  if (isLocal) {
    GetNode().SetLocalPosition(position);
  } else {
    GetNode().SetPosition(position);
  }
}

void LinearPathMover::StartMotion() {
  index = 1;
  if (!path.empty()) Place(path.front());
  MotionStep();
}

void LinearPathMover::MotionStep() {
  // A path of fewer than two points ends here straight from StartMotion.
  if (index >= static_cast<int>(path.size())) {
    moving = false;
    DestroyComponent();
    return;
  }
  moving = true;
}

void LinearPathMover::OnUpdate() {
  if (!moving) return;
  float step = speed * Core::Time().delta;
  while (moving) {
    const Engine::Vec3 target = path[static_cast<std::size_t>(index)];
    const Engine::Vec3 here = Position();
    const float left = glm::distance(here, target);
    // The rest of a step carries on past the corner: with a step of 1 and 0.4 left, 0.6 goes into
    // the next stretch. A point equal to the current position is also taken here, so the division
    // below never sees a zero distance.
    if (speed <= 0 || left <= step) {
      Place(target);
      step -= left;
      ++index;
      MotionStep();
      if (speed <= 0) return;
      continue;
    }
    Place(here + (target - here) / left * step);
    return;
  }
}

// KillSelf is in the table under the name that OnStart passes to CallLater, so the two strings
// must stay equal.
void DestroyAfterTime::Describe(Core::TypeTable<DestroyAfterTime>& type) {
  type.Base<Engine::Component>()
      .Field("time", &DestroyAfterTime::time)
      .Method("KillSelf", &DestroyAfterTime::KillSelf);
}

void LockParticlesToAxis::Describe(Core::TypeTable<LockParticlesToAxis>& type) {
  using Self = LockParticlesToAxis;
  type.Base<Engine::Component>()
      .Field("lockX", &Self::lockX)
      .Field("lockY", &Self::lockY)
      .Field("lockZ", &Self::lockZ);
}

void LockParticlesToAxis::Pin() {
  if (!_system) return;
  const std::span<Engine::Particle> live = _system->Live();
  const std::size_t count = std::min(live.size(), _particles.size());
  std::copy_n(live.begin(), count, _particles.begin());
  for (std::size_t i = 0; i < count; ++i) {
    Engine::Vec3& position = _particles[i].position;
    if (lockX) position.x = kLocked;
    if (lockY) position.y = kLocked;
    if (lockZ) position.z = kLocked;
  }
  std::copy_n(_particles.begin(), count, live.begin());
}

void RegisterHelpers(Core::TypeRegistry& registry) {
  registry.AddAs<LinearPathMover>("Ember777LinearPathMover");
  registry.AddAs<DestroyAfterTime>("Ember777DestroyAfterTime");
  registry.AddAs<LockParticlesToAxis>("Ember777LockParticlesToAxis");
}

}  // namespace Qor::Slots::RFK_Ember777
