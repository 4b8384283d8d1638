// Small helpers on a node's place and on vectors, as the title's views use them.
#pragma once

#include "engine/math.h"
#include "engine/scene/node.h"

namespace Qor::Slots::KestrelSpin {

inline void SetPositionX(Engine::Node& node, float value) {
  Engine::Vec3 at = node.Position();
  at.x = value;
  node.SetPosition(at);
}
inline void SetPositionY(Engine::Node& node, float value) {
  Engine::Vec3 at = node.Position();
  at.y = value;
  node.SetPosition(at);
}
inline void SetPositionZ(Engine::Node& node, float value) {
  Engine::Vec3 at = node.Position();
  at.z = value;
  node.SetPosition(at);
}
inline void SetLocalPositionX(Engine::Node& node, float value) {
  Engine::Vec3 at = node.LocalPosition();
  at.x = value;
  node.SetLocalPosition(at);
}
inline void SetLocalPositionY(Engine::Node& node, float value) {
  Engine::Vec3 at = node.LocalPosition();
  at.y = value;
  node.SetLocalPosition(at);
}
inline void SetLocalPositionZ(Engine::Node& node, float value) {
  Engine::Vec3 at = node.LocalPosition();
  at.z = value;
  node.SetLocalPosition(at);
}
// Moves the node under `parent` and gives it back the local scale that it had.
inline void ParentScaled(Engine::Node& node, Engine::Node& parent) {
  const Engine::Vec3 scale = node.LocalScale();
  node.SetParent(&parent, Engine::Keep::World);
  node.SetLocalScale(scale);
}
inline Engine::Vec3 WithX(Engine::Vec3 vector, float value) {
  return {value, vector.y, vector.z};
}
inline Engine::Vec3 WithY(Engine::Vec3 vector, float value) {
  return {vector.x, value, vector.z};
}
inline Engine::Vec3 WithZ(Engine::Vec3 vector, float value) {
  return {vector.x, vector.y, value};
}

// Every local position from the node up to the root, summed, and divided by the scales on the way that are
// more than half when `countScale` is set.
Engine::Vec3 GetTotalOffset(const Engine::Node& node, bool countScale);

}  // namespace Qor::Slots::KestrelSpin
