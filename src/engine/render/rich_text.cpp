/*
 * Turns marked-up text into styled characters, plain text and a list of links. `Parse` cuts the
 * text into tags and runs; a `TagReader` keeps the current style, changes it with each known tag
 * and stamps it on each character emitted. Colours and scales are stacked so that closing a tag
 * brings back the earlier value, while the other styles simply return to their base. What is not a
 * known tag stays in the text as written.
 */
#include "engine/render/rich_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/text.h"

namespace Engine {
namespace {

// Unicode's object replacement character, which stands in the character list where a sprite goes.
constexpr char32_t kPictureCharacter = 0xfffc;

Font BolderFont(Font font) {
  if (font == Font::Script) return font;
  return font == Font::Regular ? Font::Bold : Font::Black;
}

// Strips one pair of matching quotes; a lone or mismatched quote stays part of the value.
std::string_view UnquoteTagValue(std::string_view value) {
  const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'');
  return quoted && value.back() == value.front() ? value.substr(1, value.size() - 2) : value;
}

class TagReader {
 public:
  TagReader(RichText& result, Font font, float fontSize) : result(result), font(font), fontSize(fontSize) {
    style.font = font;
  }

  void Emit(char32_t character) {
    style.character = character;
    result.characters.push_back(style);
    // Sprites get a styled character but leave no trace in the plain text or in a link's text.
    if (style.sprite < 0) {
      Core::AppendUtf8(result.plain, character);
      if (style.link >= 0) Core::AppendUtf8(result.links[style.link].text, character);
    }
    // Column and sprite hold for one character only; the rest of the style carries on.
    style.column.reset();
    style.sprite = -1;
  }

  // Takes a tag off the front of `text`, unless it is none that we know.
  bool TakeTag(std::string_view& text) {
    const std::size_t end = text.find('>');
    if (end == std::string_view::npos) return false;
    const std::string_view tag = text.substr(1, end - 1);
    const std::size_t equals = tag.find('=');
    const std::string name = Core::ToLower(tag.substr(0, equals));
    const std::string_view value = equals == std::string_view::npos ? "" : tag.substr(equals + 1);
    // A refused tag leaves `text` untouched, and `Parse` then emits it as ordinary characters.
    if (!(name.starts_with('/') ? Close(name.substr(1)) : Open(name, UnquoteTagValue(value)))) return false;
    text.remove_prefix(end + 1);
    return true;
  }

 private:
  bool Open(const std::string& name, std::string_view value) {
    if (name == "br") {
      Emit('\n');
    } else if (name == "color" || name.starts_with('#')) {
      // A tag such as `<#ff0000>` is itself the colour. It shares the stack with `color`, so
      // `</color>` closes it.
      const std::optional<Color> color = Color::Parse(name == "color" ? value : name);
      if (!color) return false;
      colors.push_back(std::exchange(style.color, color));
    } else if (name == "size") {
      const bool relative = value.starts_with('+') || value.starts_with('-');
      // A signed size is added to the base size, not to the current one. At a font size of 40,
      // `+20` gives 0.5 + 1 = 1.5 and `-10` gives 0.75, while a plain `20` gives 0.5.
      SetScale(Length(value) + (relative ? 1 : 0));
    } else if (name == "sup" || name == "sub") {
      // The rise is taken from the surrounding scale, so it must come before the scale shrinks:
      // from 1, `sup` gives a rise of 0.32 and a scale of 0.55.
      style.rise = style.scale * (name == "sup" ? 0.32f : -0.12f);
      SetScale(style.scale * 0.55f);
    } else if (name == "voffset") {
      style.rise = Length(value);
    } else if (name == "pos") {
      style.column = Length(value);
    } else if (name == "link") {
      style.link = static_cast<int>(result.links.size());
      result.links.push_back({std::string(value), {}});
    } else if (name == "sprite" || name == "sprite index") {
      style.sprite = static_cast<int>(std::clamp(Number(value), 0.f, 1000.f));
      Emit(kPictureCharacter);
    } else {
      return Switch(name, true);
    }
    return true;
  }

  bool Close(const std::string& name) {
    if (name == "color") {
      Restore(style.color, colors);
    } else if (name == "size") {
      Restore(style.scale, scales);
    } else if (name == "sup" || name == "sub") {
      Restore(style.scale, scales);
      style.rise = 0;
    } else if (name == "voffset") {
      style.rise = 0;
    } else if (name == "link") {
      style.link = -1;
    } else {
      return Switch(name, false);
    }
    return true;
  }

  bool Switch(const std::string& name, bool on) {
    if (name == "b") {
      // Bold starts from the base font rather than the current one, so repeated `b` tags do not
      // add up and one closing tag ends them.
      style.font = on ? BolderFont(font) : font;
    } else if (name == "i") {
      style.italic = on;
    } else if (name == "u") {
      style.underline = on;
    } else {
      return false;
    }
    return true;
  }

  template <class T>
  static void Restore(T& value, std::vector<T>& earlier) {
    // A closing tag with nothing to close changes nothing, but is still taken out of the text.
    if (earlier.empty()) return;
    value = earlier.back();
    earlier.pop_back();
  }

  // The earlier scale is stacked even when the new one is clamped, so that opening and closing
  // tags stay in balance.
  void SetScale(float scale) { scales.push_back(std::exchange(style.scale, std::clamp(scale, 0.01f, 20.f))); }

  static float Number(std::string_view value) {
    // `strtof` needs a terminated string, which a view does not promise. It stops at a unit, so
    // `50%` reads as 50, and unreadable text gives 0.
    const float number = std::strtof(std::string(value).c_str(), nullptr);
    return std::isfinite(number) ? number : 0;
  }

  // Gives multiples of the font size: `50%` is 0.5, `2em` is 2, and a bare number is pixels
  // divided by the font size, taken as at least 1 to avoid dividing by zero.
  float Length(std::string_view value) const {
    if (value.ends_with('%')) return Number(value) / 100;
    return value.ends_with("em") ? Number(value) : Number(value) / std::max(fontSize, 1.f);
  }

  RichText& result;
  Font font;
  float fontSize;
  StyledCharacter style;
  std::vector<std::optional<Color>> colors;
  std::vector<float> scales;
};

}  // namespace

void RichText::Parse(std::string_view text, Font font, float fontSize, bool readTags) {
  characters.clear();
  links.clear();
  plain.clear();
  TagReader reader(*this, font, fontSize);
  while (!text.empty()) {
    if (readTags && text.front() == '<' && reader.TakeTag(text)) continue;
    // The search starts at the second character, so a `<` that opens no tag is emitted as text and
    // each round takes at least one character.
    const std::string_view run = text.substr(0, text.find('<', 1));
    text.remove_prefix(run.size());
    for (const char32_t character : Core::DecodeUtf8(run)) {
      // A tab becomes a space and then fails the test below, as do the other control characters
      // except the line break.
      if (character == '\t') reader.Emit(' ');
      if (character >= ' ' || character == '\n') reader.Emit(character);
    }
  }
}

}  // namespace Engine
