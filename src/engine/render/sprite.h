#pragma once

#include <memory>
#include <vector>

#include "engine/content/asset.h"
#include "engine/math.h"
#include "engine/render/bitmap.h"

namespace Engine {

/// A page of pictures. Equal pages of different bundles share one bitmap.
class Texture final : public Asset {
 public:
  static void Describe(Core::TypeTable<Texture>& type);

  Texture() = default;
  explicit Texture(std::shared_ptr<Bitmap> bitmap);

  /// None for a texture without a file. A page of double density comes at half its size while the screen
  /// shows no more than one pixel for each pixel of the design; the first draw on a larger screen brings
  /// the whole.
  Bitmap* GetBitmap();
  /// Lets go of the bitmap of a page that has a file, which is read again at the next draw.
  void Unload();

  Core::Own<FileAsset> file;
  int width = 0;
  int height = 0;
  /// Pixels of the page per pixel of the design.
  float density = 1;

 private:
  bool WantsHalved() const;

  std::shared_ptr<Bitmap> bitmap;
  bool halved = false;
};

/// A picture: a part of a texture with its size in the design.
class Sprite final : public Asset {
 public:
  static void Describe(Core::TypeTable<Sprite>& type);

  static Core::Own<Sprite> FromBitmap(std::shared_ptr<Bitmap> bitmap, float density = 1);
  /// From the bytes of a PNG or JPEG file, such as a download. Throws when they are no picture.
  static Core::Own<Sprite> Decode(const std::string& bytes);
  /// A picture for a camera to draw into.
  static Core::Own<Sprite> Target(int width, int height);

  /// In design pixels.
  Vec2 Size() const { return Vec2(width, height) / density; }
  Bitmap* GetBitmap() const { return texture ? texture->GetBitmap() : nullptr; }
  /// Its part of the texture, from 0 to 1 and from the top left.
  Rect Uv() const;

  Core::Own<Texture> texture;
  /// In texture pixels from the top left.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  /// Texture pixels per design pixel.
  float density = 1;
  /// The left, top, right and bottom edges that keep their size when the picture is stretched.
  Vec4 border;
  /// The point that lies on a node without a rectangle, from the bottom left.
  Vec2 pivot{0.5f, 0.5f};
  /// No pixel is see-through.
  bool opaque = false;
};

/// The frames of a video.
class FrameSequence final : public Asset {
 public:
  static void Describe(Core::TypeTable<FrameSequence>& type);

  float Length() const {
    return framesPerSecond > 0 ? static_cast<float>(frames.size()) / framesPerSecond : 0;
  }

  std::vector<Core::Own<Sprite>> frames;
  float framesPerSecond = 30;
};

}  // namespace Engine
