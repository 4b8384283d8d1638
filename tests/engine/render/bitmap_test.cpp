#include "engine/device/files.h"
#include "render_fixture.h"
#include "support/temp_folder.h"

namespace Engine {
namespace {

std::shared_ptr<const std::string> Encoded(const Pixels& pixels) {
  const Testing::TempFolder folder;
  pixels.SavePng(folder / "picture.png");
  return std::make_shared<const std::string>(ReadFile(folder / "picture.png").value());
}

TEST(BitmapTest, HalvingWeighsColoursByOpacityAndKeepsAnOddEdge) {
  Pixels picture = Pixels::Filled(3, 2, {0, 255, 0, 0});
  picture.At(0, 0) = {255, 0, 0, 255};
  picture.At(2, 1) = {0, 0, 255, 255};

  const Pixels halved = Pixels::DecodeHalved(*Encoded(picture));
  ASSERT_EQ(halved.width, 2);
  ASSERT_EQ(halved.height, 1);
  EXPECT_EQ(halved.At(0, 0), (Rgba{255, 0, 0, 64}));
  EXPECT_EQ(halved.At(1, 0), (Rgba{0, 0, 255, 128}));
  EXPECT_EQ(Pixels::Decode(*Encoded(picture)), picture);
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
  const Core::Own<Texture> sameDensity = TwoPicturePage();
  sameDensity->density = 1;

  for (const float screenScale : {1.f, 2.f}) {
    SCOPED_TRACE(screenScale);
    SetScreenSize(Vec2(kDesignWidth, kDesignHeight) * screenScale);
    const Pixels picture = renderer.Screenshot();
    EXPECT_EQ(ColorAt(picture, {-100, 0}), "f00");
    EXPECT_EQ(ColorAt(picture, {-80, 0}), "f00");
    EXPECT_EQ(ColorAt(picture, {80, 0}), "0f0");
    EXPECT_EQ(page->GetBitmap()->Width(), screenScale == 1 ? 32 : 64);
    EXPECT_EQ(sameDensity->GetBitmap()->Width(), 64);
  }
}

}  // namespace
}  // namespace Engine
