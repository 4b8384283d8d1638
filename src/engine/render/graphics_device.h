#pragma once

#include <cstdint>
#include <memory>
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
  int Run(const DrawList& list, Bitmap* target, const Color& background);
  /// The bytes of the textures kept for bitmaps, not counting the device's own layers.
  std::size_t TextureBytes() const { return textureBytes; }
  /// Past this many bytes of textures, those that no frame has drawn for a while are let go, least recently
  /// drawn first; a bitmap that is drawn again is uploaded again, as it was the first time. A target keeps
  /// its texture, since its picture is nowhere else.
  std::size_t textureBudget = std::size_t{64} << 20;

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
  };
  struct Decoded {
    Pixels pixels;
    std::unique_ptr<const PixelSummary> summary;
  };
  struct LayerTexture {
    SDL_Texture* texture = nullptr;
    Vec2 size;
    std::size_t depth = 0;
  };

  SDL_Texture* TextureOf(Bitmap& bitmap);
  void DecodeInBackground(Bitmap& bitmap);
  void TakeDecoded(const Bitmap* bitmap, const std::shared_ptr<Decoded>& decoded);
  SDL_Texture* LayerAt(std::size_t depth, Vec2 size);
  SDL_Texture* CreateTexture(int width, int height, bool target);
  void Upload(SDL_Texture* texture, int x, int y, Pixels pixels);
  // Into the order and alpha that the textures take.
  static void ToDeviceOrder(Pixels& pixels, bool premultiplied);
  void Erase(const Rect& area);
  void Draw(const Batch& batch, SDL_Texture* texture);
  /// Leaves the batch's triangles in `pieceVertices` and `pieceIndices`, cut as small as the software
  /// renderer needs them; false when none needs cutting.
  bool CutForSoftware(const Batch& batch, SDL_Texture* texture);
  void DropUnused();
  void KeepWithinBudget();
  void SetTexture(Resident& resident, SDL_Texture* texture, int width, int height);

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
  std::vector<Vertex> pieceVertices;
  std::vector<int> pieceIndices;
};

}  // namespace Engine
