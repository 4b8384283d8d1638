/*
 * Measures and draws characters from font files held inside the executable. A face is opened when
 * first needed; its measures come from a font kept at 1000 pixels and are stored as fractions of
 * that size. Drawing uses a second font of the same file, so that changing its size leaves the
 * measures alone. Each request first picks a face by its character, with the last face as the
 * fallback, and then works on that face.
 */
#include "engine/render/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

// The build passes each font file's path; the assembler copies the file into the executable.
#define BRIGHTWELL_EMBED_FONT(name, path)                                                         \
  asm(".pushsection .rodata\n" #name "Begin:\n.incbin \"" path "\"\n" #name "End:\n.popsection"); \
  extern "C" __attribute__((visibility("hidden"))) const char name##Begin[], name##End[]

BRIGHTWELL_EMBED_FONT(kRegularFont, BRIGHTWELL_FONT_REGULAR);
BRIGHTWELL_EMBED_FONT(kBoldFont, BRIGHTWELL_FONT_BOLD);
BRIGHTWELL_EMBED_FONT(kBlackFont, BRIGHTWELL_FONT_BLACK);
BRIGHTWELL_EMBED_FONT(kScriptFont, BRIGHTWELL_FONT_SCRIPT);
BRIGHTWELL_EMBED_FONT(kFallbackFont, BRIGHTWELL_FONT_FALLBACK);

namespace Engine {
namespace {

// The library measures in whole pixels, so measuring is done at a size where they are fine enough.
constexpr int kMeasuringSize = 1000;
// Must match the last place in `FontFile`; the places before it follow the order of `Font`.
constexpr std::size_t kFallbackFace = 4;

using OwnedFont = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

std::string_view FontFile(std::size_t face) {
  const std::string_view files[] = {{kRegularFontBegin, kRegularFontEnd},
                                    {kBoldFontBegin, kBoldFontEnd},
                                    {kBlackFontBegin, kBlackFontEnd},
                                    {kScriptFontBegin, kScriptFontEnd},
                                    {kFallbackFontBegin, kFallbackFontEnd}};
  return files[face];
}

// SDL reads the bytes in place, so they must outlive the font, which embedded data does. The 1
// hands the stream to the library to close.
OwnedFont OpenFontFile(std::string_view file) {
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  OwnedFont font(TTF_OpenFontRW(stream, 1, kMeasuringSize), TTF_CloseFont);
  if (!font) throw std::runtime_error(fmt::format("Cannot open a font: {}", TTF_GetError()));
  // Without hinting, outlines are not fitted to the pixel grid, so shapes keep their proportions
  // across sizes.
  TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
  return font;
}

// The edges start crossed over, so a surface without ink ends with `right <= left`. `right` and
// `bottom` lie one past the ink: ink in columns 2 to 5 gives a width of 6 - 2 = 4, and a pen at
// column 1 becomes -1.
Coverage CropToInk(const SDL_Surface& surface, int originX, int originY) {
  const auto at = [&](int x, int y) {
    return static_cast<const std::uint8_t*>(surface.pixels)[y * surface.pitch + x];
  };
  int left = surface.w;
  int top = surface.h;
  int right = 0;
  int bottom = 0;
  for (int y = 0; y < surface.h; ++y) {
    for (int x = 0; x < surface.w; ++x) {
      if (at(x, y) == 0) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = y + 1;
    }
  }
  if (right <= left) return {};

  Coverage ink{right - left, bottom - top, originX - left, originY - top, {}};
  ink.data.reserve(static_cast<std::size_t>(ink.width) * ink.height);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) ink.data.push_back(at(x, y));
  }
  return ink;
}

}  // namespace

/// One font file with its remembered measures.
class Fonts::Face {
 public:
  explicit Face(std::string_view file) : file(file), measuring(OpenFontFile(file)) {
    int top = 0;
    TTF_GlyphMetrics32(measuring.get(), 'H', nullptr, nullptr, nullptr, &top, nullptr);
    capHeight = static_cast<float>(top) / kMeasuringSize;
  }

  bool Has(char32_t character) const {
    // Characters below 0x7f count as present without asking the font, so they do not go to the
    // fallback.
    return character < 0x7f || TTF_GlyphIsProvided32(measuring.get(), character) != 0;
  }

  float CapHeight() const { return capHeight; }

