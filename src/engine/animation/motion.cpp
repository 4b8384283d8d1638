/*
 * Describes motions, their tracks and timed calls to the type system, and offers the means to
 * build a motion in code. Both building methods stretch the motion's length to cover what they
 * add, and neither shortens it.
 */
#include "engine/animation/motion.h"

#include <algorithm>

#include "engine/math.h"

namespace Engine {

void Track::Describe(Core::TypeTable<Track>& type) {
  type.Field("path", &Track::path)
      .Field("component", &Track::component)
      .Field("field", &Track::field)
      .Field("curves", &Track::curves)
      .Field("mode", &Track::mode)
      .Field("fromCurrent", &Track::fromCurrent)
      .Field("texts", &Track::texts)
      .Field("sprites", &Track::sprites);
}

void TimedCall::Describe(Core::TypeTable<TimedCall>& type) {
  type.Field("time", &TimedCall::time)
      .Field("method", &TimedCall::method)
      .Field("argument", &TimedCall::argument)
      .Field("path", &TimedCall::path)
      .Field("component", &TimedCall::component);
}

void Motion::Describe(Core::TypeTable<Motion>& type) {
  type.Field("seconds", &Motion::seconds)
      .Field("looping", &Motion::looping)
      .Field("tracks", &Motion::tracks)
      .Field("calls", &Motion::calls);
}

// A track is matched by path and field alone, whatever its component; a new one leaves the
// component empty.
void Motion::SetCurve(std::string_view path, std::string_view field, int element, Curve curve) {
  auto track = std::ranges::find_if(
      tracks, [&](const Track& each) { return each.path == path && each.field == field; });
  if (track == tracks.end())
    track = tracks.insert(track, {.path = std::string(path), .field = std::string(field)});
  seconds = std::max(seconds, curve.LastKeyTime());
  // Grows the list but never shrinks it. Setting element 2 of a new track makes three curves, and
  // the first two have no keys and so leave their numbers alone.
  track->curves.resize(std::max<std::size_t>(track->curves.size(), element + 1));
  track->curves[element] = std::move(curve);
}

void Motion::AddCall(TimedCall call) {
  seconds = std::max(seconds, call.time);
  // A call goes after those already at the same time, so equal times keep the order of adding.
  const auto place = std::ranges::upper_bound(calls, call.time, {}, &TimedCall::time);
  calls.insert(place, std::move(call));
}

void AnimationClip::Describe(Core::TypeTable<AnimationClip>& type) {
  type.Field("motion", &AnimationClip::motion);
}

// Vectors, rotations and colours are told apart by type id, the simple types by kind. A result of
// 0 means that the type cannot be animated as numbers.
int NumberCountOf(const Core::TypeInfo& type) {
  switch (type.kind) {
    case Core::TypeKind::Bool:
    case Core::TypeKind::Int32:
    case Core::TypeKind::Int64:
    case Core::TypeKind::Enum:
    case Core::TypeKind::Float:
    case Core::TypeKind::Double:
      return 1;
    default:
      break;
  }
  if (type.id == &Core::IdOf<Vec2>()) return 2;
  if (type.id == &Core::IdOf<Vec3>()) return 3;
  const bool hasFour =
      type.id == &Core::IdOf<Vec4>() || type.id == &Core::IdOf<Quat>() || type.id == &Core::IdOf<Color>();
  return hasFour ? 4 : 0;
}

}  // namespace Engine
