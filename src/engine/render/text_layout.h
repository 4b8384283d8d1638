#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/render/fonts.h"
#include "engine/render/rich_text.h"

namespace Engine {

CORE_ENUM(Align, Left, Center, Right);
CORE_ENUM(VerticalAlign, Top, Middle, Bottom);

/// Everything but the text that decides where characters go.
struct TextFrame {
  /// A box without width neither wraps nor fits, and the text is aligned on it as on a point.
  Rect box;
  Font font = Font::Bold;
  float size = 32;
  float minSize = 8;
  float spacing = 0;
  float lineSpacing = 1;
  Align align = Align::Center;
  VerticalAlign valign = VerticalAlign::Middle;
  bool wrap = true;
  bool fit = false;

  bool operator==(const TextFrame&) const = default;
};

struct PlacedCharacter {
  /// On the baseline.
  Vec2 pen;
  float advance = 0;
  float size = 0;

  /// The part of the line that the character takes up.
  Rect Cell() const { return {pen.x, pen.y - size * 0.25f, advance, size * 1.2f}; }
};

/// Where each character of a text goes. Lines break at blanks and after hyphens, never inside a word or a
/// number, and capitals are centred in their line.
class TextLayout {
 public:
  void Arrange(Fonts& fonts, const RichText& text, const TextFrame& frame);

  /// One for each character of the text.
  const std::vector<PlacedCharacter>& Characters() const { return characters; }
  Vec2 Size() const { return size; }
  Rect Bounds() const { return Rect::FromCorners(origin, origin + size); }
  int LineCount() const { return static_cast<int>(lines.size()); }
  /// The frame's size, or less after fitting.
  float FontSize() const { return fontSize; }

 private:
  struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0;
    float size = 0;
  };

  void Break(Fonts& fonts, const RichText& text, const TextFrame& frame, float atSize);
  TextLine FillLine(Fonts& fonts, const RichText& text, const TextFrame& frame, std::size_t begin);
  bool Fits(const TextFrame& frame) const;
  void Shrink(Fonts& fonts, const RichText& text, const TextFrame& frame);
  void Place(Fonts& fonts, const RichText& text, const TextFrame& frame);

  std::vector<PlacedCharacter> characters;
  std::vector<TextLine> lines;
  Vec2 origin;
  Vec2 size;
  float fontSize = 0;
};

}  // namespace Engine
