/*
 * Turns quads into batches in painting order, with as few draw calls as the overlaps allow.
 * `Begin` resets the list; `Add` then clips quads to the current clip, leaves out what cannot
 * show, and puts the rest into a recent batch or a new one, noting each addition in `shapes`.
 * Layers are bracketed by `OpenLayer` and `CloseLayer`, with `BeginLayerShape` between them where
 * a shape cuts the layer. `used` counts the live batches, and those before `sealed` may no longer
 * be joined, which keeps drawing from crossing a layer's edges.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <optional>

namespace Engine {
namespace {

// Both bound the time spent looking for an earlier batch to join.
constexpr std::size_t kBatchLookBack = 12;
// Past this many, the last area grows to take in the new ones. That can only report an overlap too
// many, which costs a batch but not the painting order.
constexpr std::size_t kAreasPerBatch = 96;

// A quad gains at most one corner for each side of the clip; a twisted one, two.
struct ClipPolygon {
  // Four corners plus two for each of four sides make 12, so 16 leaves room.
  std::array<Vertex, 16> corners;
  int count = 0;

  void Push(const Vertex& corner) {
    if (count < static_cast<int>(corners.size())) corners[count++] = corner;
  }
};

// Needs at least one quad, since the first corner starts both ends.
Rect QuadBounds(std::span<const Quad> quads) {
  Vec2 min = quads[0][0].position;
  Vec2 max = min;
  for (const Quad& quad : quads) {
    for (const Vertex& corner : quad) {
      min = glm::min(min, corner.position);
      max = glm::max(max, corner.position);
    }
  }
  return Rect::FromCorners(min, max);
}

bool Encloses(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Max().x <= outer.Max().x &&
         inner.Max().y <= outer.Max().y;
}

Vertex VertexBetween(const Vertex& from, const Vertex& to, float t) {
  const auto channel = [t](std::uint8_t a, std::uint8_t b) {
    // Adding a half rounds to the nearest value: from 200 to 100 at 0.25 gives 175.
    return static_cast<std::uint8_t>(a + (b - a) * t + 0.5f);
  };
  const Rgba color{channel(from.color.r, to.color.r), channel(from.color.g, to.color.g),
                   channel(from.color.b, to.color.b), channel(from.color.a, to.color.a)};
  return {LerpUnclamped(from.position, to.position, t), color,
          glm::clamp(LerpUnclamped(from.uv, to.uv, t), 0.f, 1.f)};
}

// Keeps the part where `side * (coordinate - limit)` is not negative.
ClipPolygon CutPolygon(const ClipPolygon& polygon, int axis, float limit, float side) {
  ClipPolygon kept;
  for (int i = 0; i < polygon.count; ++i) {
    const Vertex& from = polygon.corners[i];
    const Vertex& to = polygon.corners[(i + 1) % polygon.count];
    const float fromDistance = side * (from.position[axis] - limit);
    const float toDistance = side * (to.position[axis] - limit);
    if (fromDistance >= 0) kept.Push(from);
    // A corner right on the limit has distance 0, so it is kept once and makes no crossing. From
    // -10 to 30 with the limit at 0, t is -10 / (-10 - 30) = 0.25.
    if (fromDistance * toDistance < 0) {
      Vertex crossing = VertexBetween(from, to, fromDistance / (fromDistance - toDistance));
      // Set outright, as interpolation may round to just beside the limit.
      crossing.position[axis] = limit;
      kept.Push(crossing);
    }
  }
  return kept;
}

// Indices count from the batch's own first vertex. Four corners give the triangles 0 1 2 and 0 2
// 3; fewer than three give none.
void AppendFan(Batch& batch, std::span<const Vertex> corners) {
  const int first = static_cast<int>(batch.vertices.size());
  batch.vertices.insert(batch.vertices.end(), corners.begin(), corners.end());
  for (int i = 2; i < static_cast<int>(corners.size()); ++i) {
    batch.indices.push_back(first);
    batch.indices.push_back(first + i - 1);
    batch.indices.push_back(first + i);
  }
}

void AppendClipped(Batch& batch, const Quad& quad, const Rect& clip) {
  const Rect bounds = QuadBounds({&quad, 1});
  if (!clip.Overlaps(bounds)) return;
  if (Encloses(clip, bounds)) return AppendFan(batch, quad);

  ClipPolygon polygon;
  for (const Vertex& corner : quad) polygon.Push(corner);
  // Each cut works on what the last one left, and a polygon cut down to nothing passes through the
  // rest unharmed.
  for (int axis = 0; axis < 2; ++axis) {
    polygon = CutPolygon(polygon, axis, clip.Min()[axis], 1);
    polygon = CutPolygon(polygon, axis, clip.Max()[axis], -1);
  }
  AppendFan(batch, std::span(polygon.corners).first(polygon.count));
}

// The part of the picture that a quad shows, in its pixels; each point of the quad shows one inside.
Rect PictureArea(const Quad& quad, const Bitmap& bitmap) {
  Vec2 min = quad[0].uv;
  Vec2 max = min;
  for (const Vertex& corner : quad) {
    min = glm::min(min, corner.uv);
    max = glm::max(max, corner.uv);
  }
  const Vec2 size(bitmap.Width(), bitmap.Height());
  return Rect::FromCorners(min * size, max * size);
}

bool BatchOverlaps(const Batch& batch, const Rect& area) {
  // The bounds rule out most batches cheaply before the single areas are tried.
  return batch.bounds.Overlaps(area) &&
         std::ranges::any_of(batch.areas, [&](const Rect& drawn) { return drawn.Overlaps(area); });
}

void NoteArea(Batch& batch, const Rect& area) {
  // The first area replaces the bounds, so that the empty rectangle from `Append` is not joined
  // in.
  batch.bounds = batch.areas.empty() ? area : batch.bounds.Union(area);
  if (batch.areas.size() < kAreasPerBatch) {
    batch.areas.push_back(area);
  } else {
    batch.areas.back() = batch.areas.back().Union(area);
  }
}

// Of the vertices' bytes, eight at a time.
std::uint64_t KeyOf(std::uint64_t seed, std::span<const Vertex> vertices) {
  // With another size, the last bytes would be left out of the key.
  static_assert(sizeof(Vertex) % 4 == 0);
  std::uint64_t key = seed * 0x9e3779b97f4a7c15ull;
  const auto* words = reinterpret_cast<const std::uint32_t*>(vertices.data());
  const std::size_t count = vertices.size() * sizeof(Vertex) / 4;
  for (std::size_t i = 0; i < count; ++i) {
    key = (key ^ words[i]) * 0xff51afd7ed558ccdull;
    key ^= key >> 29;
  }
  return key;
}

}  // namespace

// Adds up the triangles from `firstIndex` on by half the cross product of two sides, so one shape
// can be measured within a shared batch. Where triangles overlap, the pixels count twice.
double PixelsOf(const Batch& batch, std::size_t firstIndex) {
  double area = 0;
  for (std::size_t i = firstIndex; i + 2 < batch.indices.size(); i += 3) {
    const Vec2 a = batch.vertices[batch.indices[i]].position;
    const Vec2 b = batch.vertices[batch.indices[i + 1]].position - a;
    const Vec2 c = batch.vertices[batch.indices[i + 2]].position - a;
    area += std::abs(b.x * c.y - b.y * c.x) / 2;
  }
  return area;
}

void DrawList::Begin(Vec2 targetSize, bool premultipliedAlpha) {
  size = targetSize;
  premultiplied = premultipliedAlpha;
  clip = Rect::FromCorners({}, size);
  // The batches themselves stay, and `Append` empties them as they are taken again, so their
  // vertex memory is reused.
  used = 0;
  sealed = 0;
  layers.clear();
  shapes.clear();
  droppedShapes = 0;
  coveredKeys.clear();
}

void DrawList::SetClip(const Rect& area) {
  clip = area.Intersection(Rect::FromCorners({}, size));
}

Rgba DrawList::Encode(const Color& color, Composite composite) const {
  const auto toByte = [](float value) { return static_cast<std::uint8_t>(Clamp01(value) * 255 + 0.5f); };
  const float weight = premultiplied ? Clamp01(color.a) : 1;
  // Laid over with alpha 0, premultiplied colour takes nothing from what is below and simply adds
  // to it. Red at half alpha becomes 128, 0, 0, 128, but 128, 0, 0, 0 when adding. `Add` relies on
  // this when it turns `Composite::Add` into `Composite::Over`, which lets both share a batch.
  const bool addsOnly = premultiplied && composite == Composite::Add;
  return {toByte(color.r * weight), toByte(color.g * weight), toByte(color.b * weight),
          toByte(addsOnly ? 0 : color.a)};
}

void DrawList::Add(Bitmap* bitmap, Composite composite, std::span<const Quad> quads) {
  if (quads.empty() || clip.IsEmpty()) return;
  const Rect bounds = QuadBounds(quads);
  // One corner that is infinite or not a number spoils the bounds, and the whole call is dropped.
  if (!std::isfinite(bounds.width + bounds.height) || !clip.Overlaps(bounds)) return;

  const bool whole = Encloses(clip, bounds);
  const Rect area = whole ? bounds : bounds.Intersection(clip);
  if (composite == Composite::Add && premultiplied) composite = Composite::Over;
  if (composite == Composite::Replace) {
    // Nothing drawn so far can show through a replacement of the whole target, so the batches
    // start over. The keys of lasting shapes are kept in `coveredKeys` first.
    if (quads.size() == 1 && CoversTarget(quads[0], area)) {
      for (const DrawnShape& shape : shapes) {
        if (shape.lasting) coveredKeys.push_back(shape.key);
      }
      used = sealed = 0;
      droppedShapes += shapes.size();
      shapes.clear();
    }
    // Skipping the blend pays for a draw call of its own only over a large area.
    if (area.width * area.height < size.x * size.y / 8) composite = Composite::Over;
  }

  const PixelSummary* summary = bitmap != nullptr ? bitmap->Summary() : nullptr;
  // Plain colour fills the same pixels as a solid white picture at a fraction of the cost, where the device
  // multiplies the two exactly.
  const auto isWhite = [&](const Quad& quad) { return summary->IsSolidWhite(PictureArea(quad, *bitmap)); };
  // All quads must be white, since they go into one batch with one picture. Without a picture they
  // can join plain coloured shapes.
  if (summary != nullptr && premultiplied && std::ranges::all_of(quads, isWhite)) {
    bitmap = nullptr;
    summary = nullptr;
  }
  // A clear part of a picture changes nothing where it is drawn over what is there, or taken away from it.
  const bool overOrAway = composite != Composite::Replace && composite != Composite::Keep;
  const auto isClear = [&](const Quad& quad) {
    return summary != nullptr && overOrAway && summary->IsClear(PictureArea(quad, *bitmap));
  };
  // Checked before `BatchFor`, so that a call that shows nothing opens no batch.
  if (std::ranges::all_of(quads, isClear)) return;

  Batch& batch = BatchFor(bitmap, composite, area);
  NoteArea(batch, area);
  // The batch may already hold earlier shapes; these marks tell where this one begins.
  const std::size_t firstVertex = batch.vertices.size();
  const std::size_t firstIndex = batch.indices.size();
  for (const Quad& quad : quads) {
    if (isClear(quad)) continue;
    if (whole) {
      AppendFan(batch, quad);
    } else {
      AppendClipped(batch, quad, clip);
    }
  }
  const bool lasting = layers.empty() && composite != Composite::Erase && composite != Composite::Keep;
  // The composite goes into the top four bits, to tell apart shapes with equal corners but another
  // blend.
  const auto seed = reinterpret_cast<std::uintptr_t>(bitmap) ^ static_cast<std::uint64_t>(composite) << 60;
  shapes.push_back({.key = KeyOf(seed, std::span(batch.vertices).subspan(firstVertex)),
                    .bitmap = bitmap,
                    .area = area,
                    .pixels = PixelsOf(batch, firstIndex),
                    .batch = static_cast<std::size_t>(&batch - batches.data()),
                    .firstIndex = static_cast<int>(firstIndex),
                    .indexCount = static_cast<int>(batch.indices.size() - firstIndex),
                    .lasting = lasting});
}

bool DrawList::CoversTarget(const Quad& quad, const Rect& area) const {
  // A turned quad can have bounds that cover the target while its corners are bare, so only
  // upright ones count. The sizes may fall short by under half a pixel: 1919.6 passes for 1920.
  const bool upright = quad[0].position.y == quad[1].position.y && quad[1].position.x == quad[2].position.x &&
                       quad[2].position.y == quad[3].position.y && quad[3].position.x == quad[0].position.x;
  return upright && layers.empty() && area.width > size.x - 0.5f && area.height > size.y - 0.5f;
}

Batch& DrawList::BatchFor(Bitmap* bitmap, Composite composite, const Rect& area) {
  // With 20 batches and 5 sealed, the search runs from 19 down to 8. The inner `min` keeps the
  // unsigned difference from wrapping when there are fewer than 12.
  const std::size_t oldest = std::max(sealed, used - std::min(used, kBatchLookBack));
  for (std::size_t i = used; i > oldest; --i) {
    Batch& batch = batches[i - 1];
    // A match is taken even if it overlaps, because within a batch later triangles are drawn
    // later. Going further back past a batch that overlaps would put the new quads under it.
    if (batch.bitmap == bitmap && batch.composite == composite) return batch;
    if (BatchOverlaps(batch, area)) break;
  }
  return Append(Batch::Kind::Draw, bitmap, composite);
}

// The reference holds only until the next call, which may grow `batches` and move them.
Batch& DrawList::Append(Batch::Kind kind, Bitmap* bitmap, Composite composite) {
  if (used == batches.size()) batches.emplace_back();
  Batch& batch = batches[used++];
  batch.kind = kind;
  batch.bitmap = bitmap;
  batch.composite = composite;
  batch.vertices.clear();
  batch.indices.clear();
  batch.areas.clear();
  batch.bounds = {};
  // Seals off the layer marker, so that later quads join neither it nor what came before.
  if (kind != Batch::Kind::Draw) sealed = used;
  return batch;
}

void DrawList::OpenLayer() {
  layers.push_back({.area = clip, .opening = used});
  // The clip is only a first bound; `CloseLayer` narrows it to what needs clearing.
  Append(Batch::Kind::OpenLayer, nullptr, Composite::Replace).bounds = clip;
}

void DrawList::BeginLayerShape() {
  // Needs an open layer. Without the seal, the shape's first quads could join a batch of the
  // content, and `CloseLayer` could not tell them apart.
  sealed = used;
  layers.back().shapeStart = used;
  layers.back().shaped = true;
}

void DrawList::CloseLayer() {
  const Layer layer = layers.back();
  layers.pop_back();
  // Only what was drawn into the layer shows of it: where it stays clear, laying it over changes nothing.
  const std::size_t contentEnd = layer.shaped ? layer.shapeStart : used;
  std::optional<Rect> drawn;
  for (std::size_t i = layer.opening + 1; i < contentEnd; ++i) {
    const Batch& batch = batches[i];
    // An inner layer counts by its closing batch, as its opening one bounds what is cleared, not
    // what shows. Erasing adds nothing to see.
    if (batch.kind == Batch::Kind::OpenLayer || batch.indices.empty() ||
        batch.composite == Composite::Erase || batch.composite == Composite::Keep)
      continue;
    drawn = drawn ? drawn->Union(batch.bounds) : batch.bounds;
  }
  if (!drawn) {
    used = sealed = layer.opening;  // nothing shows
    // These batch indices are about to be reused, so shapes that still pointed to them would name
    // the wrong batches.
    std::erase_if(shapes, [&](const DrawnShape& shape) { return shape.batch >= layer.opening; });
    return;
  }
  // Widened to whole pixels: 10.2 to 20.7 becomes 10 to 21.
  const Rect shown =
      Rect::FromCorners(glm::floor(drawn->Min()), glm::ceil(drawn->Max())).Intersection(layer.area);
  Rect cleared = shown;
  // Taken before `Append` raises `used`, or the loop below would copy the cover into itself.
  const std::size_t shapeEnd = used;
  Batch& cover = Append(Batch::Kind::CloseLayer, nullptr, Composite::Over);
  if (layer.shaped) {
    std::optional<Rect> shape;
    for (std::size_t i = layer.shapeStart; i < shapeEnd; ++i) {
      const int first = static_cast<int>(cover.vertices.size());
      cover.vertices.insert(cover.vertices.end(), batches[i].vertices.begin(), batches[i].vertices.end());
      // Shifted by the vertices already copied, since each batch counts its own from 0.
      for (int index : batches[i].indices) cover.indices.push_back(first + index);
      if (!batches[i].indices.empty()) shape = shape ? shape->Union(batches[i].bounds) : batches[i].bounds;
    }
    // The shape lays the layer over all that it covers, which must be clear where nothing was drawn.
    if (shape) cleared = cleared.Union(*shape).Intersection(layer.area);
    cover.bounds = shape ? shape->Intersection(shown) : Rect();
  } else {
    const Vec2 min = shown.Min();
    const Vec2 max = shown.Max();
    Quad quad;
    quad[0].position = min;
    quad[1].position = {max.x, min.y};
    quad[2].position = max;
    quad[3].position = {min.x, max.y};
    AppendFan(cover, quad);
    cover.bounds = shown;
  }
  batches[layer.opening].bounds = cleared;
  for (Vertex& corner : cover.vertices) {
    corner.color = {255, 255, 255, 255};
    // The layer is read at the very place it was drawn: x 960 on a target 1920 wide gives 0.5.
    // This replaces the picture coordinates that the shape's corners had.
    corner.uv = glm::clamp(corner.position / size, 0.f, 1.f);
  }
  // What follows and overlaps the layer is drawn over it.
  shapes.push_back({.area = cover.bounds, .batch = used - 1});
}

}  // namespace Engine
