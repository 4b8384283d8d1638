#pragma once

#include <array>
#include <vector>

#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/fonts.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/view.h"

namespace Engine {

/// A corner of a shape in a graphic's own space.
struct Corner {
  Vec3 position;
  Vec2 uv;
  Color color;
};

/// What a graphic draws with: it takes shapes in the graphic's own space to the draw list.
class Painter {
 public:
  explicit Painter(DrawList& list) : list(list) {}

  /// Shapes from here on show this bitmap, or plain colour when there is none. `opaque` promises that the
  /// bitmap's pixels and the shapes' colours are solid.
  void Use(Bitmap* bitmap, bool opaque = false);
  /// Shapes from here on are in world space.
  void UseWorldSpace();

  void AddQuad(const std::array<Corner, 4>& corners);
  /// `uv` counts from the top left of the bitmap.
  void AddRect(const Rect& area, const Rect& uv, const Color& color);

  /// Screen pixels per local unit.
  float PixelScale() const;
  bool IsVisible(const Rect& area) const;
  /// Whether the graphic is seen from behind, or mirrored.
  bool IsReversed() const;
  /// Whether pictures that are drawn smaller than they are come out smooth.
  bool IsFiltered() const { return list.IsPremultiplied(); }
  /// Adds a glyph to the run of text drawn next, such as a label's.
  void AddGlyph(const GlyphShape& shape);
  /// The run's glyphs, in the order added, on one page where they fit.
  const GlyphAtlas& GatherGlyphs();

 private:
  friend class Renderer;

  void BeginFrame();
  void SetView(const View& next);
  void Begin(const Mat4& localToWorld, float alpha, Composite mode);
  void Flush();
  Vec4 Project(Vec3 local) const;
  Vec2 ToPixel(Vec3 local) const;

  DrawList& list;
  GlyphAtlas glyphs;
  std::vector<Quad> quads;
  /// Both map to pixels from the top left.
  Mat4 worldToPixel;
  Mat4 localToPixel;
  Bitmap* bitmap = nullptr;
  bool opaque = false;
  float opacity = 1;
  Composite composite = Composite::Over;
};

/// The fonts that all labels measure and draw with.
Fonts& SharedFonts();

}  // namespace Engine
