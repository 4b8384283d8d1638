#include "engine/render/glyph_atlas.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Large pages keep the text of a screen on few textures, so that it is drawn in few calls.
constexpr int kGlyphPageSize = 2048;
constexpr std::size_t kMaxGlyphPages = 3;
constexpr float kMaxGlyphGrowth = 63;
constexpr int kMaxGlyphBlur = 31;

Coverage PadCoverage(const Coverage& ink, int margin) {
  Coverage padded{
      ink.width + 2 * margin, ink.height + 2 * margin, ink.originX + margin, ink.originY + margin, {}};
  padded.data.resize(static_cast<std::size_t>(padded.width) * padded.height);
  for (int y = 0; y < ink.height; ++y) {
    std::copy_n(&ink.data[y * ink.width], ink.width, &padded.data[(y + margin) * padded.width + margin]);
  }
  return padded;
}

// Stamps a soft disc on every edge pixel; a partly covered pixel holds the edge further in, so its disc is
// smaller. The ink needs a margin of the radius and one more.
void GrowCoverage(Coverage& ink, float radius) {
  const int reach = static_cast<int>(std::ceil(radius));
  const int side = 2 * reach + 1;
  std::vector<int> disc;
  for (int y = -reach; y <= reach; ++y) {
    for (int x = -reach; x <= reach; ++x) disc.push_back(static_cast<int>((radius - std::hypot(x, y)) * 255));
  }

  const std::vector<std::uint8_t> source = ink.data;
  const int width = ink.width;
  for (int at = 0; at < static_cast<int>(source.size()); ++at) {
    if (source[at] == 0) continue;
    if ((source[at - 1] & source[at + 1] & source[at - width] & source[at + width] & source[at]) == 255)
      continue;
    for (int row = 0; row < side; ++row) {
      std::uint8_t* target = &ink.data[at + (row - reach) * width - reach];
      for (int column = 0; column < side; ++column) {
        const int stamped = std::min(255, disc[row * side + column] + source[at]);
        target[column] = static_cast<std::uint8_t>(std::max<int>(target[column], stamped));
      }
    }
  }
}

void BlurLines(Coverage& ink, int radius, int lines, int length, int lineStep, int step) {
  std::vector<int> sums(length + 1);
  for (int line = 0; line < lines; ++line) {
    std::uint8_t* values = &ink.data[line * lineStep];
    for (int i = 0; i < length; ++i) sums[i + 1] = sums[i] + values[i * step];
    for (int i = 0; i < length; ++i) {
      const int total = sums[std::min(length, i + radius + 1)] - sums[std::max(0, i - radius)];
      values[i * step] = static_cast<std::uint8_t>(total / (2 * radius + 1));
    }
  }
}

Coverage ShapeCoverage(const Coverage& plain, float grow, int blur) {
  Coverage ink = PadCoverage(plain, static_cast<int>(std::ceil(grow)) + 2 * blur + 2);
  if (grow > 0) GrowCoverage(ink, grow);
  for (int pass = 0; blur > 0 && pass < 2; ++pass) {
    BlurLines(ink, blur, ink.height, ink.width, ink.width, 1);
    BlurLines(ink, blur, ink.width, ink.height, 1, ink.width);
  }
  return ink;
}

}  // namespace

const AtlasGlyph& GlyphAtlas::Find(Fonts& fonts, const GlyphShape& shape) {
  const int size = std::clamp(shape.size, 1, kMaxGlyphSize);
  const int halfPixelsGrown = static_cast<int>(std::lround(std::clamp(shape.grow, 0.f, kMaxGlyphGrowth) * 2));
  const int blur = std::clamp(shape.blur, 0, kMaxGlyphBlur);
  const std::uint64_t style = static_cast<int>(shape.font) << 24 | size << 12 | halfPixelsGrown << 5 | blur;
  const std::uint64_t key = style << 32 | shape.character;
  if (const auto known = glyphs.find(key); known != glyphs.end()) return known->second;

  const Coverage plain = fonts.Rasterize(shape.font, shape.character, size);
  if (plain.data.empty()) return glyphs[key];
  return glyphs[key] = Insert(ShapeCoverage(plain, halfPixelsGrown / 2.f, blur), size);
}

AtlasGlyph GlyphAtlas::Insert(const Coverage& ink, int size) {
  Pixels patch = Pixels::Filled(ink.width, ink.height, {255, 255, 255, 0});
  for (std::size_t i = 0; i < ink.data.size(); ++i) patch.data[i].a = ink.data[i];

  Shelf& shelf = ShelfFor(ink.width, ink.height);
  const Vec2 corner(shelf.used, shelf.y);
  pages.back()->Write(shelf.used, shelf.y, patch);
  shelf.used += ink.width;

  const Vec2 extent(ink.width, ink.height);
  const Vec2 bottomLeft(-ink.originX, ink.originY - ink.height);
  const Vec2 page(pages.back()->Width(), pages.back()->Height());
  const auto em = static_cast<float>(size);
  return {pages.back().get(), Rect::FromCorners(corner / page, (corner + extent) / page),
          Rect::FromCorners(bottomLeft / em, (bottomLeft + extent) / em)};
}

GlyphAtlas::Shelf& GlyphAtlas::ShelfFor(int width, int height) {
  const int shelfHeight = (height + 15) / 16 * 16;
  const int pageWidth = pages.empty() ? 0 : pages.back()->Width();
  const int pageHeight = pages.empty() ? 0 : pages.back()->Height();
  for (Shelf& shelf : shelves) {
    if (shelf.height == shelfHeight && shelf.used + width <= pageWidth) return shelf;
  }
  int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
  if (pages.empty() || top + shelfHeight > pageHeight || width > pageWidth) {
    // The largest outlined and shadowed glyphs may not fit a page; each gets a page of its own size.
    const int side = std::max({kGlyphPageSize, width, shelfHeight});
    pages.push_back(Bitmap::FromPixels(Pixels::Filled(side, side, {255, 255, 255, 0})));
    shelves.clear();
    top = 0;
  }
  return shelves.emplace_back(top, shelfHeight, 0);
}

void GlyphAtlas::Trim() {
  if (pages.size() <= kMaxGlyphPages) return;
  glyphs.clear();
  shelves.clear();
  pages.clear();
}

}  // namespace Engine
