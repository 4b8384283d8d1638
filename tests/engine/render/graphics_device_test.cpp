#include "engine/render/graphics_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/window.h"
#include "support/runtime_test.h"

namespace Engine {
namespace {

using GraphicsDeviceTest = Testing::RuntimeTest;

// Each texel tells where it lies: red and green are its column and row, modulo 256.
Pixels TexelsThatTellWhereTheyLie(int size) {
  Pixels pixels = Pixels::Filled(size, size, {});
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      pixels.At(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90, 255};
    }
  }
  return pixels;
}

// Starting from the top right, as the painter does; the software renderer then draws triangles rather than
// copying a rectangle.
Quad Upright(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax) {
  const Rgba white{255, 255, 255, 255};
  return {{{{max.x, min.y}, white, {uvMax.x, uvMin.y}},
           {max, white, uvMax},
           {{min.x, max.y}, white, {uvMin.x, uvMax.y}},
           {min, white, uvMin}}};
}

// How far apart two coordinates modulo 256 are.
int Apart(std::uint8_t a, int b) {
  const int difference = std::abs(a - (b & 255));
  return std::min(difference, 256 - difference);
}

// The software renderer works out texture coordinates in 32 bits, which large triangles taken from far into a
// texture overflow: it then draws from memory outside the texture, or crashes. Cutting them must leave no
// crack.
TEST_F(GraphicsDeviceTest, SoftwareDrawsLargeShapesFromFarIntoATexture) {
  Window window({.offscreen = true, .software = true});
  GraphicsDevice& device = window.Device();
  const auto texels = Bitmap::FromPixels(TexelsThatTellWhereTheyLie(2048));
  const Vec2 size = device.Size();
  const Vec2 from(2048 - size.x, 2048 - size.y);

  DrawList list;
  list.Begin(size, device.IsPremultiplied());
  const Quad whole = Upright({}, size, from / 2048.f, Vec2(1));
  list.Add(texels.get(), Composite::Over, {&whole, 1});
  device.Run(list, nullptr, Color::Black());
  const Pixels picture = device.ReadPixels();

  int wrong = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Rgba pixel = picture.At(x, y);
      const bool right = pixel.b == 90 && Apart(pixel.r, static_cast<int>(from.x) + x) <= 1 &&
                         Apart(pixel.g, static_cast<int>(from.y) + y) <= 1;
      if (!right && ++wrong <= 5) ADD_FAILURE() << "At " << x << "," << y;
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace Engine
