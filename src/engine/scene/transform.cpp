// The geometry of a node. Two caches hang on it, the rectangle and the world matrix; for each, a stale node
// has only stale descendants, which lets invalidation stop at the first node that is stale already.
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/node.h"

namespace Engine {

void Node::SetOffset(Vec3 newOffset) {
  if (offset == newOffset) return;
  offset = newOffset;
  InvalidateMatrix();
}

void Node::SetLocalScale(Vec3 newScale) {
  if (scale == newScale) return;
  scale = newScale;
  InvalidateMatrix();
}

void Node::SetLocalEuler(Vec3 degrees) {
  if (euler == degrees) return;
  euler = degrees;
  InvalidateMatrix();
}

void Node::SetPosition(Vec3 position) {
  SetLocalPosition(parent != nullptr ? parent->WorldToLocal(position) : position);
}

Quat Node::Rotation() const {
  return parent != nullptr ? parent->Rotation() * LocalRotation() : LocalRotation();
}

void Node::SetRotation(const Quat& rotation) {
  SetLocalRotation(parent != nullptr ? glm::conjugate(parent->Rotation()) * rotation : rotation);
}

Vec3 Node::WorldScale() const {
  return parent != nullptr ? parent->WorldScale() * scale : scale;
}

Vec3 Node::WorldToLocal(Vec3 point) const {
  Mat4 matrix = WorldMatrix();
  // Flat content is often scaled by (x, y, 0); that must not make its plane unreachable.
  if (matrix[2] == Vec4(0)) matrix[2].z = 1;
  const std::optional<Mat4> inverse = Inverse(matrix);
  return inverse ? TransformPoint(*inverse, point) : Vec3(0);
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
  if (hasRect && anchorMin == min && anchorMax == max) return;
  hasRect = true;
  anchorMin = min;
  anchorMax = max;
  InvalidateFrame();
}

void Node::SetPivot(Vec2 newPivot) {
  if (hasRect && pivot == newPivot) return;
  hasRect = true;
  pivot = newPivot;
  InvalidateFrame();
}

void Node::SetExtraSize(Vec2 size) {
  if (hasRect && extraSize == size) return;
  hasRect = true;
  extraSize = size;
  InvalidateFrame();
}

void Node::SetSize(Vec2 size) {
  SetExtraSize(size - ParentFrame().Size() * (anchorMax - anchorMin));
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
  SetExtraSize(max - min);
  SetAnchoredPosition(min + extraSize * pivot);
}

void Node::Stretch() {
  SetAnchors(Vec2(0), Vec2(1));
  SetOffsets(Vec2(0), Vec2(0));
}

Rect Node::WorldRect() const {
  const Rect local = LocalRect();
  Vec2 min = LocalToWorld(Vec3(local.Min(), 0));
  Vec2 max = min;
  for (const Vec2& corner : {local.Max(), Vec2(local.x, local.Max().y), Vec2(local.Max().x, local.y)}) {
    const Vec2 world = LocalToWorld(Vec3(corner, 0));
    min = glm::min(min, world);
    max = glm::max(max, world);
  }
  return Rect::FromCorners(min, max);
}

Vec2 Node::AnchorPoint() const {
  if (!hasRect) return Vec2(0);
  const Rect outer = ParentFrame();
  return outer.Min() + outer.Size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

// What the children are anchored to: the node's rectangle, or the parent's size around the node's origin.
const Rect& Node::Frame() const {
  if (!frameStale) return frame;
  const Vec2 outerSize = ParentFrame().Size();
  if (hasRect) {
    const Vec2 size = outerSize * (anchorMax - anchorMin) + extraSize;
    frame = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
  } else {
    frame = Rect::Around(Vec2(0), outerSize);
  }
  frameStale = false;
  return frame;
}

void Node::RefreshMatrix() const {
  Mat4 local = euler == Vec3(0) ? Mat4(1) : glm::mat4_cast(FromEuler(euler));
  local[0] *= scale.x;
  local[1] *= scale.y;
  local[2] *= scale.z;
  local[3] = Vec4(LocalPosition(), 1);
  worldMatrix = parent != nullptr ? parent->WorldMatrix() * local : local;
  matrixStale = false;
}

void Node::InvalidateMatrix() {
  if (std::exchange(matrixStale, true)) return;
  for (const Core::Own<Node>& child : children) child->InvalidateMatrix();
}

void Node::InvalidateFrame() {
  InvalidateMatrix();
  if (std::exchange(frameStale, true)) return;
  for (const Core::Own<Node>& child : children) child->InvalidateFrame();
}

}  // namespace Engine
