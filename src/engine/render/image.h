#pragma once

#include <string>

#include "engine/render/atlas.h"
#include "engine/render/graphic.h"
#include "engine/render/sprite.h"

namespace Engine {

/// The direction in which an image grows with its fill amount. The round ones start at the top.
CORE_ENUM(Fill, None, Right, Left, Up, Down, Clockwise, Anticlockwise);

/// Shows a sprite: stretched over the node's rectangle, keeping the sprite's border, or at its own size on a
/// node without a rectangle. With no sprite it is a plain rectangle. An image with an atlas shows the picture
/// of its `spriteName` in the atlas that stands in for that one, and nothing when there is none.
class Image : public Graphic {
 public:
  static void Describe(Core::TypeTable<Image>& type);

  Rect LocalBounds() const override;
  Vec2 PreferredSize() const override;
  void Paint(Painter& painter) const override;

  /// Gives the node's rectangle the sprite's size.
  void SetNativeSize();

  /// The picture that is drawn: the atlas's, or else `sprite`.
  const Sprite* Shown() const;

  Core::Own<Sprite> sprite;
  Core::Own<SpriteAtlas> atlas;
  std::string spriteName;
  Fill fill = Fill::None;
  float fillAmount = 1;
  /// Keeps the sprite's proportions and fits it inside the rectangle.
  bool preserveAspect = false;
  /// Keeps the sprite's proportions and crops it to fill the rectangle, as a background wants.
  bool cover = false;
  bool grayscale = false;
  /// Splits a picture without a border into this many rows and columns, so that those of its parts that are
  /// wholly clear are left out: for a large picture that turns, such as rays.
  int tiles = 1;

 private:
  Rect PictureArea(const Rect& bounds) const;
};

}  // namespace Engine
