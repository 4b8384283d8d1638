#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/render/fonts.h"

namespace Engine {

/// One character with what the tags around it say. Lengths are multiples of the label's font size.
struct StyledCharacter {
  char32_t character = 0;
  Font font = Font::Bold;
  float scale = 1;
  float rise = 0;
  std::optional<Color> color;
  bool italic = false;
  bool underline = false;
  /// Index into the text's links.
  int link = -1;
  /// Index into the label's sprites, for a picture in place of a character.
  int sprite = -1;
  /// The fraction of the label's width at which this character starts.
  std::optional<float> column;
};

struct TextLink {
  std::string id;
  std::string text;
};

/// A text with its tags read: b, i, u, br, sup, sub, color, size, voffset, pos, link and sprite. Anything
/// else between angle brackets is shown as written.
struct RichText {
  std::vector<StyledCharacter> characters;
  std::vector<TextLink> links;
  /// The text without its tags.
  std::string plain;

  void Parse(std::string_view text, Font font, float fontSize, bool readTags);
};

}  // namespace Engine
