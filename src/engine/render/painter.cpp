/*
 * Turns shapes in local space into pixel quads and hands them to the draw list in batches. SetView
 * has to come before Begin, which builds the local matrix from the view's; quads then collect
 * until Use changes the bitmap or Flush is called. The quads of one batch share a bitmap and a way
 * of compositing.
 */
#include "engine/render/painter.h"

#include <algorithm>
#include <glm/common.hpp>

#include "core/runtime.h"

namespace Engine {

Fonts& SharedFonts() {
  return Core::Runtime::Current().Local<Fonts>();
}

void Painter::BeginFrame() {
  glyphs.Trim();
}

void Painter::SetView(const View& next) {
  Mat4 flip;
  flip[1][1] = -1;
  // Pixels count from the top: with a target 1080 high, a y of 1080 becomes 0.
  flip[3][1] = list.TargetSize().y;
  worldToPixel = flip * next.worldToScreen;
}

void Painter::Begin(const Mat4& localToWorld, float alpha, Composite mode) {
  localToPixel = worldToPixel * localToWorld;
  opacity = alpha;
  composite = mode;
  bitmap = nullptr;
  opaque = false;
  // Quads not yet flushed are lost here, so the graphic before must have been flushed.
  quads.clear();
}

void Painter::Flush() {
  // An opaque bitmap at an opacity of 0.5 still has to blend with what lies beneath.
  const bool replaces = opaque && opacity >= 1 && composite == Composite::Over;
  list.Add(bitmap, replaces ? Composite::Replace : composite, quads);
  quads.clear();
}

void Painter::Use(Bitmap* next, bool isOpaque) {
  if (next == bitmap && isOpaque == opaque) return;
  // The waiting quads belong to the old bitmap and must go out before it is replaced.
  Flush();
  bitmap = next;
  opaque = isOpaque;
}

void Painter::UseWorldSpace() {
  localToPixel = worldToPixel;
}

Vec4 Painter::Project(Vec3 local) const {
  return localToPixel[0] * local.x + localToPixel[1] * local.y + localToPixel[2] * local.z + localToPixel[3];
}

Vec2 Painter::ToPixel(Vec3 local) const {
  const Vec4 projected = Project(local);
  return Vec2(projected) / projected.w;
}

void Painter::AddQuad(const std::array<Corner, 4>& corners) {
  Quad quad;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Corner& corner = corners[i];
    const Vec4 projected = Project(corner.position);
    // One corner at or behind the viewer drops the whole quad, as dividing by its w would give no
    // usable position.
    if (projected.w <= 0) return;
    const bool sameColor = i > 0 && corner.color == corners[i - 1].color;
    quad[i].position = Vec2(projected) / projected.w;
    // The software renderer cuts off fractions of sizes, which would open seams between neighbouring quads.
    if (!IsFiltered()) quad[i].position = glm::floor(quad[i].position + 0.5f);
    quad[i].color = sameColor ? quad[i - 1].color
                              : list.Encode(corner.color.WithAlpha(corner.color.a * opacity), composite);
    quad[i].uv = {Clamp01(corner.uv.x), Clamp01(corner.uv.y)};
  }
  quads.push_back(quad);
}

void Painter::AddRect(const Rect& area, const Rect& uv, const Color& color) {
  const Vec2 min = area.Min();
  const Vec2 max = area.Max();
  AddQuad({{{{min.x, max.y, 0}, uv.Min(), color},
            {{max.x, max.y, 0}, {uv.Max().x, uv.y}, color},
            {{max.x, min.y, 0}, uv.Max(), color},
            {{min.x, min.y, 0}, {uv.x, uv.Max().y}, color}}});
}

float Painter::PixelScale() const {
  const Vec2 origin = ToPixel({});
  // The longer axis counts, so a graphic squashed one way keeps the scale of the other.
  return std::max(glm::length(ToPixel({16, 0, 0}) - origin), glm::length(ToPixel({0, 16, 0}) - origin)) / 16;
}

bool Painter::IsVisible(const Rect& area) const {
  return list.Clip().Overlaps(View{localToPixel, {}}.ToScreen(area, Mat4()));
}

bool Painter::IsReversed() const {
  const Vec2 origin = ToPixel({});
  const Vec2 right = ToPixel({16, 0, 0}) - origin;
  const Vec2 up = ToPixel({0, 16, 0}) - origin;
  // Pixel y runs down, so an upright graphic has right (16, 0) and up (0, -16), which gives -256.
  // One seen edge-on gives 0 and counts as reversed.
  return right.x * up.y - right.y * up.x >= 0;
}

void Painter::AddGlyph(const GlyphShape& shape) {
  glyphs.Add(SharedFonts(), shape);
}

const GlyphAtlas& Painter::GatherGlyphs() {
  glyphs.Gather();
  return glyphs;
}

}  // namespace Engine
