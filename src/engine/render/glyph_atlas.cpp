/*
 * Keeps rasterised glyphs, grown or blurred as asked, packed in rows on shared pages and found
 * again by a key of their style and character. `Add` collects a run of them; `Gather` then copies
 * those on older pages to the newest, so that the run lies on one page if it can, and marks its
 * pages as drawn. `Trim` advances the frame, empties the run and lets go of old pages, so it must
 * not come between a run's `Add` and `Gather`.
 */
#include "engine/render/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

constexpr std::size_t kMaxGlyphPages = 3;
// About two seconds.
constexpr std::uint64_t kFramesUnused = 120;
constexpr std::uint64_t kFramesBetweenMoves = 60;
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
    // With radius 2 the centre holds 510, distance 1 holds 255 and distance 2 holds 0. Adding the
    // pixel's own value when stamping makes a full pixel solid out to distance 2, while one of 100
    // leaves 100 there.
    for (int x = -reach; x <= reach; ++x) disc.push_back(static_cast<int>((radius - std::hypot(x, y)) * 255));
  }

  // Read from a copy, or pixels just stamped would stamp in turn and the ink would keep growing.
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
    // Running sums give each window's total by one subtraction, and keep the old values while the
    // line is overwritten. With radius 1, a lone 255 becomes 85 on three pixels. Beyond the ends
    // counts as clear, so the divisor stays the same.
    for (int i = 0; i < length; ++i) sums[i + 1] = sums[i] + values[i * step];
    for (int i = 0; i < length; ++i) {
      const int total = sums[std::min(length, i + radius + 1)] - sums[std::max(0, i - radius)];
      values[i * step] = static_cast<std::uint8_t>(total / (2 * radius + 1));
    }
  }
}

Coverage ShapeCoverage(const Coverage& plain, float grow, int blur) {
  // Each of the two blur passes spreads the ink by `blur`: a growth of 1.5 and a blur of 3 need 2
  // + 6 + 2 = 10.
  Coverage ink = PadCoverage(plain, static_cast<int>(std::ceil(grow)) + 2 * blur + 2);
  if (grow > 0) GrowCoverage(ink, grow);
  for (int pass = 0; blur > 0 && pass < 2; ++pass) {
    BlurLines(ink, blur, ink.height, ink.width, ink.width, 1);
    BlurLines(ink, blur, ink.width, ink.height, 1, ink.width);
  }
  return ink;
}

}  // namespace

void GlyphAtlas::Add(Fonts& fonts, const GlyphShape& shape) {
  if (std::exchange(gathered, false)) run.clear();
  run.push_back(&FindEntry(fonts, shape));
}

GlyphAtlas::Entry& GlyphAtlas::FindEntry(Fonts& fonts, const GlyphShape& shape) {
  const int size = std::clamp(shape.size, 1, kMaxGlyphSize);
  const int halfPixelsGrown = static_cast<int>(std::lround(std::clamp(shape.grow, 0.f, kMaxGlyphGrowth) * 2));
  const int blur = std::clamp(shape.blur, 0, kMaxGlyphBlur);
  // The limits keep each part in its own bits: blur up to 31 takes five, growth in half pixels up
  // to 126 takes seven, and the size has twelve. Size 32, growth 1.5 and blur 2 give 131072 + 96 +
  // 2, with the font above them.
  const std::uint64_t style = static_cast<int>(shape.font) << 24 | size << 12 | halfPixelsGrown << 5 | blur;
  const std::uint64_t key = style << 32 | shape.character;
  if (const auto known = glyphs.find(key); known != glyphs.end()) return known->second;

  const Coverage plain = fonts.Rasterize(shape.font, shape.character, size);
  // A blank is remembered too, so it is not rasterised again.
  if (plain.data.empty()) return glyphs[key];
  const Coverage ink = ShapeCoverage(plain, halfPixelsGrown / 2.f, blur);
  Entry& entry = glyphs[key] = Insert(ink.width, ink.height, ink.data);
  // Here y points up from the baseline: at size 32, an origin row of 30 in a height of 40 gives a
  // bottom of -10 / 32 and a top of 30 / 32.
  const Vec2 bottomLeft(-ink.originX, ink.originY - ink.height);
  const auto em = static_cast<float>(size);
  entry.glyph.area = Rect::FromCorners(bottomLeft / em, (bottomLeft + Vec2(ink.width, ink.height)) / em);
  return entry;
}

