#pragma once

#include <cstdint>
#include <memory>
#include <span>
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

/// White glyphs, rasterised when first drawn, on pages that all labels share. The glyphs of a run of text,
/// such as a label, are kept on one page, so that the run is drawn in one call.
class GlyphAtlas {
 public:
  static constexpr int kMaxGlyphSize = 320;
  /// A page holds the text of a screen or so. Its texture takes four bytes a pixel, 4 MB, however few of its
  /// shelves are written, and a label is drawn from one page whatever its size.
  static constexpr int kPageSize = 1024;

  /// Adds the glyph to a run of text that is drawn together, such as a label's.
  void Add(Fonts& fonts, const GlyphShape& shape);
  /// Ends the run: when its glyphs lie on more than one page, those that are not on the newest are written
  /// again there, so that the run is drawn from that page alone. Its glyphs are then at hand, in the order
  /// added, until the next run starts.
  void Gather();
  const AtlasGlyph& RunGlyph(std::size_t index) const { return run[index]->glyph; }
  std::size_t RunSize() const { return run.size(); }
  /// Lets go of the pages that nothing has drawn from for a while, and of the least recently drawn beyond a
  /// few; their glyphs are made again when next drawn. Call it between frames.
  void Trim();

  std::size_t PageCount() const { return pages.size(); }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;
  };

  struct Page {
    std::shared_ptr<Bitmap> bitmap;
    std::uint64_t drawnIn = 0;
  };

  struct Entry {
    AtlasGlyph glyph;
    /// Where it lies on its page, in pixels.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// The frame in which it was last written again, so that a run that cannot be kept on one page does
    /// not move its glyphs in every frame.
    std::uint64_t movedIn = 0;
  };

  Entry& FindEntry(Fonts& fonts, const GlyphShape& shape);
  Entry Insert(int width, int height, std::span<const std::uint8_t> opacity);
  /// Writes the glyph again on the newest page; false when the newest page changed meanwhile.
  bool MoveToNewest(Entry& entry);
  Shelf& ShelfFor(int width, int height);
  Page* PageOf(const Bitmap* bitmap);

  std::vector<Page> pages;
  /// The rows of the last page.
  std::vector<Shelf> shelves;
  std::unordered_map<std::uint64_t, Entry> glyphs;
  /// Of the run being drawn, blanks too; kept from run to run.
  std::vector<Entry*> run;
  bool gathered = false;
  std::vector<std::uint8_t> moving;
  std::uint64_t frame = 1;
};

}  // namespace Engine
