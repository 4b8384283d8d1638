/*
 * Builds a band of quads along a list of points, with edges that fade to clear. Paint walks the
 * segments, carrying a section from each point to the next, and cuts the last one where the
 * progress ends. Mitre tilts the sections at the bends so that neighbouring segments share their
 * corners, and the end cap goes on wherever the walk stopped.
 */
#include "engine/render/line.h"

#include <algorithm>

#include "engine/render/painter.h"

namespace Engine {
namespace {

// Keeps the spike of a sharp bend to twice the width.
constexpr float kLeastMitreCosine = 0.5f;

struct LineSection {
  Vec3 center;
  Vec2 side;
  float along = 0;
};

}  // namespace

void Line::Describe(Core::TypeTable<Line>& type) {
  type.Base<Graphic>()
      .Field("points", &Line::points)
      .Field("worldSpace", &Line::worldSpace)
      .Field("closed", &Line::closed)
      .Field("width", &Line::width)
      .Field("softness", &Line::softness)
      .Field("progress", &Line::progress)
      .Field("sprite", &Line::sprite)
      .Field("endCap", &Line::endCap)
      .Field("endCapScale", &Line::endCapScale);
}

std::size_t Line::SegmentCount() const {
  // Four points make three segments, or four when closed.
  return points.size() < 2 ? 0 : points.size() - (closed ? 0 : 1);
}

float Line::Length() const {
  float length = 0;
  for (std::size_t i = 0; i < SegmentCount(); ++i)
    length += glm::distance(points[i], points[(i + 1) % points.size()]);
  return length;
}

Vec2 Line::Normal(std::size_t segment) const {
  const Vec2 direction = Normalized(Vec2(points[(segment + 1) % points.size()] - points[segment]));
  return {-direction.y, direction.x};
}

Vec2 Line::Mitre(std::size_t point) const {
  const std::size_t segments = SegmentCount();
  // The ends of an open line have one segment, which serves as both neighbours; a closed line
  // wraps round instead.
  const Vec2 before =
      Normal(closed ? (point + segments - 1) % segments : std::max<std::size_t>(point, 1) - 1);
  const Vec2 after = Normal(std::min(point, segments - 1));
  const Vec2 between = Normalized(before + after);
  // Dividing by the cosine keeps the band's width through the bend: at a right angle it is 0.71,
  // so the side grows to 1.41.
  return between / std::max({glm::dot(between, before), glm::dot(between, after), kLeastMitreCosine});
}

void Line::Paint(Painter& painter) const {
  const float length = Length();
  // Also covers an empty list, so that points[0] exists and the divisions by length below hold.
  if (length <= 0) return;
  // Comes before PixelScale, which measures with the matrix that this changes.
  if (worldSpace) painter.UseWorldSpace();
  painter.Use(sprite ? sprite->GetBitmap() : nullptr);

  const Rect uv = sprite ? sprite->Uv() : Rect();
  const float pixel = 1 / painter.PixelScale();
  // The fade is centred on the true edge: a width of 6 with pixels of size 1 is solid to 2.5 and
  // clear at 3.5, around the half width of 3.
  const float core = std::max(width - pixel, 0.f) / 2;
  const float rim = core + pixel + softness;
  const float offsets[] = {rim, core, -core, -rim};
  const auto cornerAt = [&](const LineSection& section, int edge) {
    const Vec2 fraction(section.along / length, edge < 2 ? 0 : 1);
    return Corner{section.center + Vec3(section.side * offsets[edge], 0), uv.Min() + fraction * uv.Size(),
                  color.WithAlpha(edge == 1 || edge == 2 ? 1 : 0)};
  };

  const float end = length * Clamp01(progress);
  LineSection from{points[0], Mitre(0)};
  for (std::size_t segment = 0; segment < SegmentCount() && from.along < end; ++segment) {
    const std::size_t next = (segment + 1) % points.size();
    LineSection to{points[next], Mitre(next), from.along + glm::distance(from.center, points[next])};
    // The cut end takes the segment's plain normal, so it is square even if the next point is a
    // bend.
    if (to.along > end)
      to = {Lerp(from.center, to.center, InverseLerp(from.along, to.along, end)), Normal(segment), end};
    for (int edge = 0; edge < 3; ++edge) {
      painter.AddQuad(
          {cornerAt(from, edge), cornerAt(to, edge), cornerAt(to, edge + 1), cornerAt(from, edge + 1)});
    }
    from = to;
  }
  // The side may be a mitre longer than 1, which would enlarge the cap.
  if (endCap) PaintEndCap(painter, from.center, Normalized(from.side));
}

void Line::PaintEndCap(Painter& painter, Vec3 end, Vec2 side) const {
  painter.Use(endCap->GetBitmap());
  const Rect uv = endCap->Uv();
  const float half = width * endCapScale / 2;
  const Vec3 across(side * half, 0);
  const Vec3 along(Vec2(side.y, -side.x) * half, 0);
  painter.AddQuad({Corner{end - along + across, uv.Min(), color},
                   Corner{end + along + across, {uv.Max().x, uv.Min().y}, color},
                   Corner{end + along - across, uv.Max(), color},
                   Corner{end - along - across, {uv.Min().x, uv.Max().y}, color}});
}

}  // namespace Engine