void GlyphAtlas::Gather() {
  if (std::exchange(gathered, true)) run.clear();
  const Bitmap* first = nullptr;
  bool spread = false;
  for (const Entry* entry : run) {
    if (entry->glyph.page == nullptr) continue;
    if (first == nullptr) first = entry->glyph.page;
    spread = spread || entry->glyph.page != first;
  }
  // Moving a glyph can start a page, which leaves those moved before it on the page before; they are moved
  // once more. A run too large for a page stays spread.
  for (int pass = 0; spread && pass < 2; ++pass) {
    bool sameNewest = true;
    for (Entry* entry : run) {
      // A glyph moved in frame 100 stays put from 101 to 159, so runs that share it do not keep
      // pulling it from page to page. The same frame is exempt, since the second pass may have to
      // move it again.
      const bool movedLately =
          entry->movedIn != 0 && entry->movedIn != frame && frame - entry->movedIn < kFramesBetweenMoves;
      if (entry->glyph.page == nullptr || entry->glyph.page == pages.back().bitmap.get() || movedLately)
        continue;
      // The move comes first in the condition, or one that started a page would stop the rest from
      // moving.
      sameNewest = MoveToNewest(*entry) && sameNewest;
    }
    if (sameNewest) break;
  }
  const Bitmap* marked = nullptr;
  for (const Entry* entry : run) {
    if (entry->glyph.page == nullptr || entry->glyph.page == marked) continue;
    marked = entry->glyph.page;
    if (Page* page = PageOf(marked)) page->drawnIn = frame;
  }
}

bool GlyphAtlas::MoveToNewest(Entry& entry) {
  const Bitmap& from = *entry.glyph.page;
  moving.resize(static_cast<std::size_t>(entry.width) * entry.height);
  for (int row = 0; row < entry.height; ++row) {
    std::ranges::copy(from.OpacityAt(entry.x, entry.y + row).first(entry.width),
                      moving.begin() + static_cast<std::ptrdiff_t>(row) * entry.width);
  }
  const std::size_t pagesBefore = pages.size();
  const Rect area = entry.glyph.area;
  entry = Insert(entry.width, entry.height, moving);
  entry.glyph.area = area;
  entry.movedIn = frame;
  return pages.size() == pagesBefore;
}

GlyphAtlas::Entry GlyphAtlas::Insert(int width, int height, std::span<const std::uint8_t> opacity) {
  // Comes before `pages.back()`, since it may start a page.
  Shelf& shelf = ShelfFor(width, height);
  Bitmap& page = *pages.back().bitmap;
  page.WriteOpacity(shelf.used, shelf.y, width, height, opacity);
  Entry entry{.x = shelf.used, .y = shelf.y, .width = width, .height = height};
  shelf.used += width;

  const Vec2 corner(entry.x, entry.y);
  const Vec2 extent(width, height);
  const Vec2 side(page.Width(), page.Height());
  entry.glyph.page = &page;
  entry.glyph.uv = Rect::FromCorners(corner / side, (corner + extent) / side);
  return entry;
}

GlyphAtlas::Shelf& GlyphAtlas::ShelfFor(int width, int height) {
  // Heights round up to multiples of 16, so glyphs of 17 and 30 share a row of 32.
  const int shelfHeight = (height + 15) / 16 * 16;
  const int pageWidth = pages.empty() ? 0 : pages.back().bitmap->Width();
  const int pageHeight = pages.empty() ? 0 : pages.back().bitmap->Height();
  for (Shelf& shelf : shelves) {
    if (shelf.height == shelfHeight && shelf.used + width <= pageWidth) return shelf;
  }
  int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
  if (pages.empty() || top + shelfHeight > pageHeight || width > pageWidth) {
    // The largest outlined and shadowed glyphs may not fit a page; each gets a page of its own size.
    const int side = std::max({kPageSize, width, shelfHeight});
    pages.push_back({Bitmap::Blank(side, side), frame});
    // Rows are kept for the newest page alone; older pages take no more glyphs.
    shelves.clear();
    top = 0;
  }
  // Smoothing reads a pixel beyond a glyph, so a row is cleared whole, with the pixels just under it.
  Bitmap& page = *pages.back().bitmap;
  // Rows are opened from the top down, so the extra line below holds no glyph yet.
  page.WriteOpacity(0, top, page.Width(), std::min(shelfHeight + 1, page.Height() - top));
  return shelves.emplace_back(top, shelfHeight, 0);
}

GlyphAtlas::Page* GlyphAtlas::PageOf(const Bitmap* bitmap) {
  for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
    if (page->bitmap.get() == bitmap) return &*page;
  }
  return nullptr;
}

void GlyphAtlas::Trim() {
  ++frame;
  // The run points into `glyphs`, which may lose entries below.
  run.clear();
  gathered = false;
  const auto letGo = [this](std::vector<Page>::iterator page) {
    std::erase_if(glyphs, [&](const auto& glyph) { return glyph.second.glyph.page == page->bitmap.get(); });
    return pages.erase(page);
  };
  // The newest page stays, as `shelves` describes it. An older one last drawn in frame 100 goes in
  // frame 221.
  for (auto page = pages.begin(); pages.size() > 1 && page + 1 < pages.end();) {
    page = frame - page->drawnIn > kFramesUnused ? letGo(page) : page + 1;
  }
  while (pages.size() > kMaxGlyphPages) {
    letGo(std::ranges::min_element(pages.begin(), pages.end() - 1, {}, &Page::drawnIn));
  }
}

}  // namespace Engine
