/*
 * Checks how PNG pictures become pixels, at full size and halved, and when a texture page uses
 * which. Small pictures are encoded, either by Pixels itself or directly through libpng for kinds
 * that vary in colour, opacity and colour map, and then decoded again. The expected values of the
 * halved ones follow from averaging blocks of two by two pixels, with colours weighed by opacity.
 * The last test draws a page at two screen scales and looks at the width of its bitmap.
 */
#include <png.h>

#include "engine/device/files.h"
#include "render_fixture.h"
#include "support/temp_folder.h"

namespace Engine {
namespace {

// Goes through a file because the picture is saved by path; the bytes are read into memory before
// the folder goes away with the end of the function.
std::shared_ptr<const std::string> Encoded(const Pixels& pixels) {
  const Testing::TempFolder folder;
  pixels.SavePng(folder / "picture.png");
  return std::make_shared<const std::string>(ReadFile(folder / "picture.png").value());
}

// On the left one opaque red pixel meets three clear green ones: 255 / 4 gives an opacity of 64,
// and the clear green adds nothing to the red. On the right the last column counts twice, so blue
// is two of four: 510 / 4 gives 128.
TEST(BitmapTest, HalvingWeighsColoursByOpacityAndKeepsAnOddEdge) {
  Pixels picture = Pixels::Filled(3, 2, {0, 255, 0, 0});
  picture.At(0, 0) = {255, 0, 0, 255};
  picture.At(2, 1) = {0, 0, 255, 255};

  const Pixels halved = Pixels::DecodeHalved(*Encoded(picture));
  ASSERT_EQ(halved.width, 2);
  ASSERT_EQ(halved.height, 1);
  EXPECT_EQ(halved.At(0, 0), (Rgba{255, 0, 0, 64}));
  EXPECT_EQ(halved.At(1, 0), (Rgba{0, 0, 255, 128}));
  // Decoding at full size keeps even the colour of pixels that are wholly clear.
  EXPECT_EQ(Pixels::Decode(*Encoded(picture)), picture);
}

// A 3x3 picture of greys, some see-through, in a PNG of the given kind: `format` is one of the PNG library's,
// or a colour map of the picture's own pixels where `mapped`.
std::string GreyPng(png_uint_32 format, bool mapped) {
  constexpr std::uint8_t kGrey[9] = {0, 40, 80, 120, 160, 200, 240, 255, 10};
  constexpr std::uint8_t kOpacity[9] = {255, 0, 128, 255, 255, 64, 255, 1, 255};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = image.height = 3;
  image.format = mapped ? PNG_FORMAT_RGBA_COLORMAP : format;
  std::vector<std::uint8_t> buffer;
  std::vector<std::uint8_t> colours;
  for (int i = 0; i < 9; ++i) {
    const std::uint8_t pixel[4] = {kGrey[i], kGrey[i], kGrey[i], kOpacity[i]};
    if (mapped) {
      colours.insert(colours.end(), pixel, pixel + 4);
      // Each pixel has an entry of its own in the colour map, so the picture is just the indices 0
      // to 8.
      buffer.push_back(static_cast<std::uint8_t>(i));
    } else if ((format & PNG_FORMAT_FLAG_COLOR) != 0) {
      buffer.insert(buffer.end(), pixel, pixel + ((format & PNG_FORMAT_FLAG_ALPHA) != 0 ? 4 : 3));
    } else {
      buffer.push_back(kGrey[i]);
      if ((format & PNG_FORMAT_FLAG_ALPHA) != 0) buffer.push_back(kOpacity[i]);
    }
  }
  image.colormap_entries = 9;
  std::size_t size = 0;
  const void* map = mapped ? colours.data() : nullptr;
  // Called without memory to write to, libpng only works out the size; the second call fills the
  // buffer and sets the size to what it wrote.
  EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, buffer.data(), 0, map));
  std::string bytes(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, buffer.data(), 0, map));
  bytes.resize(size);
  return bytes;
}

