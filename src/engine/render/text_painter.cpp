/*
 * Paints a label's text in coats from back to front, then its underlines and pictures. Each coat
 * is walked twice: once to ask the painter for its glyphs, and once, after all are gathered, to
 * paint them. The second walk finds its glyphs by a running index alone, so both must visit the
 * same characters in the same order. The text has to be the one the label's layout was made from,
 * since characters and places share their indices.
 */
#include "engine/render/text_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/label.h"
#include "engine/render/painter.h"

namespace Engine {
namespace {

constexpr float kItalicSlant = 0.2f;

// Glyphs come in three sizes to the octave, so that a growing label reuses them, and never smaller than
// they are drawn. Small ones are made larger still: they stand at fractions of a pixel and would blur.
int GlyphPixelSize(float drawnSize, bool filtered) {
  const float wanted = std::clamp(drawnSize, 6.f, static_cast<float>(GlyphAtlas::kMaxGlyphSize));
  if (!filtered) return static_cast<int>(std::lround(wanted));
  // Sizes up to 50 are enlarged by 1.6, those from 50 to 80 go to 80, and larger ones stay as they
  // are.
  const float oversampled = std::max(wanted, std::min(wanted * 1.6f, 80.f));
  // A size of 24 asks for 38.4, which the next third of an octave raises to 40.3, cut to 40. Sizes
  // 21 to 25 all end there and share their glyphs.
  const float stepped = std::exp2(std::ceil(std::log2(oversampled) * 3) / 3);
  return std::min(static_cast<int>(stepped), GlyphAtlas::kMaxGlyphSize);
}

// One coat of paint over the whole text.
struct TextCoat {
  // Offset, grow and blur are in the label's units at its full font size; the brush scales them
  // when the text was shrunk to fit.
  Vec2 offset;
  float grow = 0;
  float blur = 0;
  // None for the letters themselves, which take the label's and the tags' colours.
  std::optional<Color> color;
};

class TextBrush {
 public:
  // The brush keeps references to the label, the text and the layout's characters, so none of them
  // may change while it paints. The label's size must be above zero, as the fit scale divides by
  // it: a label of size 32 laid out at 16 has 0.5.
  TextBrush(Painter& painter, const Label& label, const RichText& text)
      : painter(painter),
        label(label),
        text(text),
        placed(label.Arranged().Characters()),
        fitScale(label.Arranged().FontSize() / label.size),
        pixelScale(painter.PixelScale()),
        capHeight(SharedFonts().CapHeight(label.font)) {}

  // The glyphs of every coat are found before any is painted, so that they can be gathered onto one page.
  void FindCoat(const TextCoat& coat) {
    ForEachGlyph(coat, [&](const GlyphShape& shape, std::size_t) { painter.AddGlyph(shape); });
  }

  void PaintCoat(const TextCoat& coat, const GlyphAtlas& found, std::size_t& next) {
    ForEachGlyph(coat, [&](const GlyphShape&, std::size_t i) {
      // The index moves on even for a glyph without a page; otherwise all later characters would
      // get the wrong glyph.
      const AtlasGlyph& glyph = found.RunGlyph(next++);
      if (glyph.page != nullptr) PaintGlyph(glyph, text.characters[i], placed[i], coat);
    });
  }

  void PaintUnderlines() {
    for (std::size_t i = 0; i < placed.size(); ++i) {
      if (!text.characters[i].underline) continue;
      const auto& [pen, advance, size] = placed[i];
      // At least one pixel thick, so that the line does not vanish under small text.
      const float thickness = std::max(size * 0.06f, 1 / pixelScale);
      painter.Use(nullptr);
      // Reaches over the spacing after the character, so that the underline has no gaps.
      painter.AddRect({pen.x, pen.y - size * 0.1f - thickness, advance + label.spacing * fitScale, thickness},
                      {}, text.characters[i].color.value_or(label.color.WithAlpha(1)));
    }
  }

  void PaintPictures() {
    for (std::size_t i = 0; i < placed.size(); ++i) {
      // The -1 of a character without a picture turns into the largest index, so the one
      // comparison below rejects it along with indices past the end.
      const auto index = static_cast<std::size_t>(text.characters[i].sprite);
      if (index >= label.sprites.size() || !label.sprites[index]) continue;
      const Sprite& sprite = *label.sprites[index];
      // The longer side takes the character's size: a 200 by 100 picture at size 32 is drawn 32 by
      // 16.
      const Vec2 size = sprite.Size() * placed[i].size / std::max(sprite.Size().x, sprite.Size().y);
      painter.Use(sprite.GetBitmap());
      painter.AddRect(Rect::Around(placed[i].Cell().Center(), size), sprite.Uv(), Color::White());
    }
  }

