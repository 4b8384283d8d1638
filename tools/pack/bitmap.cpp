/*
 * Converts between PNG bytes, SVG text, emoji glyphs and the RGBA pixels of a Bitmap. SDL surfaces
 * pass through CheckedSurface, which takes ownership or throws, and BitmapOf then copies them into
 * tightly packed rows. SVG takes a detour through scratch files and an external program and comes
 * back in through FromPng. BleedColors and Paste work on pixels already in memory and need no SDL.
 */
#include "pack/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "pack/files.h"

namespace Pack {
namespace {

constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
// The only size at which the font has bitmaps.
constexpr int kEmojiPoints = 109;

using OwnedSurface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Must wrap the call that makes the surface, because SDL's error text belongs to the most recent
// failure.
OwnedSurface CheckedSurface(SDL_Surface* surface) {
  if (!surface) throw std::runtime_error(SDL_GetError());
  return {surface, SDL_FreeSurface};
}

Bitmap BitmapOf(const OwnedSurface& surface) {
  const auto plain = CheckedSurface(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  Bitmap bitmap(plain->w, plain->h);
  for (int y = 0; y < plain->h; ++y) {
    // A surface may pad its rows, so pitch can exceed width * 4 and the copy has to go row by row.
    // The 1LL keeps the offset from overflowing an int.
    const char* row = static_cast<const char*>(plain->pixels) + 1LL * y * plain->pitch;
    std::memcpy(&bitmap.At(0, y), row, plain->w * sizeof(Bitmap::Pixel));
  }
  return bitmap;
}

// The image library counts its users without a lock, so it is started once, before threads use it.
void StartImageLibrary() {
  [[maybe_unused]] static const int started = IMG_Init(IMG_INIT_PNG);
}

bool IsClear(const Bitmap& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.At(x, y).alpha != 0) return false;
    }
  }
  return true;
}

}  // namespace

Bitmap Bitmap::FromPng(const std::string& bytes) {
  StartImageLibrary();
  return BitmapOf(
      CheckedSurface(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1)));
}

std::string Bitmap::ToPng() const {
  StartImageLibrary();
  // The surface borrows `pixels` instead of copying them. The const_cast is there because SDL asks
  // for a mutable pointer; saving only reads.
  const auto surface = CheckedSurface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Pixel*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
  const ScratchFile file(".png");
  if (IMG_SavePNG(surface.get(), file.Path().c_str()) != 0) throw std::runtime_error(SDL_GetError());
  return ReadFile(file.Path());
}

// Works in place: a filled pixel keeps alpha 0, so it is never picked as a source and colour
// spreads by just one pixel. With neighbours of alpha 40 and 200, the colour of the second is
// taken. Without a visible neighbour the pixel becomes transparent black.
void Bitmap::BleedColors() {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (At(x, y).alpha != 0) continue;
      Pixel strongest;
      for (int nearY = std::max(y - 1, 0); nearY <= std::min(y + 1, height - 1); ++nearY) {
        for (int nearX = std::max(x - 1, 0); nearX <= std::min(x + 1, width - 1); ++nearX) {
          if (At(nearX, nearY).alpha > strongest.alpha) strongest = At(nearX, nearY);
        }
      }
      At(x, y) = {strongest.red, strongest.green, strongest.blue, 0};
    }
  }
}

// The caller must leave `margin` free pixels around the target area, since At checks no bounds,
// and `source` must not be empty. With height 10 and margin 2, y runs from -2 to 11 and the clamp
// reads rows 0, 0, 0 to 9, 9, 9, which fills the corners too.
void Bitmap::Paste(const Bitmap& source, int left, int top, int margin) {
  for (int y = -margin; y < source.height + margin; ++y) {
    const int row = std::clamp(y, 0, source.height - 1);
    std::copy_n(&source.At(0, row), source.width, &At(left, top + y));
    for (int step = 1; step <= margin; ++step) {
      At(left - step, top + y) = source.At(0, row);
      At(left + source.width - 1 + step, top + y) = source.At(source.width - 1, row);
    }
  }
}

Bitmap DrawSvg(const std::string& svg, int width, int height) {
  const ScratchFile input(".svg", svg);
  const ScratchFile output(".png");
  RunProgram({"rsvg-convert", "-w", std::to_string(width), "-h", std::to_string(height), "-o", output.Path(),
              input.Path()});
  Bitmap bitmap = Bitmap::FromPng(ReadFile(output.Path()));
  if (bitmap.Width() != width || bitmap.Height() != height) throw std::runtime_error("drawn at a wrong size");
  return bitmap;
}

Bitmap DrawEmoji(const std::string& glyph) {
  static std::mutex fontLibrary;
  // Declared before the font, so the font is closed while the lock is still held.
  const std::scoped_lock lock(fontLibrary);
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(SDL_GetError());
  const std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(TTF_OpenFont(kEmojiFont, kEmojiPoints),
                                                                 TTF_CloseFont);
  if (!font) throw std::runtime_error(SDL_GetError());
  Bitmap bitmap =
      BitmapOf(CheckedSurface(TTF_RenderUTF8_Blended(font.get(), glyph.c_str(), {255, 255, 255, 255})));
  if (IsClear(bitmap)) throw std::runtime_error(fmt::format("'{}' is not an emoji of the font", glyph));
  return bitmap;
}

}  // namespace Pack
