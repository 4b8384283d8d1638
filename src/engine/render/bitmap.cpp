#include "engine/render/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Engine {
namespace {

using OwnedSurface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

OwnedSurface DecodeSurface(std::string_view bytes) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  OwnedSurface surface(stream ? IMG_Load_RW(stream, 1) : nullptr, SDL_FreeSurface);
  if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  if (!surface) throw std::runtime_error(fmt::format("Cannot read the picture: {}", SDL_GetError()));
  return surface;
}

const Rgba* RowOf(const SDL_Surface& surface, int y) {
  return reinterpret_cast<const Rgba*>(static_cast<const char*>(surface.pixels) +
                                       static_cast<std::size_t>(y) * surface.pitch);
}

}  // namespace

Pixels Pixels::Filled(int width, int height, Rgba color) {
  return {width, height, std::vector<Rgba>(static_cast<std::size_t>(width) * height, color)};
}

Pixels Pixels::Decode(std::string_view bytes) {
  const OwnedSurface surface = DecodeSurface(bytes);
  Pixels result = Filled(surface->w, surface->h, {});
  for (int y = 0; y < result.height; ++y) std::copy_n(RowOf(*surface, y), result.width, &result.At(0, y));
  return result;
}

Pixels Pixels::DecodeHalved(std::string_view bytes) {
  const OwnedSurface surface = DecodeSurface(bytes);
  const int width = surface->w;
  const int height = surface->h;
  Pixels result = Filled((width + 1) / 2, (height + 1) / 2, {});
  for (int y = 0; y < result.height; ++y) {
    const Rgba* rows[2] = {RowOf(*surface, 2 * y), RowOf(*surface, std::min(2 * y + 1, height - 1))};
    for (int x = 0; x < result.width; ++x) {
      const int columns[2] = {2 * x, std::min(2 * x + 1, width - 1)};
      // Colours are weighed by opacity, so that see-through pixels lend the edges none of theirs.
      int alpha = 0;
      int red = 0;
      int green = 0;
      int blue = 0;
      for (const Rgba* row : rows) {
        for (const int column : columns) {
          const Rgba& pixel = row[column];
          alpha += pixel.a;
          red += pixel.r * pixel.a;
          green += pixel.g * pixel.a;
          blue += pixel.b * pixel.a;
        }
      }
      // Most pixels of a page are wholly clear or wholly opaque, and the latter need no division.
      const auto mean = [alpha](int weighed) {
        return static_cast<std::uint8_t>(alpha == 4 * 255 ? (weighed / 255 + 2) / 4
                                                          : (weighed + alpha / 2) / alpha);
      };
      result.At(x, y) =
          alpha == 0 ? Rgba{}
                     : Rgba{mean(red), mean(green), mean(blue), static_cast<std::uint8_t>((alpha + 2) / 4)};
    }
  }
  return result;
}

void Pixels::SavePng(const std::filesystem::path& path) const {
  OwnedSurface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(data.data()), width, height, 32,
                                                          width * 4, SDL_PIXELFORMAT_RGBA32),
                       SDL_FreeSurface);
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    throw std::runtime_error(fmt::format("Cannot write {}: {}", path.string(), SDL_GetError()));
  }
}

std::shared_ptr<Bitmap> Bitmap::FromEncoded(std::string_view bytes, std::shared_ptr<const void> owner,
                                            int width, int height, bool halved) {
  auto bitmap =
      halved ? FromPixels({(width + 1) / 2, (height + 1) / 2, {}}) : FromPixels({width, height, {}});
  bitmap->encoded = bytes;
  bitmap->encodedOwner = std::move(owner);
  bitmap->halved = halved;
  return bitmap;
}

std::shared_ptr<Bitmap> Bitmap::FromPixels(Pixels pixels) {
  if (pixels.width <= 0 || pixels.height <= 0) throw std::invalid_argument("A bitmap cannot be empty");
  auto bitmap = std::make_shared<Bitmap>();
  bitmap->pixels = std::move(pixels);
  return bitmap;
}

std::shared_ptr<Bitmap> Bitmap::Target(int width, int height) {
  auto bitmap = FromPixels({width, height, {}});
  bitmap->target = true;
  return bitmap;
}

Pixels Bitmap::Read() const {
  if (!pixels.data.empty()) return pixels;
  return halved ? Pixels::DecodeHalved(encoded) : Pixels::Decode(encoded);
}

Bitmap& Bitmap::Gray() {
  if (target) return *this;
  if (!gray) {
    Pixels copy = Read();
    for (Rgba& pixel : copy.data) {
      const auto luma = static_cast<std::uint8_t>((pixel.r * 77 + pixel.g * 150 + pixel.b * 29) >> 8);
      pixel = {luma, luma, luma, pixel.a};
    }
    gray = FromPixels(std::move(copy));
  }
  return *gray;
}

void Bitmap::Write(int x, int y, const Pixels& patch) {
  if (pixels.data.empty() || x < 0 || y < 0 || x + patch.width > Width() || y + patch.height > Height()) {
    throw std::out_of_range("The patch lies outside the bitmap's pixels");
  }
  for (int row = 0; row < patch.height; ++row) {
    std::copy_n(&patch.At(0, row), patch.width, &pixels.At(x, y + row));
  }
  const Rect area = Rect::FromCorners(Vec2(x, y), Vec2(x + patch.width, y + patch.height));
  changed = changed.IsEmpty() ? area : changed.Union(area);
  gray.reset();
}

Pixels Bitmap::TakeChanges(int& x, int& y) {
  if (changed.IsEmpty()) return {};
  x = static_cast<int>(changed.x);
  y = static_cast<int>(changed.y);
  Pixels patch = Pixels::Filled(static_cast<int>(changed.width), static_cast<int>(changed.height), {});
  for (int row = 0; row < patch.height; ++row) {
    std::copy_n(&pixels.At(x, y + row), patch.width, &patch.At(0, row));
  }
  changed = {};
  return patch;
}

}  // namespace Engine