 private:
  template <typename Visit>
  void ForEachGlyph(const TextCoat& coat, const Visit& visit) const {
    GlyphShape shape;
    float shapedFor = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const StyledCharacter& styled = text.characters[i];
      if (styled.character <= ' ' || styled.sprite >= 0) continue;
      // The shape depends on the size and the coat only, so it is worked out anew just where the
      // size changes.
      if (placed[i].size != shapedFor) shape = ShapeAt(shapedFor = placed[i].size, coat);
      shape.font = styled.font;
      shape.character = styled.character;
      visit(shape, i);
    }
  }

  GlyphShape ShapeAt(float size, const TextCoat& coat) const {
    const int pixels = GlyphPixelSize(size * pixelScale, painter.IsFiltered());
    // Glyph pixels per unit of the label: a 40 pixel glyph for text at size 16, fitted down from
    // 32, has 40 / 16 * 0.5 = 1.25, so an outline of 4 grows it by 5 pixels.
    const float pixelsPerUnit = static_cast<float>(pixels) / size * fitScale;
    return {.size = pixels,
            .grow = coat.grow * pixelsPerUnit,
            .blur = static_cast<int>(std::ceil(std::min(coat.blur * pixelsPerUnit / 2, 1000.f)))};
  }

  // A gradient cuts the glyph into bands at its stops; heights are fractions of the font size.
  void PaintGlyph(const AtlasGlyph& glyph, const StyledCharacter& styled, const PlacedCharacter& at,
                  const TextCoat& coat) {
    // The coat's colour wins over the tag's, and either one switches the gradient off.
    const std::optional<Color> flat = coat.color ? coat.color : styled.color;
    const std::span<const Color> stops = flat ? std::span<const Color>() : label.gradient;
    const Color tint = flat.value_or(label.color.WithAlpha(1)) * label.tint.WithAlpha(1);
    // Takes a corner by its fraction across the glyph and its height above the baseline. Italics
    // shift it by its height, so the top leans right and parts below the baseline lean left. The
    // texture counts from the top, hence the reversed height, and the gradient runs from 0 at cap
    // height to 1 at the baseline.
    const auto cornerAt = [&](float across, float height) {
      const float x = glyph.area.x + glyph.area.width * across + (styled.italic ? height * kItalicSlant : 0);
      const Vec2 fraction(across, (glyph.area.Max().y - height) / glyph.area.height);
      return Corner{Vec3(at.pen + coat.offset * fitScale + Vec2(x, height) * at.size, 0),
                    glyph.uv.Min() + fraction * glyph.uv.Size(),
                    tint * SampleGradient(stops, 1 - height / capHeight)};
    };
    float top = glyph.area.Max().y;
    const auto paintDownTo = [&](float bottom) {
      painter.AddQuad({cornerAt(0, top), cornerAt(1, top), cornerAt(1, bottom), cornerAt(0, bottom)});
      top = bottom;
    };

    painter.Use(glyph.page);
    for (std::size_t stop = 0; stops.size() > 1 && stop < stops.size(); ++stop) {
      // Three stops at cap height 0.7 lie at 0.7, 0.35 and 0. A cut is made only strictly inside
      // what is left of the glyph, so stops beyond it add no empty bands.
      const float height = capHeight * (1 - static_cast<float>(stop) / static_cast<float>(stops.size() - 1));
      if (height < top && height > glyph.area.y) paintDownTo(height);
    }
    paintDownTo(glyph.area.y);
  }

  Painter& painter;
  const Label& label;
  const RichText& text;
  const std::vector<PlacedCharacter>& placed;
  float fitScale;
  float pixelScale;
  float capHeight;
};

}  // namespace

void PaintText(Painter& painter, const Label& label, const RichText& text) {
  // Written so that a size that is not a number is turned away too.
  if (text.characters.empty() || !(label.size > 0)) return;
  const Rect bounds = label.Arranged().Bounds();
  // How far ink may lie outside the layout's bounds. Leaving out a part would make a label vanish
  // while its shadow or outline is still in view.
  const float reach = label.size / 2 + label.outline + label.shadowBlur + glm::length(label.shadow);
  if (!painter.IsVisible(Rect::Around(bounds.Center(), bounds.Size() + 2 * reach))) return;

  TextBrush brush(painter, label, text);
  std::array<TextCoat, 3> coats;
  std::size_t coatCount = 0;
  if (label.shadow != Vec2() || label.shadowBlur > 0) {
    // The shadow grows by the outline as well, so that it is the shadow of the outlined letters.
    coats[coatCount++] = {label.shadow, label.outline, label.shadowBlur, label.shadowColor};
  }
  if (label.outline > 0) coats[coatCount++] = {.grow = label.outline, .color = label.outlineColor};
  coats[coatCount++] = {};
  const std::span<const TextCoat> painted(coats.data(), coatCount);
  for (const TextCoat& coat : painted) brush.FindCoat(coat);
  const GlyphAtlas& found = painter.GatherGlyphs();
  std::size_t next = 0;
  for (const TextCoat& coat : painted) brush.PaintCoat(coat, found, next);
  brush.PaintUnderlines();
  brush.PaintPictures();
}

}  // namespace Engine