  float Advance(char32_t character) {
    auto [entry, isNew] = advances.try_emplace(character);
    if (isNew) {
      int advance = 0;
      TTF_GlyphMetrics32(measuring.get(), character, nullptr, nullptr, nullptr, nullptr, &advance);
      entry->second = static_cast<float>(advance) / kMeasuringSize;
    }
    return entry->second;
  }

  // These fonts keep their kerning where only the text shaper reads it, so a pair is measured as a text.
  float Kerning(Uint16 left, Uint16 right) {
    // The left character takes the high half, so AV and VA are kept apart.
    auto [entry, isNew] = kernings.try_emplace(static_cast<std::uint32_t>(left) << 16 | right);
    if (isNew) {
      // The spaces keep a letter's overhang out of the measured width, and their advances are
      // taken off again: 1600 measured against 600 + 600 + 2 * 250 gives -0.1.
      const Uint16 pair[] = {' ', left, right, ' ', 0};
      int kerned = 0;
      TTF_SizeUNICODE(measuring.get(), pair, &kerned, nullptr);
      const float plain = Advance(left) + Advance(right) + 2 * Advance(' ');
      entry->second = std::clamp(static_cast<float>(kerned) / kMeasuringSize - plain, -0.12f, 0.05f);
    }
    return entry->second;
  }

  Coverage Rasterize(char32_t character, int pixelSize) {
    if (!drawing) drawing = OpenFontFile(file);
    if (pixelSize != drawingSize) TTF_SetFontSize(drawing.get(), pixelSize);
    drawingSize = pixelSize;

    int left = 0;
    int top = 0;
    TTF_GlyphMetrics32(drawing.get(), character, &left, nullptr, nullptr, &top, nullptr);
    SDL_Surface* surface =
        TTF_RenderGlyph32_Shaded(drawing.get(), character, {255, 255, 255, 255}, {0, 0, 0, 255});
    if (!surface) return {};
    // The surface starts at the pen unless the glyph reaches left of it: a left edge of -3 puts
    // the pen at column 3. The baseline lies at the ascent, or further down for a glyph that rises
    // above that.
    Coverage ink = CropToInk(*surface, std::max(0, -left), std::max(TTF_FontAscent(drawing.get()), top));
    SDL_FreeSurface(surface);
    return ink;
  }

 private:
  std::string_view file;
  OwnedFont measuring;
  OwnedFont drawing{nullptr, TTF_CloseFont};
  int drawingSize = 0;
  float capHeight = 0;
  std::unordered_map<char32_t, float> advances;
  std::unordered_map<std::uint32_t, float> kernings;
};

Fonts::Fonts() {
  if (TTF_Init() != 0) throw std::runtime_error(fmt::format("Cannot start text drawing: {}", TTF_GetError()));
}

Fonts::~Fonts() {
  // Fonts must be closed before the library shuts down; left to the member's own destructor, they
  // would close after `TTF_Quit`.
  faces = {};
  TTF_Quit();
}

Fonts::Face& Fonts::Open(std::size_t index) {
  std::unique_ptr<Face>& face = faces.at(index);
  // If opening throws, the slot stays empty and the next call tries again.
  if (!face) face = std::make_unique<Face>(FontFile(index));
  return *face;
}

Fonts::Face& Fonts::FaceFor(Font font, char32_t character) {
  Face& face = Open(static_cast<std::size_t>(font));
  return face.Has(character) ? face : Open(kFallbackFace);
}

float Fonts::Advance(Font font, char32_t character) {
  return FaceFor(font, character).Advance(character);
}

float Fonts::Kerning(Font font, char32_t left, char32_t right) {
  // Digits and signs are left alone, so that a counting number does not shiver.
  const auto isKerned = [](char32_t character) { return character >= 'A' && character <= 'z'; };
  if (!isKerned(left) || !isKerned(right)) return 0;
  // Both characters lie below 0x7f, so they share a face and fit in 16 bits.
  return FaceFor(font, left).Kerning(static_cast<Uint16>(left), static_cast<Uint16>(right));
}

float Fonts::CapHeight(Font font) {
  return FaceFor(font, 'H').CapHeight();
}

Coverage Fonts::Rasterize(Font font, char32_t character, int pixelSize) {
  return FaceFor(font, character).Rasterize(character, pixelSize);
}

}  // namespace Engine
