#include "engine/render/graphics_device.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/core.h>
#include <glm/common.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>

#include "core/runtime.h"
#include "core/timer.h"

namespace Engine {
namespace {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) &&
              offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

// A frame decodes pictures itself while they come to no more than this; the others are decoded in the
// background and drawn from a later frame on, so that a screen full of new pictures does not stall a frame.
constexpr int kMostPixelsDecodedInFrame = 512 * 512;

// A texture drawn in the last second is not let go for the budget: it belongs to what is on the screen.
constexpr std::uint64_t kFramesKeptAfterDrawing = 60;
// A kept picture costs a copy of the window in each frame, so it must spare more than that; the copy is the
// cheapest of pixels, unscaled and unblended.
constexpr double kLeastKeptScreens = 1;
// Shapes that stayed the same for fewer frames are not kept.
constexpr int kLastingFrames = 2;
// How long what changed stays unkept at first, and at most, when it changes there again soon after it is
// back; one that something changing came to lie under stays out for less at first. How many such places are
// remembered.
constexpr int kUnrestFrames = 16;
constexpr int kCoveredUnrestFrames = 8;
constexpr int kMostUnrestFrames = 120;
constexpr std::size_t kMostUnrest = 64;
// A shape that has lasted and covers this much of the screen lets what changed a moment ago under it join.
constexpr double kLeastCoveringScreens = 0.5;
// A changing shape of more triangles is taken whole when finding what lies over it.
constexpr int kMostChangingPieces = 512;
// How far ahead among the kept shapes one of the list is looked for, past those that are gone.
constexpr std::size_t kKeptLookAhead = 64;
// Where the kept picture changed is redrawn in at most this many rectangles, each of a draw call for every
// batch that it meets, and in one when they would take more calls than this; when they would draw more than
// this share of what redrawing it whole draws, it is redrawn whole.
constexpr std::size_t kMostDamagedAreas = 4;
// More are taken whole at once rather than joined two by two.
constexpr std::size_t kMostWeighedAreas = 48;
// A shape of no more pieces than this is redrawn in the kept picture piece by piece.
constexpr int kMostDamagedPieces = 8;
constexpr int kMostRedrawCalls = 32;
constexpr double kMostDamagedShare = 0.75;
// Shapes that have lasted join a picture that is shown over a few frames rather than all in one: no more
// than about this many screens of them, from this many batches.
constexpr double kMostJoiningScreens = 1;
constexpr std::size_t kMostJoiningBatches = 6;

// Resizing a window leaves layers of the old sizes behind.
constexpr std::size_t kMaxLayerTextures = 6;

// To find the texture pixels of a triangle, the software renderer multiplies a corner's texture coordinates,
// in pixels, by eight times the triangle's area on screen, in 32 bits. A larger product wraps around and the
// renderer reads far outside the texture, so a triangle is cut in four until the product is below half the
// limit, which leaves room for the renderer rounding corners to whole pixels.
constexpr double kMostTexelsTimesArea = 1 << 27;
constexpr int kMostCuts = 8;

int CutsNeeded(const Vertex& a, const Vertex& b, const Vertex& c, Vec2 textureSize) {
  const Vec2 reach = glm::max(glm::max(a.uv, b.uv), c.uv) * textureSize + 1.f;
  const Vec2 ab = b.position - a.position;
  const Vec2 ac = c.position - a.position;
  const double area = std::abs(static_cast<double>(ab.x) * ac.y - static_cast<double>(ab.y) * ac.x) / 2;
  double product = std::max(reach.x, reach.y) * area;
  int cuts = 0;
  for (; product >= kMostTexelsTimesArea && cuts < kMostCuts; ++cuts) product /= 4;
  return cuts;
}

// Symmetric, so that two triangles that share an edge cut it at the same point.
Vertex Midpoint(const Vertex& a, const Vertex& b) {
  const auto channel = [](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>((x + y + 1) / 2);
  };
  return {(a.position + b.position) * 0.5f,
          {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
           channel(a.color.a, b.color.a)},
          (a.uv + b.uv) * 0.5f};
}

void AppendCut(std::vector<Vertex>& vertices, std::vector<int>& indices, const Vertex& a, const Vertex& b,
               const Vertex& c, int cuts) {
  if (cuts == 0) {
    for (const Vertex* corner : {&a, &b, &c}) {
      indices.push_back(static_cast<int>(vertices.size()));
      vertices.push_back(*corner);
    }
    return;
  }
  const Vertex ab = Midpoint(a, b);
  const Vertex bc = Midpoint(b, c);
  const Vertex ca = Midpoint(c, a);
  AppendCut(vertices, indices, a, ab, ca, cuts - 1);
  AppendCut(vertices, indices, ab, b, bc, cuts - 1);
  AppendCut(vertices, indices, ca, bc, c, cuts - 1);
  AppendCut(vertices, indices, ab, bc, ca, cuts - 1);
}

float AreaOf(const Rect& area) {
  return area.width * area.height;
}

// Calls `visit` with the bounds of each fan of a shape's triangles: a quad, or what clipping left of one.
template <class Visit>
void ForEachPiece(const Batch& batch, const DrawnShape& shape, Visit visit) {
  const auto corner = [&](int index) { return batch.vertices[batch.indices[index]].position; };
  Vec2 min = corner(shape.firstIndex);
  Vec2 max = min;
  for (int i = shape.firstIndex; i < shape.firstIndex + shape.indexCount; i += 3) {
    // A fan's triangles share its first corner.
    if (i > shape.firstIndex && batch.indices[i] != batch.indices[i - 3]) {
      visit(Rect::FromCorners(min, max));
      min = max = corner(i);
    }
    for (int k = i; k < i + 3; ++k) {
      min = glm::min(min, corner(k));
      max = glm::max(max, corner(k));
    }
  }
  visit(Rect::FromCorners(min, max));
}

// Of more triangles than a quad's.
bool HasPieces(const DrawnShape& shape) {
  return shape.indexCount > 6;
}

// Joins the rectangles that overlap enough; then, while there are too many, the two whose union adds the
// least to what they cover, so that changes far apart do not have all that lies between them redrawn.
void MergeDamage(std::vector<Rect>& damage) {
  for (;;) {
    for (bool merged = true; merged;) {
      merged = false;
      for (std::size_t i = 0; i < damage.size() && !merged; ++i) {
        for (std::size_t k = i + 1; k < damage.size() && !merged; ++k) {
          if (!damage[i].Overlaps(damage[k])) continue;
          // Two whose union is larger than both together, as the sides of a frame that meet at a corner, stay
          // apart: the middle between them need not be redrawn, and what they share is redrawn twice.
          const Rect joined = damage[i].Union(damage[k]);
          if (AreaOf(joined) - AreaOf(damage[i]) - AreaOf(damage[k]) > 0) continue;
          damage[i] = joined;
          damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(k));
          merged = true;
        }
      }
    }
    if (damage.size() <= kMostDamagedAreas || damage.size() > kMostWeighedAreas) return;
    std::size_t first = 0;
    std::size_t second = 1;
    float leastAdded = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < damage.size(); ++i) {
      for (std::size_t k = i + 1; k < damage.size(); ++k) {
        const float added = AreaOf(damage[i].Union(damage[k])) - AreaOf(damage[i]) - AreaOf(damage[k]);
        if (added >= leastAdded) continue;
        leastAdded = added;
        first = i;
        second = k;
      }
    }
    damage[first] = damage[first].Union(damage[second]);
    damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(second));
  }
}