TEST(BitmapTest, EveryKindOfPngDecodesToOpacityAndColourAndHalvesAtItsOddEdges) {
  struct Kind {
    const char* name;
    png_uint_32 format;
    bool mapped;
  };
  for (const Kind& kind :
       {Kind{"grey", PNG_FORMAT_GRAY, false}, Kind{"grey and opacity", PNG_FORMAT_GA, false},
        Kind{"colour", PNG_FORMAT_RGB, false}, Kind{"colour and opacity", PNG_FORMAT_RGBA, false},
        Kind{"colour map", 0, true}}) {
    SCOPED_TRACE(kind.name);
    const bool seeThrough = kind.mapped || (kind.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    const std::string bytes = GreyPng(kind.format, kind.mapped);
    const Pixels decoded = Pixels::Decode(bytes);
    ASSERT_EQ(decoded.width, 3);
    ASSERT_EQ(decoded.height, 3);
    EXPECT_EQ(decoded.At(1, 0), (Rgba{40, 40, 40, static_cast<std::uint8_t>(seeThrough ? 0 : 255)}));
    EXPECT_EQ(decoded.At(2, 1), (Rgba{200, 200, 200, static_cast<std::uint8_t>(seeThrough ? 64 : 255)}));

    // The last column and row, with none beside them, are each counted twice.
    const Pixels halved = Pixels::DecodeHalved(bytes);
    ASSERT_EQ(halved.width, 2);
    ASSERT_EQ(halved.height, 2);
    // The corner pixel has no neighbours and counts four times, so it comes through unchanged.
    EXPECT_EQ(halved.At(1, 1), decoded.At(2, 2));
    // Averages 240 and 255, each counted twice. Opaque, that is 247.5, rounded to 248; with
    // opacities 255 and 1 the colour stays at 240 and the opacity is 512 / 4 = 128.
    EXPECT_EQ(halved.At(0, 1), seeThrough ? (Rgba{240, 240, 240, 128}) : (Rgba{248, 248, 248, 255}));
    // Here 80 and 200 meet, giving 140 when opaque. With opacities 128 and 64 the colour is (80 *
    // 128 + 200 * 64) / 192 = 120, and the opacity is 384 / 4 = 96.
    EXPECT_EQ(halved.At(1, 0), seeThrough ? (Rgba{120, 120, 120, 96}) : (Rgba{140, 140, 140, 255}));
  }
}

TEST(BitmapTest, ADamagedPngIsRefused) {
  const std::string whole = *Encoded(Pixels::Filled(40, 40, {9, 9, 9, 255}));
  for (const bool halved : {false, true}) {
    const std::string cut = whole.substr(0, whole.size() / 2);
    EXPECT_THROW(halved ? Pixels::DecodeHalved(cut) : Pixels::Decode(cut), std::runtime_error);
  }
}

// A page of two pictures at double density: red on the left and green on the right.
Core::Own<Texture> TwoPicturePage() {
  Pixels pixels = Pixels::Filled(64, 32, {255, 0, 0, 255});
  for (int y = 0; y < 32; ++y) {
    for (int x = 32; x < 64; ++x) pixels.At(x, y) = {0, 255, 0, 255};
  }
  auto page = Core::Make<Texture>();
  page->file = Core::Make<FileAsset>(*Encoded(pixels), "two pictures");
  page->width = 64;
  page->height = 32;
  page->density = 2;
  return page;
}

TEST_F(RenderTest, APageOfDoubleDensityIsHalvedOnlyWhileTheScreenNeedsNoMore) {
  const Core::Own<Texture> page = TwoPicturePage();
  for (const int x : {0, 32}) {
    auto sprite = Core::Make<Sprite>();
    sprite->texture = page;
    sprite->x = x;
    sprite->width = sprite->height = 32;
    sprite->density = 2;
    AddImage(root, {x == 0 ? -100.f : 100.f, 0}, {64, 64}, Color::White()).sprite = sprite;
  }
  // The same picture at density 1 has no detail to spare, so it must keep its 64 pixels at both
  // scales.
  const Core::Own<Texture> sameDensity = TwoPicturePage();
  sameDensity->density = 1;

  // Going from 1 to 2 makes the page, halved to 32 pixels at first, return to its full 64.
  for (const float screenScale : {1.f, 2.f}) {
    SCOPED_TRACE(screenScale);
    SetScreenSize(Vec2(kDesignWidth, kDesignHeight) * screenScale);
    const Pixels picture = renderer.Screenshot();
    EXPECT_EQ(ColorAt(picture, {-100, 0}), "f00");
    // This point and the one at 80 lie towards the seam between the two pictures on the page,
    // where a sprite rectangle not matched to the halved bitmap would let the neighbour's colour
    // in.
    EXPECT_EQ(ColorAt(picture, {-80, 0}), "f00");
    EXPECT_EQ(ColorAt(picture, {80, 0}), "0f0");
    EXPECT_EQ(page->GetBitmap()->Width(), screenScale == 1 ? 32 : 64);
    EXPECT_EQ(sameDensity->GetBitmap()->Width(), 64);
  }
}

}  // namespace
}  // namespace Engine
