#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Pack {

// Pixels with straight alpha, top row first.
class Bitmap {
 public:
  struct Pixel {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;
  };

  Bitmap(int width, int height) : width(width), height(height), pixels(1ULL * width * height) {}

  static Bitmap FromPng(const std::string& bytes);
  std::string ToPng() const;

  int Width() const { return width; }
  int Height() const { return height; }
  Pixel& At(int x, int y) { return pixels[1ULL * y * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[1ULL * y * width + x]; }

  // Gives clear pixels the colour of a neighbour, so that filtering draws no dark fringe.
  void BleedColors();
  // Copies `source` here and repeats its outermost pixels `margin` times on every side.
  void Paste(const Bitmap& source, int left, int top, int margin);

 private:
  int width;
  int height;
  std::vector<Pixel> pixels;
};

Bitmap DrawSvg(const std::string& svg, int width, int height);
Bitmap DrawEmoji(const std::string& glyph);

}  // namespace Pack
