#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace Engine {

/// Runs draw lists on a window and keeps the textures of the bitmaps they use.
class GraphicsDevice {
 public:
  /// Prefers the graphics driver and falls back to software drawing, where masks are only as exact as the
  /// outline of their quads.
  GraphicsDevice(SDL_Window* window, bool software, bool waitForDisplay);
  ~GraphicsDevice();
  GraphicsDevice(const GraphicsDevice&) = delete;
  GraphicsDevice& operator=(const GraphicsDevice&) = delete;

  const std::string& Name() const { return name; }
  bool IsPremultiplied() const { return premultiplied; }
  SDL_Renderer* Native() const { return renderer; }
  /// The window's size in pixels.
  Vec2 Size() const;

  /// Clears `target`, or the window when there is none, and draws the list. Returns the draw calls made.
  /// On the window, the shapes that have stayed the same for some frames and lie under all that changes are
  /// drawn once into a kept picture, which later frames copy instead; where some of them change, it is
  /// redrawn there alone.
  int Run(const DrawList& list, Bitmap* target, const Color& background);
  /// The bytes of the textures kept for bitmaps, not counting the device's own layers.
  std::size_t TextureBytes() const { return textureBytes; }
  /// Past this many bytes of textures, those that no frame has drawn for a while are let go, least recently
  /// drawn first; a bitmap that is drawn again is uploaded again, as it was the first time. A target keeps
  /// its texture, since its picture is nowhere else.
  std::size_t textureBudget = std::size_t{64} << 20;

  /// How many fewer pixels than its list holds the last run drew, for the kept picture; negative when it
  /// drew more.
  double PixelsSpared() const { return spared; }
  /// Whether a picture is being decoded in the background, so that drawing it now would leave it out. One
  /// that is new is decoded here if this frame's share of decoding allows, or else begins to be.
  bool Awaits(Bitmap& bitmap);
  /// The window's picture; call it before `Present`.
  Pixels ReadPixels();
  void Present();

 private:
  struct Resident {
    std::weak_ptr<Bitmap> bitmap;
    SDL_Texture* texture = nullptr;
    // Its file is being decoded in the background; until it is, the bitmap is left out of the frame.
    bool decoding = false;
    std::size_t bytes = 0;
    // The last frame of the window that drew it.
    std::uint64_t drawnIn = 0;
    // The window frame in which its texture last changed.
    std::uint64_t changedAt = 0;
  };
  struct Decoded {
    Pixels pixels;
    std::unique_ptr<const PixelSummary> summary;
  };
  /// A picture of the window after the lasting shapes of a frame, in order.
  struct KeptShape {
    std::uint64_t key = 0;
    Bitmap* bitmap = nullptr;
    Rect area;
    /// The bitmap's pixels that it shows, with those that smoothing reads beside them.
    Rect texels;
    /// The frame in which it was drawn into the picture.
    std::uint64_t at = 0;
    /// Pixels that it shows were written since.
    bool stale = false;
  };
  struct Kept {
    SDL_Texture* texture = nullptr;
    Vec2 size;
    Rgba clear;
    std::vector<KeptShape> shapes;
    std::vector<std::pair<const Bitmap*, std::weak_ptr<Bitmap>>> bitmaps;
    bool shown = false;
  };
  /// A shape of the list that is left out of this run, as `DrawnShape` has it.
  struct LeftOut {
    std::size_t batch = 0;
    int firstIndex = 0;
    int indexCount = 0;
    double pixels = 0;
    Rect area;
  };
  struct LayerTexture {
    SDL_Texture* texture = nullptr;
    Vec2 size;
    std::size_t depth = 0;
    /// Of what was last drawn into it whole, and in which frame; 0 when that is not known.
    std::uint64_t contents = 0;
    std::uint64_t drawnAt = 0;
  };
  /// Of a layer that is being drawn.
  struct OpenLayer {
    std::uint64_t contents = 0;
    bool whole = true;
  };