std::uint64_t Mix(std::uint64_t key, double first, double second) {
  for (const double value : {first, second}) {
    key = (key ^ std::bit_cast<std::uint64_t>(value)) * 0xff51afd7ed558ccdull;
    key ^= key >> 29;
  }
  return key;
}

// The batch that closes the layer that this one opens, or the end.
std::size_t CloseOf(std::span<const Batch> batches, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < batches.size(); ++i) {
    if (batches[i].kind == Batch::Kind::OpenLayer) ++depth;
    if (batches[i].kind == Batch::Kind::CloseLayer && --depth == 0) return i;
  }
  return batches.size();
}

SDL_Rect WholePixelsAround(const Rect& area) {
  const int left = static_cast<int>(std::floor(area.x));
  const int top = static_cast<int>(std::floor(area.y));
  return {left, top, static_cast<int>(std::ceil(area.Max().x)) - left,
          static_cast<int>(std::ceil(area.Max().y)) - top};
}

// One quad with its corners on those of its bounds, which lie between pixels.
bool IsWholePixelRectangle(const Batch& batch) {
  const Vec2 min = batch.bounds.Min();
  const Vec2 max = batch.bounds.Max();
  if (batch.vertices.size() != 4 || min != glm::floor(min) || max != glm::floor(max)) return false;
  return std::ranges::all_of(batch.vertices, [&](const Vertex& corner) {
    return (corner.position.x == min.x || corner.position.x == max.x) &&
           (corner.position.y == min.y || corner.position.y == max.y);
  });
}

