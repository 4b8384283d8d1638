/*
 * Breaks a text into lines and gives each character its size, advance and pen position. Arrange
 * breaks at the frame's size, breaks again at smaller sizes when the text must fit and does not,
 * and places the result. Breaking leaves each pen.x relative to its line's start; placing adds the
 * line's position in the box, so it has to run once, after the last break.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float kLineHeight = 1.2f;
// A box sized from a measured text must hold that text in spite of rounding.
constexpr float kTextSlack = 0.01f;

}  // namespace

void TextLayout::Arrange(Fonts& fonts, const RichText& text, const TextFrame& frame) {
  Break(fonts, text, frame, frame.size);
  if (frame.fit && frame.box.width > 0 && !Fits(frame)) Shrink(fonts, text, frame);
  Place(fonts, text, frame);
}

void TextLayout::Break(Fonts& fonts, const RichText& text, const TextFrame& frame, float atSize) {
  fontSize = atSize;
  characters.assign(text.characters.size(), {});
  lines.clear();
  size = {};
  // Every line takes at least one character, or this would not end: FillLine goes back to a break
  // only when that line has width.
  for (std::size_t next = 0; next < characters.size(); next = lines.back().end) {
    TextLine line = FillLine(fonts, text, frame, next);
    for (std::size_t i = line.begin; i < line.end; ++i) line.size = std::max(line.size, characters[i].size);
    size.x = std::max(size.x, line.width);
    // Line spacing counts from the second line on: two lines of size 20 with spacing 1.5 are 24 +
    // 36 = 60 high.
    size.y += line.size * kLineHeight * (lines.empty() ? 1 : frame.lineSpacing);
    lines.push_back(line);
  }
}

TextLayout::TextLine TextLayout::FillLine(Fonts& fonts, const RichText& text, const TextFrame& frame,
                                          std::size_t begin) {
  const bool wraps = frame.wrap && frame.box.width > 0;
  // Spacing is given for the frame's size and shrinks with the text: 4 at size 32 becomes 2 at
  // size 16.
  const float spacing = frame.size > 0 ? frame.spacing * fontSize / frame.size : 0;
  TextLine line{begin, begin};
  TextLine atLastBreak = line;
  float pen = 0;
  for (std::size_t i = begin; i < characters.size(); ++i) {
    const StyledCharacter& styled = text.characters[i];
    const char32_t previous = i > begin ? text.characters[i - 1].character : 0;
    PlacedCharacter& placed = characters[i];
    placed.size = fontSize * styled.scale;
    pen += fonts.Kerning(styled.font, previous, styled.character) * placed.size;
    if (styled.column) pen = *styled.column * frame.box.width;
    placed.pen.x = pen;
    line.end = i + 1;
    if (styled.character == '\n') break;

    placed.advance = placed.size * (styled.sprite >= 0 ? 1 : fonts.Advance(styled.font, styled.character));
    const bool blank = styled.character == ' ';
    // Blanks at the end of a line do not widen it, so they neither cause a break nor shift the
    // alignment.
    if (!blank) line.width = pen + placed.advance;
    // A word with no break before it on the line stays whole and sticks out of the box.
    if (wraps && line.width > frame.box.width + kTextSlack && !blank && atLastBreak.width > 0)
      return atLastBreak;
    // A hyphen after a digit is no break, which keeps "10-20" together.
    if (blank || (styled.character == '-' && previous >= 'A')) atLastBreak = line;
    pen += placed.advance + spacing;
  }
  return line;
}

bool TextLayout::Fits(const TextFrame& frame) const {
  // The room above the first line and below the last holds no ink and may stick out.
  const float inkHeight = size.y - fontSize * (kLineHeight - 0.9f);
  return size.x <= frame.box.width + kTextSlack && (frame.box.height <= 0 || inkHeight <= frame.box.height);
}

void TextLayout::Shrink(Fonts& fonts, const RichText& text, const TextFrame& frame) {
  float fitting = std::min(frame.minSize, frame.size);
  float tooLarge = frame.size;
  while (tooLarge - fitting > 1) {
    // Halves the range in whole sizes. Between 8.1 and 9.2 rounding down would give 8, below what
    // is taken to fit; the lower bound makes it 8.6 and keeps the search moving.
    const float trial = std::max(fitting + 0.5f, std::floor((fitting + tooLarge) / 2));
    Break(fonts, text, frame, trial);
    (Fits(frame) ? fitting : tooLarge) = trial;
  }
  // The last trial may have been too large. The smallest size is used even if the text does not
  // fit at it.
  Break(fonts, text, frame, fitting);
}

void TextLayout::Place(Fonts& fonts, const RichText& text, const TextFrame& frame) {
  const float across = static_cast<float>(frame.align) / 2;
  const float down = static_cast<float>(frame.valign) / 2;
  const float capHeight = fonts.CapHeight(frame.font);
  float bottom = frame.box.Max().y - (frame.box.height - size.y) * down;
  origin = {frame.box.x + (frame.box.width - size.x) * across, bottom - size.y};
  for (const TextLine& line : lines) {
    bottom -= line.size * kLineHeight * (line.begin == 0 ? 1 : frame.lineSpacing);
    // At line size 100 and cap height 0.7 the line is 120 high and the baseline 25 above its
    // bottom, which leaves 25 above the capitals.
    const float baseline = bottom + line.size * (kLineHeight - capHeight) / 2;
    const float left = frame.box.x + (frame.box.width - line.width) * across;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      characters[i].pen = {left + characters[i].pen.x, baseline + text.characters[i].rise * fontSize};
    }
  }
}

}  // namespace Engine
