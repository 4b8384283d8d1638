#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/graphic.h"
#include "engine/render/sprite.h"
#include "engine/render/text_layout.h"

namespace Engine {

/// Shows a text inside its node's rectangle, or aligned on a node that has none. Fields may be changed at
/// any time: the text is laid out again when it is next drawn or measured. Lengths are design pixels.
class Label final : public Graphic {
 public:
  static void Describe(Core::TypeTable<Label>& type);

  Rect LocalBounds() const override;
  /// The width of the text when it is not wrapped, and its height at the present width; both unfitted.
  Vec2 PreferredSize() const override;
  void Paint(Painter& painter) const override;

  /// The text as the player reads it, without tags.
  const std::string& PlainText() const;
  /// The layout as it is drawn, wrapped and fitted.
  const TextLayout& Arranged() const;
  /// Where the caret stands before the character with this index, or after the last; on the line's middle.
  Vec2 CaretPosition(std::size_t index) const;
  std::optional<TextLink> LinkAt(Vec2 localPoint) const;
  /// A local point on the middle character of the first link that shows this text, in any case.
  std::optional<Vec2> LinkPoint(std::string_view shownText) const;
  /// Whether a link shows this text, in any case.
  bool HasLink(std::string_view shownText) const;

  std::string text;
  Font font = Font::Bold;
  /// When set, its face (or that of the font standing in for it) is drawn in place of `font`.
  Core::Own<FontAtlas> fontAtlas;
  float size = 32;
  Align align = Align::Center;
  VerticalAlign valign = VerticalAlign::Middle;
  bool wrap = true;
  /// Shrinks the text, down to `minSize`, until it fits the rectangle.
  bool fit = false;
  float minSize = 8;
  /// Added between characters.
  float spacing = 0;
  /// A multiple of the usual distance between lines.
  float lineSpacing = 1;
  bool richText = true;
  /// The pictures that `<sprite=N>` shows.
  std::vector<Core::Own<Sprite>> sprites;

  /// From the top of the capitals to the baseline, multiplied by `color`.
  std::vector<Color> gradient;
  float outline = 0;
  Color outlineColor = Color::Black();
  /// The shadow's offset, y up. With no offset and some blur it is a glow.
  Vec2 shadow;
  float shadowBlur = 0;
  Color shadowColor{0, 0, 0, 0.6f};

 private:
  /// A layout with what it was made from.
  struct CachedLayout {
    TextLayout layout;
    std::optional<TextFrame> frame;
  };

  Font Face() const;
  TextFrame Frame() const;
  const RichText& Parsed() const;
  const TextLayout& Refresh(CachedLayout& cache, const TextFrame& frame) const;

  mutable RichText parsed;
  mutable std::string parsedText;
  mutable Font parsedFont = Font::Bold;
  mutable float parsedSize = 0;
  mutable bool parsedTags = true;
  mutable CachedLayout drawn;
  mutable CachedLayout unwrapped;
  mutable CachedLayout unfitted;
};

}  // namespace Engine
