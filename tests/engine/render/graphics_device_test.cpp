#include "engine/render/graphics_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/device/files.h"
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

// Once the textures pass their budget, those that no frame has drawn for a while are let go; each comes back
// with its latest pixels when it is drawn again, and a target, whose picture is nowhere else, keeps its own.
TEST_F(GraphicsDeviceTest, TexturesPastTheBudgetAreLetGoAndComeBackWhenDrawnAgain) {
  Window window({.offscreen = true, .software = true});
  GraphicsDevice& device = window.Device();
  const Vec2 size = device.Size();
  constexpr int kSide = 32;
  constexpr std::size_t kTextureBytes = kSide * kSide * 4;
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "graphics_device_test_green.png";
  Pixels::Filled(kSide, kSide, {0, 255, 0, 255}).SavePng(file);
  const auto bytes = std::make_shared<const std::string>(ReadFile(file).value());
  std::filesystem::remove(file);
  const auto decoded = Bitmap::FromEncoded(*bytes, bytes, kSide, kSide);
  const auto written = Bitmap::FromPixels(Pixels::Filled(kSide, kSide, {255, 0, 0, 255}));
  const auto target = Bitmap::Target(kSide, kSide);
  const auto other = Bitmap::FromPixels(Pixels::Filled(kSide, kSide, {0, 0, 255, 255}));

  // Each bitmap given fills a quarter of the window, from the left.
  const auto frame = [&](std::initializer_list<Bitmap*> bitmaps) {
    DrawList list;
    list.Begin(size, device.IsPremultiplied());
    float left = 0;
    for (Bitmap* bitmap : bitmaps) {
      const Quad quarter = Upright({left, 0}, {left + size.x / 4, size.y}, {0, 0}, {1, 1});
      list.Add(bitmap, Composite::Over, {&quarter, 1});
      left += size.x / 4;
    }
    device.Run(list, nullptr, Color::Black());
    return device.ReadPixels();
  };
  const auto shown = [&](const Pixels& picture, int quarter) {
    const Rgba pixel = picture.At(picture.width * (2 * quarter + 1) / 8, picture.height / 2);
    return Rgba{pixel.r, pixel.g, pixel.b, 255};
  };

  DrawList nothing;
  nothing.Begin(Vec2(kSide), device.IsPremultiplied());
  device.Run(nothing, target.get(), Color{1, 1, 0, 1});
  frame({decoded.get(), written.get(), target.get()});
  device.textureBudget = kTextureBytes;
  for (int i = 0; i < 70; ++i) frame({other.get()});
  EXPECT_EQ(device.TextureBytes(), 2 * kTextureBytes);

  written->Write(0, 0, Pixels::Filled(kSide, kSide, {0, 255, 255, 255}));
  const Pixels again = frame({decoded.get(), written.get(), target.get(), other.get()});
  EXPECT_EQ(shown(again, 0), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(shown(again, 1), (Rgba{0, 255, 255, 255}));
  EXPECT_EQ(shown(again, 2), (Rgba{255, 255, 0, 255}));
  EXPECT_EQ(shown(again, 3), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(device.TextureBytes(), 4 * kTextureBytes);
}

// A blank bitmap reaches the device in the parts written, as they are written, and with all of them again
// when its texture has been let go.
TEST_F(GraphicsDeviceTest, ABlankBitmapShowsWhatIsWrittenAndKeepsItPastTheBudget) {
  Window window({.offscreen = true, .software = true});
  GraphicsDevice& device = window.Device();
  const Vec2 size = device.Size();
  constexpr int kSide = 64;
  const auto blank = Bitmap::Blank(kSide, kSide);
  const auto other = Bitmap::FromPixels(Pixels::Filled(kSide, kSide, {0, 0, 255, 255}));
  const std::vector<std::uint8_t> solid(16 * 16, 255);
  blank->WriteOpacity(0, 0, kSide, kSide);
  blank->WriteOpacity(0, 0, 16, 16, solid);

  const auto frame = [&](Bitmap* bitmap) {
    DrawList list;
    list.Begin(size, device.IsPremultiplied());
    const Quad whole = Upright({0, 0}, size, {0, 0}, {1, 1});
    list.Add(bitmap, Composite::Over, {&whole, 1});
    device.Run(list, nullptr, Color::Black());
    return device.ReadPixels();
  };
  // Whether the texel shows white, for the cells at the corners and in between.
  const auto whiteAt = [&](const Pixels& picture, int x, int y) {
    const Rgba pixel = picture.At(static_cast<int>((x + 0.5f) * size.x / kSide),
                                  static_cast<int>((y + 0.5f) * size.y / kSide));
    return pixel.r > 200 && pixel.g > 200 && pixel.b > 200;
  };
  const auto shown = [&](const Pixels& picture) {
    return std::vector{whiteAt(picture, 8, 8), whiteAt(picture, 32, 32), whiteAt(picture, 48, 48)};
  };

  EXPECT_EQ(shown(frame(blank.get())), (std::vector{true, false, false}));
  blank->WriteOpacity(40, 40, 16, 16, solid);
  EXPECT_EQ(shown(frame(blank.get())), (std::vector{true, false, true}));

  device.textureBudget = kSide * kSide * 4;
  for (int i = 0; i < 70; ++i) frame(other.get());
  EXPECT_EQ(device.TextureBytes(), kSide * kSide * 4);
  EXPECT_EQ(shown(frame(blank.get())), (std::vector{true, false, true}));
}

}  // namespace
}  // namespace Engine
