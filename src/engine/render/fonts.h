#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/enum.h"

namespace Engine {

/// The typefaces built into the game: three weights of a geometric sans, and a script for titles.
CORE_ENUM(Font, Regular, Bold, Black, Script);

/// How much of each pixel a shape covers, top row first.
struct Coverage {
  int width = 0;
  int height = 0;
  /// Where the pen stands on the baseline, from the top left corner.
  int originX = 0;
  int originY = 0;
  std::vector<std::uint8_t> data;
};

/// Measures and rasterises characters. Measures are fractions of the font size and do not depend on the
/// screen, so text breaks at the same words in every window and with no window at all.
class Fonts {
 public:
  Fonts();
  ~Fonts();

  float Advance(Font font, char32_t character);
  float Kerning(Font font, char32_t left, char32_t right);
  float CapHeight(Font font);
  /// Cropped to the ink; empty for a blank.
  Coverage Rasterize(Font font, char32_t character, int pixelSize);

 private:
  class Face;

  Face& Open(std::size_t index);
  /// A character that the font lacks comes from a plain face with a wide repertoire.
  Face& FaceFor(Font font, char32_t character);

  std::array<std::unique_ptr<Face>, 5> faces;
};

}  // namespace Engine
