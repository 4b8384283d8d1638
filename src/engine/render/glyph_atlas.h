#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/fonts.h"

namespace Engine {

/// A character at one size, grown and softened for outlines and shadows. All lengths are in pixels.
struct GlyphShape {
  Font font = Font::Bold;
  char32_t character = 0;
  int size = 0;
  float grow = 0;
  int blur = 0;
};

struct AtlasGlyph {
  /// None for a blank.
  Bitmap* page = nullptr;
  Rect uv;
  /// Around the pen, y up, as fractions of the font size.
  Rect area;
};

/// White glyphs, rasterised when first drawn, on pages that all labels share.
class GlyphAtlas {
 public:
  static constexpr int kMaxGlyphSize = 320;

  const AtlasGlyph& Find(Fonts& fonts, const GlyphShape& shape);
  /// Starts afresh once sizes that are no longer used have filled several pages. Call it between frames.
  void Trim();

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;
  };

  AtlasGlyph Insert(const Coverage& ink, int size);
  Shelf& ShelfFor(int width, int height);

  std::vector<std::shared_ptr<Bitmap>> pages;
  /// The rows of the last page.
  std::vector<Shelf> shelves;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs;
};

}  // namespace Engine
