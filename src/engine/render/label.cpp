/*
 * Lays out a text on demand and answers questions about the result: its size, the caret and the
 * links. Parsed turns the text into characters and links, Frame gathers what the layout depends
 * on, and Refresh arranges the text again only when either has changed. Because the caches are
 * filled from const methods, no setter has to mark the label as changed.
 */
#include "engine/render/label.h"

#include <algorithm>

#include "core/text.h"

#include "engine/render/painter.h"
#include "engine/render/text_painter.h"
#include "engine/scene/node.h"

namespace Engine {

void Label::Describe(Core::TypeTable<Label>& type) {
  type.Base<Graphic>()
      .Field("text", &Label::text)
      .Field("font", &Label::font)
      .Field("fontAtlas", &Label::fontAtlas)
      .Field("size", &Label::size)
      .Field("align", &Label::align)
      .Field("valign", &Label::valign)
      .Field("wrap", &Label::wrap)
      .Field("fit", &Label::fit)
      .Field("minSize", &Label::minSize)
      .Field("spacing", &Label::spacing)
      .Field("lineSpacing", &Label::lineSpacing)
      .Field("richText", &Label::richText)
      .Field("sprites", &Label::sprites)
      .Field("gradient", &Label::gradient)
      .Field("outline", &Label::outline)
      .Field("outlineColor", &Label::outlineColor)
      .Field("shadow", &Label::shadow)
      .Field("shadowBlur", &Label::shadowBlur)
      .Field("shadowColor", &Label::shadowColor);
}

TextFrame Label::Frame() const {
  const Rect box = GetNode().HasRect() ? GetNode().LocalRect() : Rect();
  return {box, Face(), size, minSize, spacing, lineSpacing, align, valign, wrap, fit};
}

Font Label::Face() const {
  return fontAtlas ? fontAtlas->Effective().font : font;
}

const RichText& Label::Parsed() const {
  const Font face = Face();
  if (text == parsedText && face == parsedFont && size == parsedSize && richText == parsedTags) return parsed;
  parsed.Parse(text, face, size, richText);
  parsedText = text;
  parsedFont = face;
  parsedSize = size;
  parsedTags = richText;
  // A frame can stay equal while the text changes, so the layouts are dropped here; otherwise
  // Refresh would return one made for the old text.
  for (CachedLayout* cache : {&drawn, &unwrapped, &unfitted}) cache->frame.reset();
  return parsed;
}

const TextLayout& Label::Refresh(CachedLayout& cache, const TextFrame& frame) const {
  // This must come before the comparison, as it may reset the cache's frame. An empty frame
  // differs from any other and forces a layout.
  const RichText& content = Parsed();
  if (cache.frame != frame) cache.layout.Arrange(SharedFonts(), content, frame);
  cache.frame = frame;
  return cache.layout;
}

const TextLayout& Label::Arranged() const {
  return Refresh(drawn, Frame());
}

const std::string& Label::PlainText() const {
  return Parsed().plain;
}

Vec2 Label::PreferredSize() const {
  // Each way of measuring has a cache of its own, so asking for the size does not throw away the
  // drawn layout.
  TextFrame frame = Frame();
  frame.fit = false;
  const float height = Refresh(unfitted, frame).Size().y;
  frame.wrap = false;
  return {Refresh(unwrapped, frame).Size().x, height};
}

Rect Label::LocalBounds() const {
  return GetNode().HasRect() ? GetNode().LocalRect() : Arranged().Bounds();
}

Vec2 Label::CaretPosition(std::size_t index) const {
  const std::vector<PlacedCharacter>& characters = Arranged().Characters();
  if (characters.empty()) {
    const Rect box = Frame().box;
    // Counts on the numeric values of `align`: in a box 200 wide, 0 puts the caret at its left
    // edge, 1 at 100 and 2 at 200.
    return {box.x + box.width * static_cast<float>(align) / 2, box.Center().y};
  }
  const Rect cell = characters[std::min(index, characters.size() - 1)].Cell();
  return {index < characters.size() ? cell.x : cell.Max().x, cell.Center().y};
}

std::optional<TextLink> Label::LinkAt(Vec2 localPoint) const {
  const std::vector<PlacedCharacter>& characters = Arranged().Characters();
  for (std::size_t i = 0; i < characters.size(); ++i) {
    // Placed and parsed characters share their indices. Arranged has to run first, since it brings
    // `parsed` up to date.
    const int link = parsed.characters[i].link;
    Rect cell = characters[i].Cell();
    // Takes in the gap after the character, so that a point between two letters of a link still
    // hits it. Negative spacing does not narrow the cell.
    cell.width += std::max(spacing, 0.f);
    if (link >= 0 && cell.Contains(localPoint)) return parsed.links[link];
  }
  return std::nullopt;
}

bool Label::HasLink(std::string_view shownText) const {
  return std::ranges::any_of(
      Parsed().links, [&](const TextLink& link) { return Core::EqualsIgnoreCase(link.text, shownText); });
}

std::optional<Vec2> Label::LinkPoint(std::string_view shownText) const {
  const std::vector<PlacedCharacter>& characters = Arranged().Characters();
  for (int link = 0; link < static_cast<int>(parsed.links.size()); ++link) {
    if (!Core::EqualsIgnoreCase(parsed.links[link].text, shownText)) continue;
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < characters.size(); ++i) {
      if (parsed.characters[i].link == link) shown.push_back(i);
    }
    // Of five characters this takes the third. A matching link with no placed characters is passed
    // over for the next match.
    if (!shown.empty()) return characters[shown[shown.size() / 2]].Cell().Center();
  }
  return std::nullopt;
}

void Label::Paint(Painter& painter) const {
  PaintText(painter, *this, Parsed());
}

}  // namespace Engine