  SDL_Texture* TextureOf(Bitmap& bitmap);
  void DecodeInBackground(Bitmap& bitmap);
  void TakeDecoded(const Bitmap* bitmap, const std::shared_ptr<Decoded>& decoded);
  LayerTexture& LayerAt(std::size_t depth, Vec2 size);
  /// Of what the batches of a layer, from the one that opens it to the one that closes it, draw into it;
  /// 0 when a picture in it is not on the device as it was when the layer was last drawn whole.
  std::uint64_t LayerContents(const DrawList& list, std::size_t open, std::size_t close,
                              const LayerTexture& layer);
  SDL_Texture* CreateTexture(int width, int height, bool target);
  void Upload(SDL_Texture* texture, int x, int y, Pixels pixels);
  /// Gives the texture what was written to the bitmap since, and notes it.
  void UploadChanges(Bitmap& bitmap, Resident& resident);
  // Into the order and alpha that the textures take.
  static void ToDeviceOrder(Pixels& pixels, bool premultiplied);
  void Erase(const Rect& area);
  void Draw(const Batch& batch, SDL_Texture* texture, const std::vector<int>& indices);
  /// Leaves the triangles in `pieceVertices` and `pieceIndices`, cut as small as the software renderer needs
  /// them; false when none needs cutting.
  bool CutForSoftware(const Batch& batch, const std::vector<int>& indices, SDL_Texture* texture);
  void DropUnused();
  void KeepWithinBudget();
  void SetTexture(Resident& resident, SDL_Texture* texture, int width, int height);
  /// Brings the kept picture in line with the shapes of the list that last, redrawing only where they
  /// changed, or makes it when there is none and they are worth it; marks them in `leftOut`. Returns the
  /// pixels drawn into it.
  double UpdateKept(const DrawList& list, const Color& background, int& calls);
  /// Of the shapes of the list that the kept picture is to hold.
  struct Selection {
    /// Their pixels, and those of the ones that it held already.
    double pixels = 0;
    double stayed = 0;
    /// Whether some that have lasted were left to join in later frames.
    bool joinCut = false;
  };
  /// Chooses them, into `keptNext` and `leftOut`, with where the picture changes in `damage`; a picture that
  /// is made anew takes all that have lasted at once.
  Selection SelectKept(const DrawList& list, bool fresh);
  /// Whether a kept shape can still stand for what the list draws.
  bool IsStillGood(const KeptShape& shape) const;
  /// Takes it out of the picture, and keeps what it shows there out for some frames.
  void Unkeep(const KeptShape& shape, int unrestFrames);
  /// The same for one that the list still draws as `shape`, whose pieces are redrawn rather than its bounds.
  void Unkeep(const KeptShape& kept, int unrestFrames, const DrawList& list, const DrawnShape& shape);
  /// Notes the shape's place as changed in the kept picture: its pieces, when it has few, else its bounds.
  void AddDamage(const DrawList& list, const DrawnShape& shape);
  /// Redraws the kept picture where it changed. Returns the pixels drawn.
  double RedrawKept(const DrawList& list, int& calls);
  void DropKept();
  void NoteUnrest(const KeptShape& shape, int frames);
  bool IsUnrestful(const DrawnShape& shape) const;
  bool OverlapsWhatChanges(const Rect& area) const;
  bool PiecesOverlapWhatChanges(const DrawList& list, const DrawnShape& shape) const;
  void NoteChanging(const DrawList& list, const DrawnShape& shape);
  bool HasTexture(const Bitmap* bitmap) const;
  /// Whether it has been drawn the same for long enough to be kept.
  bool HasLasted(const DrawnShape& shape) const;
  /// Whether one of `covering` that is drawn after the shape at `index` overlaps `area`.
  bool IsCoveredByLasting(std::size_t index, const Rect& area) const;
  /// Whether a shape, the one at `index` of the list, can go into the kept picture, with what comes before it
  /// noted in `changing`.
  bool IsLasting(const DrawList& list, const DrawnShape& shape, std::size_t index) const;
  static Rect TexelsOf(const DrawList& list, const DrawnShape& shape);
  /// Whether a target was drawn into in this frame or the last, or it has no texture yet.
  bool ChangedLately(const Bitmap* bitmap) const;
  /// Draws the list, leaving out the shapes in `shapes`, or drawing only those; `shapes` are in the order
  /// of the batches. Returns the draw calls.
  int DrawBatches(const DrawList& list, std::span<const LeftOut> shapes, bool onlyThose, SDL_Texture* base);
  void SortLeftOut();
  void NoteKeys(const DrawList& list);
  /// The frame since which a shape has been drawn the same; this one when it is new.
  std::uint64_t Since(std::uint64_t key) const;

  SDL_Renderer* renderer = nullptr;
  std::string name;
  bool premultiplied = false;
  bool drawsInSoftware = false;
  std::unordered_map<const Bitmap*, Resident> residents;
  std::size_t textureBytes = 0;
  std::uint64_t frame = 0;
  // Of the pictures decoded during this frame.
  int pixelsDecoded = 0;
  // Tells background work whether the device is still there.
  std::shared_ptr<GraphicsDevice*> self = std::make_shared<GraphicsDevice*>(this);
  std::vector<LayerTexture> layers;
  std::vector<OpenLayer> openLayers;
  std::vector<Vertex> pieceVertices;
  std::vector<int> pieceIndices;

  Kept kept;
  // The shapes of the last frame, by key, with the frame since which each has been drawn the same.
  struct SeenKey {
    std::uint64_t key = 0;
    std::uint64_t since = 0;
  };
  std::vector<SeenKey> lastKeys;
  std::vector<SeenKey> keysBefore;
  // Where kept shapes changed lately: what is drawn there from the same bitmap is not kept until the frame.
  // It is remembered for as long again.
  struct Unrest {
    const Bitmap* bitmap = nullptr;
    Rect area;
    std::uint64_t at = 0;
    std::uint64_t until = 0;
    int frames = 0;
  };
  std::vector<Unrest> unrest;
  // Of this run: the shapes that the kept picture shows, the areas of those drawn over it, the shapes that
  // the picture will hold and where it changes.
  std::vector<LeftOut> leftOut;
  std::vector<Rect> changing;
  struct Covering {
    std::size_t index = 0;
    Rect area;
  };
  /// The large shapes of the list that have lasted.
  std::vector<Covering> covering;
  std::vector<KeptShape> keptNext;
  std::vector<std::size_t> joinedBatches;
  std::vector<Rect> damage;
  std::vector<LeftOut> redrawn;
  std::vector<int> keptIndices;
  double spared = 0;
};

}  // namespace Engine
