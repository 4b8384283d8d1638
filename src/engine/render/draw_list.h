#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/render/bitmap.h"

namespace Engine {

/// A corner in target pixels from the top left, laid out as the device wants it.
struct Vertex {
  Vec2 position;
  Rgba color;
  Vec2 uv;
};

/// Four corners in order around the edge. A triangle repeats its last corner.
using Quad = std::array<Vertex, 4>;

/// How source pixels combine with what is already there.
enum class Composite {
  Over,
  Add,
  Replace,
  /// Removes what is there where the source is solid.
  Erase,
  /// Removes what is there where the source is clear.
  Keep,
};

/// One step of a frame; a `Draw` or `CloseLayer` step is one draw call.
struct Batch {
  enum class Kind { Draw, OpenLayer, CloseLayer };

  Kind kind = Kind::Draw;
  Bitmap* bitmap = nullptr;
  Composite composite = Composite::Over;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  Rect bounds;
  /// The areas drawn, kept apart so that later shapes can slip in between them.
  std::vector<Rect> areas;
};

/// The pixels that a batch's triangles cover from `firstIndex` on; those covered twice count twice.
double PixelsOf(const Batch& batch, std::size_t firstIndex = 0);

/// What one `Add` put into a batch, in the order added, so that a device can tell what stays the same from
/// one frame to the next.
struct DrawnShape {
  /// Of the bitmap, the composite and the corners as drawn, clipped.
  std::uint64_t key = 0;
  Bitmap* bitmap = nullptr;
  /// What it covers: its bounds, and their pixels drawn.
  Rect area;
  double pixels = 0;
  std::size_t batch = 0;
  int firstIndex = 0;
  int indexCount = 0;
  /// False for what is drawn in a layer, takes pixels away, or stands for a closed layer.
  bool lasting = false;
};

/// Collects a frame's shapes into as few batches as give the same picture. Clipping is done here, so it
/// never splits a batch, and a shape joins an earlier batch when nothing drawn since overlaps it. Memory is
/// kept from frame to frame.
class DrawList {
 public:
  /// With premultiplied alpha, added and ordinary shapes share batches.
  void Begin(Vec2 targetSize, bool premultipliedAlpha);

  Vec2 TargetSize() const { return size; }
  bool IsPremultiplied() const { return premultiplied; }
  const Rect& Clip() const { return clip; }
  void SetClip(const Rect& area);

  /// The vertex colour for shapes that will be added with `composite`.
  Rgba Encode(const Color& color, Composite composite) const;
  /// No bitmap draws plain colour. A `Replace` rectangle over the whole target drops all that came before.
  void Add(Bitmap* bitmap, Composite composite, std::span<const Quad> quads);

  /// What is added from here on goes to a clear layer, which `CloseLayer` lays over the picture.
  void OpenLayer();
  /// Starts the shapes that limit the open layer: only the area they cover is laid over the picture.
  void BeginLayerShape();
  void CloseLayer();

  std::span<const Batch> Batches() const { return {batches.data(), used}; }
  std::span<const DrawnShape> Shapes() const { return shapes; }
  /// How many shapes a rectangle replacing the whole target has dropped since `Begin`: the shape at index i
  /// of `Shapes` is the one added as the (DroppedShapes() + i)th, not counting those of a layer that showed
  /// nothing.
  std::size_t DroppedShapes() const { return droppedShapes; }
  /// The keys of the lasting shapes that a rectangle replacing the whole target dropped, such as those of a
  /// screen under a still of itself: they are drawn the same while it covers them.
  std::span<const std::uint64_t> CoveredKeys() const { return coveredKeys; }

 private:
  struct Layer {
    Rect area;
    std::size_t opening = 0;
    std::size_t shapeStart = 0;
    bool shaped = false;
  };

  Batch& Append(Batch::Kind kind, Bitmap* bitmap, Composite composite);
  Batch& BatchFor(Bitmap* bitmap, Composite composite, const Rect& area);
  bool CoversTarget(const Quad& quad, const Rect& area) const;

  std::vector<Batch> batches;
  std::vector<DrawnShape> shapes;
  std::vector<std::uint64_t> coveredKeys;
  std::size_t used = 0;
  std::size_t droppedShapes = 0;
  /// Batches before this one take no more shapes.
  std::size_t sealed = 0;
  std::vector<Layer> layers;
  Vec2 size;
  Rect clip;
  bool premultiplied = true;
};

}  // namespace Engine
