/*
 * Tests points against an area set by its own size or, at zero size, by its node.
 */
#include "engine/ui/collider.h"

#include "engine/scene/node.h"

namespace Engine {

void Collider::Describe(Core::TypeTable<Collider>& type) {
  type.Base<Graphic>()
      .Field("size", &Collider::size)
      .Field("center", &Collider::center)
      .Field("round", &Collider::round);
}

void Collider::EnsureOn(Node& node) {
  if (node.HasRect() && node.Get<Graphic>() == nullptr) node.Add<Collider>();
}

Rect Collider::LocalBounds() const {
  return size == Vec2(0) ? GetNode().LocalRect() : Rect::Around(center, size);
}

bool Collider::Contains(Vec2 localPoint) const {
  const Rect bounds = LocalBounds();
  if (!bounds.Contains(localPoint)) return false;
  // Dividing by the size makes the ellipse a circle of radius 0.5: in a 60 by 20 area, (30, 0)
  // from the centre is just inside.
  return !round || glm::length((localPoint - bounds.Center()) / bounds.Size()) <= 0.5f;
}

}  // namespace Engine
