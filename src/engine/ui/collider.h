#pragma once

#include "engine/render/graphic.h"

namespace Engine {

// An invisible area that takes pointer hits, at its node's place in the draw order.
class Collider final : public Graphic {
 public:
  static void Describe(Core::TypeTable<Collider>& type);

  // Makes a node's whole rectangle take hits when it has no graphic of its own.
  static void EnsureOn(Node& node);

  Rect LocalBounds() const override;
  Vec2 PreferredSize() const override { return size; }
  bool Contains(Vec2 localPoint) const override;

  // With no size, the area is the node's rectangle.
  Vec2 size;
  Vec2 center;
  // Takes only the ellipse inside the area.
  bool round = false;
};

}  // namespace Engine
