/*
 * Draws a sprite, or a plain rectangle without one, as quads handed to the painter. Paint settles
 * the picture, its bitmap and the filled area, then draws a sector, nine slices, tiles or a single
 * patch. Slices and tiles cut the picture into patches that go through PaintPatch, which trims
 * them to the filled area, so a partial fill crops the picture and does not squeeze it. Areas
 * count y upward, texture coordinates downward.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/painter.h"
#include "engine/scene/node.h"

namespace Engine {
namespace {

// A part of a picture and the area it is stretched over.
struct ImagePatch {
  Rect area;
  Rect uv;

  // The y fraction is turned over: the area's top left corner gives a fraction of (0, 1) and so
  // uv.Min(). The area must not be empty, as its size is the divisor.
  Vec2 UvAt(Vec2 point) const {
    const Vec2 fraction = (point - area.Min()) / area.Size();
    return uv.Min() + Vec2(fraction.x, 1 - fraction.y) * uv.Size();
  }
};

void PaintPatch(Painter& painter, const ImagePatch& patch, const Rect& shown, const Color& tint) {
  if (patch.area.IsEmpty()) return;
  if (patch.area == shown) return painter.AddRect(patch.area, patch.uv, tint);
  const Rect part = patch.area.Intersection(shown);
  if (part.IsEmpty()) return;
  const Rect uv = Rect::FromCorners(patch.UvAt({part.x, part.Max().y}), patch.UvAt({part.Max().x, part.y}));
  painter.AddRect(part, uv, tint);
}

constexpr int kMostTiles = 32;

void PaintTiled(Painter& painter, const ImagePatch& whole, int tiles, const Rect& shown, const Color& tint) {
  const auto& [area, uv] = whole;
  // Each edge is worked out from its step, not by adding up cell sizes, so neighbouring cells
  // share exactly the same edge.
  const auto at = [tiles](float from, float size, int step) {
    return from + size * static_cast<float>(step) / tiles;
  };
  for (int row = 0; row < tiles; ++row) {
    for (int column = 0; column < tiles; ++column) {
      // Rows run down the picture, and up the area.
      const ImagePatch cell{
          Rect::FromCorners({at(area.x, area.width, column), at(area.y, area.height, tiles - row - 1)},
                            {at(area.x, area.width, column + 1), at(area.y, area.height, tiles - row)}),
          Rect::FromCorners({at(uv.x, uv.width, column), at(uv.y, uv.height, row)},
                            {at(uv.x, uv.width, column + 1), at(uv.y, uv.height, row + 1)})};
      PaintPatch(painter, cell, shown, tint);
    }
  }
}

// The software renderer draws plain colour where a quad spans less than one texture pixel.
Vec4 BorderLeavingMiddle(const Sprite& sprite) {
  const float middle = 1.25f / sprite.density;
  const Vec2 room(std::max(sprite.Size().x - middle, 0.f), std::max(sprite.Size().y - middle, 0.f));
  Vec4 border = sprite.border;
  for (int axis = 0; axis < 2; ++axis) {
    const float both = border[axis] + border[axis + 2];
    if (both <= room[axis]) continue;
    // With a density of 1, a width of 20 and borders of 10 and 10, the room is 18.75, so each
    // border becomes 9.375 and 1.25 is left between them.
    border[axis] *= room[axis] / both;
    border[axis + 2] *= room[axis] / both;
  }
  return border;
}

void PaintSliced(Painter& painter, const ImagePatch& whole, const Sprite& sprite, const Rect& shown,
                 const Color& tint) {
  const auto& [area, uv] = whole;
  const Vec4 border = BorderLeavingMiddle(sprite);
  // Where the borders do not fit they all shrink alike, so that round corners stay round.
  const float scale = std::min({1.f, area.width / std::max(border[0] + border[2], 0.001f),
                                area.height / std::max(border[1] + border[3], 0.001f)});
  const Vec2 uvPerUnit = uv.Size() / sprite.Size();
  // Only positions use the scale; the texture cuts keep the whole border, so a narrow area
  // squeezes it. Borders of 20 and 20 in a width of 30 give a scale of 0.75 and 15 on each side.
  const float xs[] = {area.x, area.x + border[0] * scale, area.Max().x - border[2] * scale, area.Max().x};
  const float ys[] = {area.Max().y, area.Max().y - border[1] * scale, area.y + border[3] * scale, area.y};
  const float us[] = {uv.x, uv.x + border[0] * uvPerUnit.x, uv.Max().x - border[2] * uvPerUnit.x, uv.Max().x};
  const float vs[] = {uv.y, uv.y + border[1] * uvPerUnit.y, uv.Max().y - border[3] * uvPerUnit.y, uv.Max().y};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const ImagePatch cell{Rect::FromCorners({xs[column], ys[row + 1]}, {xs[column + 1], ys[row]}),
                            Rect::FromCorners({us[column], vs[row]}, {us[column + 1], vs[row + 1]})};
      PaintPatch(painter, cell, shown, tint);
    }
  }
}

// Drawn in eighths of a turn, because the rectangle's edge is straight within each.
void PaintSector(Painter& painter, const ImagePatch& patch, float turns, float direction, const Color& tint) {
  const auto cornerAt = [&](Vec2 point) { return Corner{Vec3(point, 0), patch.UvAt(point), tint}; };
  const auto edgeAt = [&](float eighths) {
    const Vec2 ray(direction * std::sin(eighths * kPi / 4), std::cos(eighths * kPi / 4));
    // Dividing by the larger part pushes the ray out to a square from -1 to 1: one eighth of a
    // turn, (0.71, 0.71), lands on the corner (1, 1).
    const Vec2 onSquare = ray / std::max(std::abs(ray.x), std::abs(ray.y));
    return cornerAt(patch.area.Center() + onSquare * patch.area.Size() / 2.f);
  };
  const float end = turns * 8;
  for (int eighth = 0; eighth < end; ++eighth) {
    // An amount of 0.3 gives an end of 2.4: two whole eighths and a third cut short at 2.4. The
    // last corner is given twice to make a triangle of the quad.
    const Corner last = edgeAt(std::min(eighth + 1.f, end));
    painter.AddQuad({cornerAt(patch.area.Center()), edgeAt(static_cast<float>(eighth)), last, last});
  }
}

// Left and Down move the origin first, while the size is still whole: a width of 100 at x 0,
// filled 0.25 to the left, becomes 25 wide at x 75. Round fills come back unchanged.
Rect FilledPart(Rect area, Fill fill, float amount) {
  if (fill == Fill::Left) area.x += area.width * (1 - amount);
  if (fill == Fill::Down) area.y += area.height * (1 - amount);
  if (fill == Fill::Left || fill == Fill::Right) area.width *= amount;
  if (fill == Fill::Up || fill == Fill::Down) area.height *= amount;
  return area;
}

}  // namespace

void Image::Describe(Core::TypeTable<Image>& type) {
  type.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("atlas", &Image::atlas)
      .Field("spriteName", &Image::spriteName)
      .Field("fill", &Image::fill)
      .Field("fillAmount", &Image::fillAmount)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("cover", &Image::cover)
      .Field("grayscale", &Image::grayscale)
      .Field("tiles", &Image::tiles);
}

const Sprite* Image::Shown() const {
  return atlas ? atlas->Find(spriteName) : sprite.Get();
}

Vec2 Image::PreferredSize() const {
  const Sprite* shown = Shown();
  return shown ? shown->Size() : Vec2();
}

Rect Image::LocalBounds() const {
  const Sprite* shown = Shown();
  if (!shown || GetNode().HasRect()) return Graphic::LocalBounds();
  const Vec2 size = shown->Size();
  return Rect::FromCorners(-shown->pivot * size, (1.f - shown->pivot) * size);
}

void Image::SetNativeSize() {
  if (const Sprite* shown = Shown()) GetNode().SetSize(shown->Size());
}

Rect Image::PictureArea(const Rect& bounds) const {
  const Sprite* shown = Shown();
  if (!shown || !(preserveAspect || cover)) return bounds;
  const Vec2 ratio = bounds.Size() / shown->Size();
  // Cover wins when both flags are set. A square sprite of 100 in bounds of 200 by 100 is drawn
  // 200 by 200 to cover and 100 by 100 to fit.
  const float scale = cover ? std::max(ratio.x, ratio.y) : std::min(ratio.x, ratio.y);
  return Rect::Around(bounds.Center(), shown->Size() * scale);
}

void Image::Paint(Painter& painter) const {
  const Sprite* shown = Shown();
  // An atlas without the picture leaves the image empty rather than a plain rectangle.
  if (atlas && shown == nullptr) return;
  const Rect bounds = LocalBounds();
  Bitmap* bitmap = shown ? shown->GetBitmap() : nullptr;
  // A null bitmap means plain colour to the painter, so a sprite without its bitmap has to stop
  // here.
  if (bounds.IsEmpty() || (shown && bitmap == nullptr)) return;
  painter.Use(bitmap && grayscale ? &bitmap->Gray() : bitmap, !shown || shown->opaque);

  const ImagePatch whole{PictureArea(bounds), shown ? shown->Uv() : Rect()};
  // The alpha is 1 to keep the promise of solid colours made to Use; the painter multiplies in its
  // own opacity.
  const Color shade = (color * tint).WithAlpha(1);
  const float amount = Clamp01(fillAmount);
  // A covering picture can reach past the bounds, so the fill is measured on the bounds, which
  // also crop it.
  const Rect area = FilledPart(cover ? bounds : whole.area, fill, amount);
  if ((fill == Fill::Clockwise || fill == Fill::Anticlockwise) && amount < 1) {
    PaintSector(painter, whole, amount, fill == Fill::Clockwise ? 1 : -1, shade);
  } else if (shown && shown->border != Vec4()) {
    PaintSliced(painter, whole, *shown, area, shade);
  } else if (tiles > 1) {
    PaintTiled(painter, whole, std::min(tiles, kMostTiles), area, shade);
  } else {
    PaintPatch(painter, whole, area, shade);
  }
}

}  // namespace Engine