SDL_BlendMode BlendFactors(SDL_BlendFactor source, SDL_BlendFactor target) {
  return SDL_ComposeCustomBlendMode(source, target, SDL_BLENDOPERATION_ADD, source, target,
                                    SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode PremultipliedBlendMode(Composite composite) {
  switch (composite) {
    case Composite::Replace:
      return SDL_BLENDMODE_NONE;
    case Composite::Erase:
      return BlendFactors(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    case Composite::Keep:
      return BlendFactors(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA);
    default:
      return BlendFactors(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
  }
}

SDL_BlendMode StraightBlendMode(Composite composite) {
  if (composite == Composite::Replace) return SDL_BLENDMODE_NONE;
  return composite == Composite::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

[[noreturn]] void ThrowGraphicsError(const char* what) {
  throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

}  // namespace

GraphicsDevice::GraphicsDevice(SDL_Window* window, bool software, bool waitForDisplay) {
  // Here rather than on first use, which may be on the thread of a background decoding.
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (!software) renderer = SDL_CreateRenderer(window, -1, waitForDisplay ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (!renderer) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) ThrowGraphicsError("Cannot draw in the window");

  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  name = info.name;
  drawsInSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  premultiplied = SDL_SetRenderDrawBlendMode(renderer, PremultipliedBlendMode(Composite::Over)) == 0;
}

GraphicsDevice::~GraphicsDevice() {
  SDL_DestroyRenderer(renderer);
}

Vec2 GraphicsDevice::Size() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  return Vec2(width, height);
}

int GraphicsDevice::Run(const DrawList& list, Bitmap* target, const Color& background) {
  if (target == nullptr) ++frame;
  DropUnused();
  SDL_Texture* base = target ? TextureOf(*target) : nullptr;
  int calls = 0;
  spared = 0;
  leftOut.clear();
  bool showKept = false;
  if (target != nullptr) {
    // Targets are drawn before the window in a frame.
    if (const auto found = residents.find(target); found != residents.end())
      found->second.changedAt = frame + 1;
  } else {
    NoteKeys(list);
    const double redrawnPixels = UpdateKept(list, background, calls);
    showKept = kept.shown;
    if (showKept) {
      for (const LeftOut& shape : leftOut) spared += shape.pixels;
      spared -= list.TargetSize().x * list.TargetSize().y + redrawnPixels;
    }
  }

  SDL_SetRenderTarget(renderer, base);
  if (showKept) {
    // Over the whole window, background and all.
    SDL_SetTextureBlendMode(kept.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, kept.texture, nullptr, nullptr);
    ++calls;
  } else {
    const Rgba clear = list.Encode(background, Composite::Replace);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);
  }
  calls += DrawBatches(list, leftOut, false, base);
  SDL_SetRenderTarget(renderer, nullptr);
  return calls;
}

int GraphicsDevice::DrawBatches(const DrawList& list, std::span<const LeftOut> shapes, bool onlyLeftOut,
                                SDL_Texture* base) {
  const std::span<const Batch> batches = list.Batches();
  int calls = 0;
  std::size_t depth = 0;
  openLayers.clear();
  auto nextLeftOut = shapes.begin();
  for (std::size_t i = 0; i < batches.size(); ++i) {
    const Batch& batch = batches[i];
    const auto firstLeftOut = nextLeftOut;
    while (nextLeftOut != shapes.end() && nextLeftOut->batch == i) ++nextLeftOut;
    if (onlyLeftOut && firstLeftOut == nextLeftOut) continue;
    SDL_Texture* texture = batch.bitmap ? TextureOf(*batch.bitmap) : nullptr;
    if (batch.kind == Batch::Kind::OpenLayer) {
      const std::size_t close = CloseOf(batches, i);
      LayerTexture& layer = LayerAt(depth + 1, list.TargetSize());
      const std::uint64_t contents = close < batches.size() ? LayerContents(list, i, close, layer) : 0;
      if (contents != 0 && contents == layer.contents) {
        // The layer holds what it would be drawn with: it is only laid over again.
        for (std::size_t skipped = i + 1; skipped < close; ++skipped) spared += PixelsOf(batches[skipped]);
        Draw(batches[close], layer.texture, batches[close].indices);
        ++calls;
        i = close;
        continue;
      }
      layer.contents = 0;
      openLayers.push_back({contents});
      ++depth;
      SDL_SetRenderTarget(renderer, layer.texture);
      Erase(batch.bounds);
    } else if (batch.kind == Batch::Kind::CloseLayer) {
      LayerTexture& layer = LayerAt(depth--, list.TargetSize());
      texture = layer.texture;
      if (!openLayers.empty()) {
        const OpenLayer closed = openLayers.back();
        openLayers.pop_back();
        if (closed.whole) {
          layer.contents = closed.contents;
          layer.drawnAt = frame;
        } else if (!openLayers.empty()) {
          openLayers.back().whole = false;
        }
      }
      SDL_SetRenderTarget(renderer, depth > 0 ? LayerAt(depth, list.TargetSize()).texture : base);
    }
    if (batch.indices.empty() || (batch.bitmap && !texture)) {
      // A layer without all of its pictures is drawn again once they are there.
      if (batch.bitmap && !openLayers.empty()) openLayers.back().whole = false;
      continue;
    }
    const std::vector<int>* indices = &batch.indices;
    if (firstLeftOut != nextLeftOut) {
      // Only the shapes that are left out, or only the others.
      keptIndices.clear();
      const auto append = [&](int from, int to) {
        keptIndices.insert(keptIndices.end(), batch.indices.begin() + from, batch.indices.begin() + to);
      };
      int from = 0;
      for (auto shape = firstLeftOut; shape != nextLeftOut; ++shape) {
        if (onlyLeftOut) {
          append(shape->firstIndex, shape->firstIndex + shape->indexCount);
        } else {
          append(from, shape->firstIndex);
        }
        from = shape->firstIndex + shape->indexCount;
      }
      if (!onlyLeftOut) append(from, static_cast<int>(batch.indices.size()));
      if (keptIndices.empty()) continue;
      indices = &keptIndices;
    }
    Draw(batch, texture, *indices);
    ++calls;
  }
  return calls;
}

bool GraphicsDevice::OverlapsWhatChanges(const Rect& area) const {
  return std::ranges::any_of(changing, [&](const Rect& changed) { return changed.Overlaps(area); });
}

// Sparks over the whole screen cover little of it: each of their quads counts alone.
void GraphicsDevice::NoteChanging(const DrawList& list, const DrawnShape& shape) {
  if (!HasPieces(shape) || shape.indexCount / 3 > kMostChangingPieces) {
    changing.push_back(shape.area);
    return;
  }
  ForEachPiece(list.Batches()[shape.batch], shape, [&](const Rect& piece) { changing.push_back(piece); });
}

// What changes within the bounds of a shape of pieces, such as in the clear middle of a frame, may still lie
// under none of them.
bool GraphicsDevice::PiecesOverlapWhatChanges(const DrawList& list, const DrawnShape& shape) const {
  if (!OverlapsWhatChanges(shape.area)) return false;
  if (!HasPieces(shape) || shape.indexCount / 3 > kMostChangingPieces) return true;
  bool overlaps = false;
  ForEachPiece(list.Batches()[shape.batch], shape,
               [&](const Rect& piece) { overlaps = overlaps || OverlapsWhatChanges(piece); });
  return overlaps;
}

void GraphicsDevice::AddDamage(const DrawList& list, const DrawnShape& shape) {
  const std::size_t first = damage.size();
  if (HasPieces(shape) && shape.indexCount / 3 <= 2 * kMostDamagedPieces) {
    ForEachPiece(list.Batches()[shape.batch], shape, [&](const Rect& piece) { damage.push_back(piece); });
    if (damage.size() - first <= kMostDamagedPieces) return;
    damage.resize(first);
  }
  damage.push_back(shape.area);
}

bool GraphicsDevice::HasTexture(const Bitmap* bitmap) const {
  const auto found = residents.find(bitmap);
  return found != residents.end() && found->second.texture != nullptr && !found->second.decoding;
}

Rect GraphicsDevice::TexelsOf(const DrawList& list, const DrawnShape& shape) {
  if (shape.bitmap == nullptr) return {};
  const Batch& batch = list.Batches()[shape.batch];
  Vec2 min = batch.vertices[batch.indices[shape.firstIndex]].uv;
  Vec2 max = min;
  for (int i = shape.firstIndex; i < shape.firstIndex + shape.indexCount; ++i) {
    min = glm::min(min, batch.vertices[batch.indices[i]].uv);
    max = glm::max(max, batch.vertices[batch.indices[i]].uv);
  }
  const Vec2 size(shape.bitmap->Width(), shape.bitmap->Height());
  return Rect::FromCorners(min * size - 1.f, max * size + 1.f);
}

bool GraphicsDevice::ChangedLately(const Bitmap* bitmap) const {
  const auto found = residents.find(bitmap);
  return found == residents.end() || found->second.texture == nullptr || found->second.decoding ||
         found->second.changedAt + 1 >= frame;
}

// What keeps changing in the same place stays out longer each time.
void GraphicsDevice::NoteUnrest(const KeptShape& shape, int frames) {
  std::erase_if(unrest, [&](const Unrest& old) { return frame >= old.until + old.frames; });
  const auto areaOf = [](const Rect& area) { return area.width * area.height; };
  for (Unrest& old : unrest) {
    if (old.bitmap != shape.bitmap || !old.area.Overlaps(shape.area)) continue;
    const float shared = areaOf(old.area.Intersection(shape.area));
    if (shared < areaOf(old.area) / 2 || shared < areaOf(shape.area) / 2) continue;
    if (old.at != frame) old.frames = std::min(std::max(frames, old.frames * 2), kMostUnrestFrames);
    old.at = frame;
    old.until = std::max(old.until, frame + old.frames);
    old.area = shape.area;
    return;
  }
  if (unrest.size() >= kMostUnrest) unrest.erase(unrest.begin());
  unrest.push_back({shape.bitmap, shape.area, frame, frame + frames, frames});
}

bool GraphicsDevice::IsUnrestful(const DrawnShape& shape) const {
  return std::ranges::any_of(unrest, [&](const Unrest& old) {
    return old.bitmap == shape.bitmap && frame < old.until && old.area.Overlaps(shape.area);
  });
}

bool GraphicsDevice::HasLasted(const DrawnShape& shape) const {
  return shape.lasting && shape.indexCount > 0 && frame - Since(shape.key) >= kLastingFrames;
}

// A button pressed a moment ago under a popup's shade would otherwise keep the shade out of the kept picture
// for as long as it waits, and all that is drawn over the shade with it.
bool GraphicsDevice::IsCoveredByLasting(std::size_t index, const Rect& area) const {
  return std::ranges::any_of(
      covering, [&](const Covering& over) { return over.index > index && over.area.Overlaps(area); });
}

bool GraphicsDevice::IsLasting(const DrawList& list, const DrawnShape& shape, std::size_t index) const {
  return HasLasted(shape) && (!IsUnrestful(shape) || IsCoveredByLasting(index, shape.area)) &&
         (shape.bitmap == nullptr ||
          (HasTexture(shape.bitmap) && !(shape.bitmap->IsTarget() && ChangedLately(shape.bitmap)))) &&
         !PiecesOverlapWhatChanges(list, shape);
}

bool GraphicsDevice::IsStillGood(const KeptShape& shape) const {
  if (shape.stale) return false;
  if (shape.bitmap == nullptr) return true;
  const auto found = residents.find(shape.bitmap);
  if (found == residents.end() || found->second.texture == nullptr || found->second.decoding) return false;
  // A target changes whole when it is drawn into.
  return !shape.bitmap->IsTarget() || found->second.changedAt <= shape.at;
}

void GraphicsDevice::Unkeep(const KeptShape& shape, int unrestFrames) {
  damage.push_back(shape.area);
  NoteUnrest(shape, unrestFrames);
}

void GraphicsDevice::Unkeep(const KeptShape& kept, int unrestFrames, const DrawList& list,
                            const DrawnShape& shape) {
  AddDamage(list, shape);
  NoteUnrest(kept, unrestFrames);
}

double GraphicsDevice::UpdateKept(const DrawList& list, const Color& background, int& calls) {
  const Vec2 size = list.TargetSize();
  const Rgba clear = list.Encode(background, Composite::Replace);
  bool fresh = !kept.shown || kept.size != size || kept.clear != clear;
  if (fresh) {
    DropKept();
  } else {
    // Uploads what was written into them, which marks the kept shapes that showed those pixels.
    for (const auto& [key, held] : kept.bitmaps) {
      if (const std::shared_ptr<Bitmap> bitmap = held.lock()) TextureOf(*bitmap);
    }
  }
  Selection chosen = SelectKept(list, fresh);
  // Where little of the picture stays and more has lasted than joins it in a frame, as when a popup that
  // covered the screen has gone, it is made anew at once rather than over several frames that each draw
  // what is still to join besides.
  if (!fresh && chosen.joinCut && chosen.stayed < kMostJoiningScreens * size.x * size.y) {
    DropKept();
    fresh = true;
    leftOut.clear();
    chosen = SelectKept(list, fresh);
  }

  if (chosen.pixels < kLeastKeptScreens * size.x * size.y) {
    DropKept();
    leftOut.clear();
    return 0;
  }
  if (fresh) {
    if (kept.texture == nullptr || kept.size != size) {
      if (kept.texture != nullptr) SDL_DestroyTexture(kept.texture);
      kept.texture = CreateTexture(static_cast<int>(size.x), static_cast<int>(size.y), true);
      SDL_SetTextureScaleMode(kept.texture, SDL_ScaleModeNearest);
      kept.size = size;
    }
    kept.clear = clear;
    kept.shown = true;
    damage.assign(1, Rect::FromCorners({}, size));
  }
  std::swap(kept.shapes, keptNext);
  kept.bitmaps.clear();
  for (const KeptShape& shape : kept.shapes) {
    const auto isIt = [&](const auto& held) { return held.first == shape.bitmap; };
    if (shape.bitmap != nullptr && std::ranges::none_of(kept.bitmaps, isIt))
      kept.bitmaps.emplace_back(shape.bitmap, shape.bitmap->weak_from_this());
  }
  SortLeftOut();
  return damage.empty() ? 0 : RedrawKept(list, calls);
}

// The shapes that stay are those of the picture that come in the same order, with nothing that changes
// before them overlapping them; others join them once they have lasted.
GraphicsDevice::Selection GraphicsDevice::SelectKept(const DrawList& list, bool fresh) {
  const Vec2 size = list.TargetSize();
  changing.clear();
  damage.clear();
  keptNext.clear();
  Selection chosen;
  std::size_t next = 0;
  const std::vector<KeptShape>& shapes = kept.shapes;
  double joinedPixels = 0;
  joinedBatches.clear();
  const std::span<const DrawnShape> drawn = list.Shapes();
  covering.clear();
  for (std::size_t index = 0; index < drawn.size(); ++index) {
    if (drawn[index].pixels >= kLeastCoveringScreens * size.x * size.y && HasLasted(drawn[index]))
      covering.push_back({index, drawn[index].area});
  }
  for (std::size_t index = 0; index < drawn.size(); ++index) {
    const DrawnShape& shape = drawn[index];
    bool keep = false;
    if (shape.lasting && next < shapes.size()) {
      std::size_t found = next;
      const std::size_t end = std::min(shapes.size(), next + kKeptLookAhead);
      while (found < end && shapes[found].key != shape.key) ++found;
      if (found < end) {
        for (std::size_t gone = next; gone < found; ++gone) Unkeep(shapes[gone], kUnrestFrames);
        next = found + 1;
        if (!IsStillGood(shapes[found])) {
          Unkeep(shapes[found], kUnrestFrames, list, shape);
        } else if (PiecesOverlapWhatChanges(list, shape)) {
          Unkeep(shapes[found], kCoveredUnrestFrames, list, shape);
        } else {
          keptNext.push_back(shapes[found]);
          chosen.stayed += shape.pixels;
          keep = true;
        }
      }
    }
    if (!keep && !chosen.joinCut && IsLasting(list, shape, index)) {
      // Into a picture that is shown, only so many join in a frame, the first in order, so that none drawn
      // over the picture lies under one in it.
      const bool newBatch = std::ranges::find(joinedBatches, shape.batch) == joinedBatches.end();
      if (!fresh && (joinedPixels >= kMostJoiningScreens * size.x * size.y ||
                     (newBatch && joinedBatches.size() >= kMostJoiningBatches))) {
        chosen.joinCut = true;
      } else {
        if (newBatch) joinedBatches.push_back(shape.batch);
        joinedPixels += shape.pixels;
        keptNext.push_back({shape.key, shape.bitmap, shape.area, TexelsOf(list, shape), frame});
        AddDamage(list, shape);
        keep = true;
      }
    }
    if (keep) {
      leftOut.push_back({shape.batch, shape.firstIndex, shape.indexCount, shape.pixels, shape.area});
      chosen.pixels += shape.pixels;
    } else {
      NoteChanging(list, shape);
    }
  }
  for (std::size_t gone = next; gone < shapes.size(); ++gone) Unkeep(shapes[gone], kUnrestFrames);
  return chosen;
}

double GraphicsDevice::RedrawKept(const DrawList& list, int& calls) {
  const Rect window = Rect::FromCorners({}, kept.size);
  // In whole pixels, with one more on each side for the edges that smoothing touches.
  for (Rect& area : damage) {
    area = Rect::FromCorners(glm::floor(area.Min()) - 1.f, glm::ceil(area.Max()) + 1.f).Intersection(window);
  }
  std::erase_if(damage, [](const Rect& area) { return area.IsEmpty(); });
  MergeDamage(damage);
  // The batches that the kept shapes near an area are drawn in.
  const auto callsFor = [&](const Rect& area) {
    const Rect reach = Rect::FromCorners(area.Min() - 1.f, area.Max() + 1.f);
    int count = 0;
    std::size_t last = std::numeric_limits<std::size_t>::max();
    for (const LeftOut& shape : leftOut) {
      if (shape.batch == last || !shape.area.Overlaps(reach)) continue;
      last = shape.batch;
      ++count;
    }
    return count;
  };
  int separateCalls = 0;
  for (const Rect& damaged : damage) separateCalls += callsFor(damaged);
  if (damage.size() > kMostDamagedAreas || (damage.size() > 1 && separateCalls > kMostRedrawCalls)) {
    Rect bounds = damage.front();
    for (const Rect& damaged : damage) bounds = bounds.Union(damaged);
    damage.assign(1, bounds);
  }
  // What the areas take to clear and redraw, against the whole picture.
  double inAreas = 0;
  double whole = window.width * window.height;
  for (const Rect& damaged : damage) {
    inAreas += damaged.width * damaged.height;
    for (const LeftOut& shape : leftOut) {
      const Rect overlap = shape.area.Intersection(damaged);
      inAreas +=
          shape.pixels * overlap.width * overlap.height / std::max(1.f, shape.area.width * shape.area.height);
    }
  }
  for (const LeftOut& shape : leftOut) whole += shape.pixels;
  // The software renderer draws a rectangle as a scaled copy, which a clip shifts by the pixel that it
  // rounds its source to.
  if (inAreas > kMostDamagedShare * whole || drawsInSoftware) damage.assign(1, window);

  double pixels = 0;
  SDL_SetRenderTarget(renderer, kept.texture);
  for (const Rect& damaged : damage) {
    const bool whole = damaged == window;
    const SDL_Rect clip{static_cast<int>(damaged.x), static_cast<int>(damaged.y),
                        static_cast<int>(damaged.width), static_cast<int>(damaged.height)};
    SDL_SetRenderDrawColor(renderer, kept.clear.r, kept.clear.g, kept.clear.b, kept.clear.a);
    if (whole) {
      SDL_RenderClear(renderer);
    } else {
      SDL_RenderSetClipRect(renderer, &clip);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(renderer, &clip);
    }
    // With what may touch its edge.
    const Rect reach = Rect::FromCorners(damaged.Min() - 1.f, damaged.Max() + 1.f);
    redrawn.clear();
    for (const LeftOut& shape : leftOut) {
      if (!shape.area.Overlaps(reach)) continue;
      redrawn.push_back(shape);
      const Rect overlap = shape.area.Intersection(damaged);
      pixels +=
          shape.pixels * overlap.width * overlap.height / std::max(1.f, shape.area.width * shape.area.height);
    }
    calls += DrawBatches(list, redrawn, true, kept.texture);
    if (!whole) SDL_RenderSetClipRect(renderer, nullptr);
  }
  return pixels;
}

void GraphicsDevice::SortLeftOut() {
  std::ranges::sort(leftOut, [](const LeftOut& a, const LeftOut& b) {
    return a.batch != b.batch ? a.batch < b.batch : a.firstIndex < b.firstIndex;
  });
}

void GraphicsDevice::DropKept() {
  kept.shown = false;
  kept.shapes.clear();
  kept.bitmaps.clear();
}

std::uint64_t GraphicsDevice::Since(std::uint64_t key) const {
  const auto found = std::ranges::lower_bound(lastKeys, key, {}, &SeenKey::key);
  return found != lastKeys.end() && found->key == key ? found->since : frame;
}

// What a still covers goes on being drawn the same, so that it joins the kept picture as soon as the still
// has gone, instead of being drawn whole until it has lasted again.
void GraphicsDevice::NoteKeys(const DrawList& list) {
  keysBefore.clear();
  for (const DrawnShape& shape : list.Shapes()) {
    if (shape.lasting) keysBefore.push_back({shape.key, Since(shape.key)});
  }
  for (const std::uint64_t key : list.CoveredKeys()) keysBefore.push_back({key, Since(key)});
  std::ranges::sort(keysBefore, {}, &SeenKey::key);
  std::swap(lastKeys, keysBefore);
}

void GraphicsDevice::Draw(const Batch& batch, SDL_Texture* texture, const std::vector<int>& indices) {
  if (!premultiplied && batch.composite == Composite::Keep) return;
  if (!premultiplied && batch.composite == Composite::Erase) {
    for (const Rect& area : batch.areas) Erase(area);
    return;
  }
  const SDL_BlendMode mode =
      premultiplied ? PremultipliedBlendMode(batch.composite) : StraightBlendMode(batch.composite);
  if (texture) {
    SDL_SetTextureBlendMode(texture, mode);
  } else {
    SDL_SetRenderDrawBlendMode(renderer, mode);
  }
  // The software renderer draws an upright rectangle as a copy from a source that it rounds, which can shift
  // the part of a layer laid over by a pixel; a layer's rectangle in whole pixels is copied as it stands.
  if (drawsInSoftware && batch.kind == Batch::Kind::CloseLayer && IsWholePixelRectangle(batch)) {
    const SDL_Rect area = WholePixelsAround(batch.bounds);
    SDL_RenderCopy(renderer, texture, &area, &area);
    return;
  }
  const bool cut = drawsInSoftware && texture && CutForSoftware(batch, indices, texture);
  const std::vector<Vertex>& vertices = cut ? pieceVertices : batch.vertices;
  const std::vector<int>& drawn = cut ? pieceIndices : indices;
  SDL_RenderGeometry(renderer, texture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                     static_cast<int>(vertices.size()), drawn.data(), static_cast<int>(drawn.size()));
}

bool GraphicsDevice::CutForSoftware(const Batch& batch, const std::vector<int>& indices,
                                    SDL_Texture* texture) {
  int width = 0;
  int height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  const auto cutsAt = [&](std::size_t first) {
    return CutsNeeded(batch.vertices[indices[first]], batch.vertices[indices[first + 1]],
                      batch.vertices[indices[first + 2]], Vec2(width, height));
  };
  std::size_t first = 0;
  while (first + 2 < indices.size() && cutsAt(first) == 0) first += 3;
  if (first + 2 >= indices.size()) return false;

  pieceVertices.clear();
  pieceIndices.clear();
  // The triangles of one fan are cut alike, so that none of their shared edges gains a corner that its
  // neighbour lacks, which would leave a crack.
  for (std::size_t fan = 0; fan + 2 < indices.size();) {
    std::size_t end = fan + 3;
    while (end + 2 < indices.size() && indices[end] == indices[fan]) end += 3;
    int cuts = 0;
    for (std::size_t i = fan; i < end; i += 3) cuts = std::max(cuts, cutsAt(i));
    for (std::size_t i = fan; i < end; i += 3) {
      AppendCut(pieceVertices, pieceIndices, batch.vertices[indices[i]], batch.vertices[indices[i + 1]],
                batch.vertices[indices[i + 2]], cuts);
    }
    fan = end;
  }
  return true;
}

void GraphicsDevice::Erase(const Rect& area) {
  const SDL_Rect whole = WholePixelsAround(area);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderFillRect(renderer, &whole);
}

Pixels GraphicsDevice::ReadPixels() {
  const Vec2 size = Size();
  Pixels picture = Pixels::Filled(static_cast<int>(size.x), static_cast<int>(size.y), {});
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.data.data(),
                           picture.width * 4)) {
    ThrowGraphicsError("Cannot read the window's picture");
  }
  for (Rgba& pixel : picture.data) pixel.a = 255;
  pixelsDecoded = 0;
  return picture;
}

void GraphicsDevice::Present() {
  SDL_RenderPresent(renderer);
  pixelsDecoded = 0;
}

SDL_Texture* GraphicsDevice::TextureOf(Bitmap& bitmap) {
  auto [entry, isNew] = residents.try_emplace(&bitmap);
  Resident& resident = entry->second;
  resident.drawnIn = frame;
  if (!isNew) {
    if (resident.texture) UploadChanges(bitmap, resident);
    return resident.texture;
  }
  resident.changedAt = frame;
  // A new texture is given the whole picture.
  bitmap.RestartChanges();

  resident.bitmap = bitmap.weak_from_this();
  const int decoded = bitmap.IsEncoded() ? bitmap.PixelsToDecode() : 0;
  if (bitmap.IsEncoded() && pixelsDecoded + decoded > kMostPixelsDecodedInFrame) {
    resident.decoding = true;
    DecodeInBackground(bitmap);
    return nullptr;
  }
  pixelsDecoded += decoded;
  // A damaged picture is reported once and left out; the rest of the frame is still drawn.
  Core::Guarded([&] {
    if (bitmap.IsTarget()) {
      SetTexture(resident, CreateTexture(bitmap.Width(), bitmap.Height(), true), bitmap.Width(),
                 bitmap.Height());
      return;
    }
    // A blank bitmap is given only what was written to it, a part at a time.
    if (bitmap.IsBlank()) {
      SetTexture(resident, CreateTexture(bitmap.Width(), bitmap.Height(), false), bitmap.Width(),
                 bitmap.Height());
      UploadChanges(bitmap, resident);
      return;
    }
    Pixels pixels = bitmap.Read();
    SetTexture(resident, CreateTexture(pixels.width, pixels.height, false), pixels.width, pixels.height);
    Upload(resident.texture, 0, 0, std::move(pixels));
  });
  return resident.texture;
}

void GraphicsDevice::UploadChanges(Bitmap& bitmap, Resident& resident) {
  int x = 0;
  int y = 0;
  for (Pixels changes; !(changes = bitmap.TakeChanges(x, y)).data.empty();) {
    const Rect written{static_cast<float>(x), static_cast<float>(y), static_cast<float>(changes.width),
                       static_cast<float>(changes.height)};
    for (KeptShape& shape : kept.shapes) {
      if (shape.bitmap == &bitmap && shape.texels.Overlaps(written)) shape.stale = true;
    }
    Upload(resident.texture, x, y, std::move(changes));
    resident.changedAt = frame;
  }
}

bool GraphicsDevice::Awaits(Bitmap& bitmap) {
  if (!bitmap.IsEncoded()) return false;
  auto found = residents.find(&bitmap);
  if (found == residents.end()) {
    TextureOf(bitmap);
    found = residents.find(&bitmap);
  }
  return found->second.decoding;
}

void GraphicsDevice::DecodeInBackground(Bitmap& bitmap) {
  const auto work = [read = bitmap.Reader(), premultiplied = premultiplied] {
    auto decoded = std::make_shared<Decoded>();
    decoded->pixels = read();
    decoded->summary = std::make_unique<const PixelSummary>(decoded->pixels);
    ToDeviceOrder(decoded->pixels, premultiplied);
    return decoded;
  };
  const auto done = [device = std::weak_ptr(self), key = &bitmap](const std::shared_ptr<Decoded>& decoded) {
    if (const auto alive = device.lock()) (*alive)->TakeDecoded(key, decoded);
  };
  Core::RunInBackground<std::shared_ptr<Decoded>>(work,
                                                  Core::Action<std::shared_ptr<Decoded>>::Unowned(done));
}

// A bitmap that has gone meanwhile, or whose file could not be decoded, gets no texture.
void GraphicsDevice::TakeDecoded(const Bitmap* key, const std::shared_ptr<Decoded>& decoded) {
  const auto found = residents.find(key);
  if (found == residents.end() || !found->second.decoding) return;
  Resident& resident = found->second;
  resident.decoding = false;
  resident.changedAt = frame;
  const std::shared_ptr<Bitmap> bitmap = resident.bitmap.lock();
  if (!bitmap || !decoded) return;
  bitmap->TakeSummary(std::move(decoded->summary));
  Core::Guarded([&] {
    const Pixels& pixels = decoded->pixels;
    SetTexture(resident, CreateTexture(pixels.width, pixels.height, false), pixels.width, pixels.height);
    const SDL_Rect area{0, 0, pixels.width, pixels.height};
    SDL_UpdateTexture(resident.texture, &area, pixels.data.data(), pixels.width * 4);
  });
}

GraphicsDevice::LayerTexture& GraphicsDevice::LayerAt(std::size_t depth, Vec2 size) {
  for (LayerTexture& layer : layers) {
    if (layer.depth == depth && layer.size == size) return layer;
  }
  layers.push_back({CreateTexture(static_cast<int>(size.x), static_cast<int>(size.y), true), size, depth});
  SDL_SetTextureScaleMode(layers.back().texture, SDL_ScaleModeNearest);
  return layers.back();
}

std::uint64_t GraphicsDevice::LayerContents(const DrawList& list, std::size_t open, std::size_t close,
                                            const LayerTexture& layer) {
  const Batch& opening = list.Batches()[open];
  std::uint64_t contents =
      Mix(Mix(close - open, opening.bounds.x, opening.bounds.y), opening.bounds.width, opening.bounds.height);
  for (const DrawnShape& shape : list.Shapes()) {
    if (shape.batch <= open || shape.batch >= close) continue;
    if (shape.bitmap != nullptr) {
      // Gives the texture what was written to the bitmap since, as drawing it would.
      TextureOf(*shape.bitmap);
      const auto found = residents.find(shape.bitmap);
      if (found == residents.end() || found->second.texture == nullptr || found->second.decoding ||
          found->second.changedAt > layer.drawnAt)
        return 0;
    }
    contents = Mix(Mix(contents, shape.key, shape.batch - open), shape.firstIndex, shape.indexCount);
  }
  return contents;
}

SDL_Texture* GraphicsDevice::CreateTexture(int width, int height, bool target) {
  const int access = target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_BGRA32, access, width, height);
  if (!texture) ThrowGraphicsError("Cannot make a texture");
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

void GraphicsDevice::Upload(SDL_Texture* texture, int x, int y, Pixels pixels) {
  ToDeviceOrder(pixels, premultiplied);
  const SDL_Rect area{x, y, pixels.width, pixels.height};
  SDL_UpdateTexture(texture, &area, pixels.data.data(), pixels.width * 4);
}

void GraphicsDevice::ToDeviceOrder(Pixels& pixels, bool premultiplied) {
  // Blue first is the order that the software renderer has fast paths for.
  for (Rgba& pixel : pixels.data) {
    const int weight = premultiplied ? pixel.a : 255;
    const auto scaled = [weight](int channel) {
      return static_cast<std::uint8_t>((channel * weight + 127) / 255);
    };
    pixel = {scaled(pixel.b), scaled(pixel.g), scaled(pixel.r), pixel.a};
  }
}

void GraphicsDevice::SetTexture(Resident& resident, SDL_Texture* texture, int width, int height) {
  resident.texture = texture;
  resident.bytes = static_cast<std::size_t>(width) * height * 4;
  textureBytes += resident.bytes;
}

void GraphicsDevice::DropUnused() {
  std::erase_if(residents, [this](const auto& entry) {
    const Resident& resident = entry.second;
    if (!resident.bitmap.expired()) return false;
    if (resident.texture) SDL_DestroyTexture(resident.texture);
    textureBytes -= resident.bytes;
    return true;
  });
  KeepWithinBudget();
  if (layers.size() <= kMaxLayerTextures) return;
  for (const LayerTexture& layer : layers) SDL_DestroyTexture(layer.texture);
  layers.clear();
}

// Pictures of screens that are no longer shown, of games that were left or of parts scrolled away hold most
// of the textures; they are read again from their files or pixels when they come back.
void GraphicsDevice::KeepWithinBudget() {
  if (textureBytes <= textureBudget) return;
  std::vector<std::pair<std::uint64_t, const Bitmap*>> idle;
  for (const auto& [key, resident] : residents) {
    if (!resident.texture || resident.decoding || frame - resident.drawnIn <= kFramesKeptAfterDrawing)
      continue;
    const std::shared_ptr<Bitmap> bitmap = resident.bitmap.lock();
    if (bitmap && !bitmap->IsTarget()) idle.emplace_back(resident.drawnIn, key);
  }
  std::ranges::sort(idle);
  for (const auto& [drawnIn, key] : idle) {
    if (textureBytes <= textureBudget) break;
    const auto found = residents.find(key);
    SDL_DestroyTexture(found->second.texture);
    textureBytes -= found->second.bytes;
    residents.erase(found);
  }
}

}  // namespace Engine
