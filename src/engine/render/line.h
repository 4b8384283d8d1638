#pragma once

#include <vector>

#include "engine/render/graphic.h"
#include "engine/render/sprite.h"

namespace Engine {

/// A smooth-edged band through a list of points.
class Line : public Graphic {
 public:
  static void Describe(Core::TypeTable<Line>& type);

  Line() { takesHits = false; }

  float Length() const;
  void Paint(Painter& painter) const override;

  std::vector<Vec3> points;
  bool worldSpace = false;
  /// Joins the last point to the first.
  bool closed = false;
  float width = 6;
  /// How far the edges fade out beyond the width; with `Blend::Add` this makes a glow.
  float softness = 0;
  /// The part of the length that is drawn, from 0 to 1.
  float progress = 1;
  /// Stretched along the whole line.
  Core::Own<Sprite> sprite;
  /// Drawn over the end of the drawn part, turned along the last segment, `endCapScale` widths across.
  Core::Own<Sprite> endCap;
  float endCapScale = 2;

 private:
  std::size_t SegmentCount() const;
  Vec2 Normal(std::size_t segment) const;
  /// From a point to the line's left edge, for a width of 2.
  Vec2 Mitre(std::size_t point) const;
  void PaintEndCap(Painter& painter, Vec3 end, Vec2 side) const;
};

}  // namespace Engine
