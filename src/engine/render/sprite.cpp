/*
 * Reads the pixels of texture pages when they are first drawn, shares them between equal pages and
 * makes sprites from bitmaps. A draw asks the sprite, which asks its texture, which goes to its
 * file only when it holds no bitmap in the size now wanted. The runtime's table has weak
 * references, so a bitmap lives as long as something else owns it.
 */
#include "engine/render/sprite.h"

#include <glm/common.hpp>
#include <map>

#include "core/runtime.h"
#include "engine/render/view.h"

namespace Engine {
namespace {

struct SharedBitmaps {
  // By digest, and whether halved.
  std::map<std::pair<std::string, bool>, std::weak_ptr<Bitmap>> byDigest;
};

}  // namespace

void Texture::Describe(Core::TypeTable<Texture>& type) {
  type.Field("file", &Texture::file)
      .Field("width", &Texture::width)
      .Field("height", &Texture::height)
      .Field("density", &Texture::density);
}

Texture::Texture(std::shared_ptr<Bitmap> bitmap)
    : width(bitmap->Width()), height(bitmap->Height()), bitmap(std::move(bitmap)) {}

Bitmap* Texture::GetBitmap() {
  // A texture made from a bitmap has no file to read, so it keeps the one it was given.
  if (!file || width <= 0 || height <= 0) return bitmap.get();
  const bool wanted = WantsHalved();
  if (bitmap && halved == wanted) return bitmap.get();

  // The bitmap that is let go here leaves the device with the last owner of it.
  halved = wanted;
  std::weak_ptr<Bitmap>& shared =
      Core::Runtime::Current().Local<SharedBitmaps>().byDigest[{file->Digest(), halved}];
  // Files without a digest all fall under one key, so the lookup is skipped for them; otherwise
  // one would get the picture of another.
  bitmap = file->Digest().empty() ? nullptr : shared.lock();
  if (!bitmap)
    shared = bitmap =
        Bitmap::FromEncoded(file->Bytes(), file->Owner(), width, height, halved, file->IsMapped());
  return bitmap.get();
}

void Texture::Unload() {
  // Without a file the bitmap could not be read again.
  if (!file) return;
  bitmap.reset();
  halved = false;
}

bool Texture::WantsHalved() const {
  // At density 2 a page comes halved up to a design scale of 1 (1 * 2 <= 2) and whole at 1.5 (3 >
  // 2).
  return density >= 2 && DesignScale(ScreenSize()) * 2 <= density;
}

void Sprite::Describe(Core::TypeTable<Sprite>& type) {
  type.Field("texture", &Sprite::texture)
      .Field("x", &Sprite::x)
      .Field("y", &Sprite::y)
      .Field("width", &Sprite::width)
      .Field("height", &Sprite::height)
      .Field("density", &Sprite::density)
      .Field("border", &Sprite::border)
      .Field("pivot", &Sprite::pivot)
      .Field("opaque", &Sprite::opaque);
}

Core::Own<Sprite> Sprite::FromBitmap(std::shared_ptr<Bitmap> bitmap, float density) {
  auto sprite = Core::Make<Sprite>();
  sprite->width = bitmap->Width();
  sprite->height = bitmap->Height();
  sprite->density = density;
  sprite->texture = Core::Make<Texture>(std::move(bitmap));
  return sprite;
}

Core::Own<Sprite> Sprite::Decode(const std::string& bytes) {
  return FromBitmap(Bitmap::FromPixels(Pixels::Decode(bytes)));
}

Core::Own<Sprite> Sprite::Target(int width, int height) {
  return FromBitmap(Bitmap::Target(width, height));
}

Rect Sprite::Uv() const {
  if (!texture) return {};
  const Vec2 page(texture->width, texture->height);
  // On a page 256 wide, x = 64 and width = 64 give 0.25 to 0.5.
  return Rect::FromCorners(glm::clamp(Vec2(x, y) / page, 0.f, 1.f),
                           glm::clamp(Vec2(x + width, y + height) / page, 0.f, 1.f));
}

void FrameSequence::Describe(Core::TypeTable<FrameSequence>& type) {
  type.Field("frames", &FrameSequence::frames).Field("framesPerSecond", &FrameSequence::framesPerSecond);
}

}  // namespace Engine
