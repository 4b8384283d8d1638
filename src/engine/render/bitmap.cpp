/*
 * Turns encoded pictures into rows of RGBA pixels and keeps them as bitmaps that can be read,
 * patched and grayed. PNG data is read a row at a time, and what that path declines goes through
 * SDL_image. A Bitmap holds encoded bytes that are decoded on request, pixels in memory, or, when
 * blank, just the opacity of white pixels; a target has a size alone. Writes note the parts they
 * touched, which TakeChanges hands out piece by piece. PixelSummary answers from tables whether an
 * area is clear or solid white, so the pixels need not be looked through again.
 */
#include "engine/render/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/core.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <span>
#include <stdexcept>

#include "engine/device/files.h"

namespace Engine {
namespace {

using OwnedSurface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Whether a row shows something from `first` to before `end`. The pixels are combined as words, which is
// quicker than reading their alpha one by one.
bool AnyShown(const Pixels& pixels, int y, int first, int end) {
  // Built from an Rgba so that the mask fits the machine's byte order.
  constexpr auto kAlpha = std::bit_cast<std::uint32_t>(Rgba{0, 0, 0, 255});
  const Rgba* row = &pixels.At(0, y);
  std::uint32_t combined = 0;
  // Callers may pass a range that begins at -1 or ends past the row; it is cut here.
  for (int x = std::max(first, 0); x < std::min(end, pixels.width); ++x) {
    combined |= std::bit_cast<std::uint32_t>(row[x]);
  }
  return (combined & kAlpha) != 0;
}

OwnedSurface DecodeSurface(std::string_view bytes) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 has the loader close the stream, also when loading fails.
  OwnedSurface surface(stream ? IMG_Load_RW(stream, 1) : nullptr, SDL_FreeSurface);
  // RGBA32 means the bytes red, green, blue, opacity in memory on any machine, which RowOf relies
  // on when it casts. The conversion is done before reset frees the old surface.
  if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  if (!surface) throw std::runtime_error(fmt::format("Cannot read the picture: {}", SDL_GetError()));
  return surface;
}

const Rgba* RowOf(const SDL_Surface& surface, int y) {
  // Rows are stepped by pitch, since a surface may pad them beyond four bytes a pixel.
  return reinterpret_cast<const Rgba*>(static_cast<const char*>(surface.pixels) +
                                       static_cast<std::size_t>(y) * surface.pitch);
}

// Two rows of a picture `width` wide made one of half the width, rounded up, each pixel the mean of four.
void HalveRows(const Rgba* top, const Rgba* bottom, int width, Rgba* halved) {
  const Rgba* rows[2] = {top, bottom};
  for (int x = 0; x < (width + 1) / 2; ++x) {
    // At an odd width the last column is paired with itself: at width 5, x = 2 reads column 4
    // twice.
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
      // For four opaque pixels weighed / 255 is the plain sum: 10, 11, 12 and 12 give (45 + 2) / 4
      // = 11. Otherwise the total opacity divides: one opaque red of 200 among three clear pixels
      // gives (51000 + 127) / 255 = 200, with an opacity of 64.
      return static_cast<std::uint8_t>(alpha == 4 * 255 ? (weighed / 255 + 2) / 4
                                                        : (weighed + alpha / 2) / alpha);
    };
    // Four clear pixels have no weight to divide by and become clear black.
    halved[x] = alpha == 0
                    ? Rgba{}
                    : Rgba{mean(red), mean(green), mean(blue), static_cast<std::uint8_t>((alpha + 2) / 4)};
  }
}

// What the PNG library reads from, and the message of the error that stopped it.
struct PngSource {
  std::string_view bytes;
  std::size_t read = 0;
  char error[256] = "";
};

void ReadPngBytes(png_structp png, png_bytep to, std::size_t count) {
  auto& source = *static_cast<PngSource*>(png_get_io_ptr(png));
  // The position does not pass the size, so the subtraction cannot wrap. png_error does not
  // return, so nothing is copied from a short file.
  if (count > source.bytes.size() - source.read) png_error(png, "the file ends early");
  std::memcpy(to, source.bytes.data() + source.read, count);
  source.read += count;
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto& source = *static_cast<PngSource*>(png_get_error_ptr(png));
  // The text is copied out before the jump, cut to fit if long; "%s" keeps percent signs in it
  // from being read as formats.
  std::snprintf(source.error, sizeof source.error, "%s", message);
  png_longjmp(png, 1);
}

// Given to the library so that warnings are dropped and reading goes on.
void OnPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// The library reports an error by jumping back to the setjmp here, past its own frames only: what this
// fills lives with the caller. 1 once read, 0 for an interlaced file, which cannot be read a row at a time,
// and -1 on an error.
int ReadPngRows(png_structp png, png_infop info, bool halved, Pixels& result, std::vector<Rgba>& pair) {
  // Locals below must not need destructors, as a jump back here would skip them.
  if (setjmp(png_jmpbuf(png))) return -1;
  png_read_info(png, info);
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) return 0;
  // Every kind of PNG becomes eight bits a channel, red first, with opacity.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  // Pictures without opacity become opaque; opacity that the file brought is kept.
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  // Must follow the conversions above: from here on the row size is that of the converted rows.
  png_read_update_info(png, info);
  const auto width = static_cast<int>(png_get_image_width(png, info));
  const auto height = static_cast<int>(png_get_image_height(png, info));
  // The rows are written straight into Rgba buffers, so a longer row would run past their end.
  if (width <= 0 || height <= 0 || png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) {
    png_error(png, "its rows are not of four bytes a pixel");
  }
  const auto into = [png](Rgba* row) { png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr); };
  if (!halved) {
    result = Pixels::Filled(width, height, {});
    for (int y = 0; y < height; ++y) into(&result.At(0, y));
  } else {
    // Both sides round up: a picture of 5 by 3 becomes 3 by 2.
    result = Pixels::Filled((width + 1) / 2, (height + 1) / 2, {});
    pair.resize(static_cast<std::size_t>(width) * 2);
    Rgba* const top = pair.data();
    Rgba* const bottom = top + width;
    for (int y = 0; y < result.height; ++y) {
      into(top);
      // At an odd height there is no row left to read, so the last one is averaged with itself.
      if (2 * y + 1 < height) {
        into(bottom);
      } else {
        std::copy_n(top, width, bottom);
      }
      HalveRows(top, bottom, width, &result.At(0, y));
    }
  }
  // Reads on to the end of the file, so an error after the last row still fails the picture.
  png_read_end(png, nullptr);
  return 1;
}

// Reads a PNG a row at a time into `result`, halving it on the way where asked, so that a halved picture
// never exists at full size. False, with nothing read, for bytes that are no PNG or one that is interlaced.
bool DecodePng(std::string_view bytes, bool halved, Pixels& result) {
  constexpr std::size_t kSignature = 8;
  // The size is tested first, so that the signature check does not read past short input.
  if (bytes.size() < kSignature ||
      png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, kSignature) != 0) {
    return false;
  }
  PngSource source{bytes};
  struct Reading {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Runs on the throws below as well, and accepts structs that were not created.
    ~Reading() { png_destroy_read_struct(&png, &info, nullptr); }
  } reading;
  reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnPngError, OnPngWarning);
  if (reading.png != nullptr) reading.info = png_create_info_struct(reading.png);
  // One test covers both creations, as info stays null when the first fails.
  if (reading.info == nullptr) throw std::bad_alloc();
  png_set_read_fn(reading.png, &source, ReadPngBytes);
  std::vector<Rgba> pair;
  const int status = ReadPngRows(reading.png, reading.info, halved, result, pair);
  // OnPngError left its message in the source before it jumped.
  if (status < 0) throw std::runtime_error(fmt::format("Cannot read the picture: {}", source.error));
  if (status == 0) result = {};
  return status > 0;
}

// White pixels whose opacity is read from `opacity`, a picture `stride` bytes wide, in `area`.
Pixels WhiteOver(std::span<const std::uint8_t> opacity, int stride, SDL_Rect area) {
  // The colour is set once here, and the loop below fills in the opacity alone.
  Pixels picture = Pixels::Filled(area.w, area.h, {255, 255, 255, 0});
  for (int row = 0; row < area.h; ++row) {
    const std::uint8_t* from = &opacity[static_cast<std::size_t>(area.y + row) * stride + area.x];
    Rgba* to = &picture.At(0, row);
    for (int column = 0; column < area.w; ++column) to[column].a = from[column];
  }
  return picture;
}

}  // namespace

// Divides the picture into square cells and builds two tables. shownBefore holds, for each corner
// of the grid, how many cells above and to the left of it show something; its first row and column
// stay 0. whiteRuns lists the white stretches of each row.
PixelSummary::PixelSummary(const Pixels& pixels)
    : width(pixels.width),
      height(pixels.height),
      columns((pixels.width + kCellSize - 1) / kCellSize),
      rows((pixels.height + kCellSize - 1) / kCellSize),
      shownBefore(static_cast<std::size_t>(columns + 1) * (rows + 1)) {
  // For each row and column of cells, whether it shows something there or one pixel to either side.
  std::vector<std::uint8_t> rowShown(static_cast<std::size_t>(pixels.height) * columns);
  for (int y = 0; y < pixels.height; ++y) {
    for (int column = 0; column < columns; ++column) {
      // The margin of one pixel takes in neighbours that smoothing would blend into the cell.
      rowShown[static_cast<std::size_t>(y) * columns + column] =
          AnyShown(pixels, y, column * kCellSize - 1, (column + 1) * kCellSize + 1);
    }
  }
  const auto at = [this](int column, int row) -> std::uint32_t& {
    return shownBefore[static_cast<std::size_t>(row) * (columns + 1) + column];
  };
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      std::uint8_t shown = 0;
      const int end = std::min((row + 1) * kCellSize + 1, pixels.height);
      for (int y = std::max(row * kCellSize - 1, 0); y < end; ++y) {
        shown |= rowShown[static_cast<std::size_t>(y) * columns + column];
      }
      // The cells to the left and above are added, and those counted twice taken off: 3 + 2 - 1,
      // plus 1 if this cell shows something, makes 5.
      at(column + 1, row + 1) = at(column, row + 1) + at(column + 1, row) - at(column, row) + (shown != 0);
    }
  }

  constexpr Rgba kWhite{255, 255, 255, 255};
  rowRuns.reserve(static_cast<std::size_t>(height) + 1);
  for (int y = 0; y < height; ++y) {
    // Row y owns the runs from rowRuns[y] up to rowRuns[y + 1], which is empty for a row without
    // white.
    rowRuns.push_back(static_cast<std::uint32_t>(whiteRuns.size()));
    const Rgba* row = &pixels.At(0, y);
    for (int x = 0; x < width;) {
      if (row[x] != kWhite) {
        ++x;
        continue;
      }
      const int first = x;
      while (x < width && row[x] == kWhite) ++x;
      // The end is exclusive: white at 2, 3 and 4 is stored as {2, 5}.
      whiteRuns.push_back({first, x});
    }
  }
  // Closes the last row, so that y + 1 can be looked up for it too.
  rowRuns.push_back(static_cast<std::uint32_t>(whiteRuns.size()));
}

// Edges are rounded outwards to whole cells, so a clear area close to something shown may be
// reported as not clear. An area beyond the last cell counts as clear.
bool PixelSummary::IsClear(const Rect& area) const {
  const auto cell = [](float pixel, int count, bool up) {
    const float cells = pixel / kCellSize;
    return std::clamp(static_cast<int>(up ? std::ceil(cells) : std::floor(cells)), 0, count);
  };
  const int left = cell(area.x, columns, false);
  const int right = cell(area.Max().x, columns, true);
  const int top = cell(area.y, rows, false);
  const int bottom = cell(area.Max().y, rows, true);
  const auto at = [this](int column, int row) {
    return shownBefore[static_cast<std::size_t>(row) * (columns + 1) + column];
  };
  // Takes the strips to the left and above off the count and adds back their shared corner, so
  // four lookups serve an area of any size.
  return at(right, bottom) - at(left, bottom) - at(right, top) + at(left, top) == 0;
}

bool PixelSummary::IsSolidWhite(const Rect& area) const {
  // The pixels that smoothing reads for points of the area; beyond the edges it reads the edges.
  const auto reach = [](float from, float to, int size, int& first, int& last) {
    // Pixel centres lie at halves, so a point is blended from the two centres around it: from 3.2
    // to 5.8 the pixels 2 to 6 are read.
    first = std::clamp(static_cast<int>(std::floor(from - 0.5f)), 0, size - 1);
    last = std::clamp(static_cast<int>(std::floor(to - 0.5f)) + 1, 0, size - 1);
  };
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  reach(area.x, area.Max().x, width, left, right);
  reach(area.y, area.Max().y, height, top, bottom);
  // A white picture is small and stretched; a large part is looked through only so far.
  constexpr int kMostRows = 256;
  // False here means that it was not looked into, not that some pixel is other than white.
  if (bottom - top >= kMostRows) return false;
  for (int y = top; y <= bottom; ++y) {
    const auto runs = std::span(whiteRuns).subspan(rowRuns[y], rowRuns[y + 1] - rowRuns[y]);
    // Finds the first run that starts after left; the one before it is the one that can hold left.
    // Its exclusive end must lie past right, so {2, 5} covers 2 to 4 but not 5.
    const auto run = std::ranges::upper_bound(runs, left, {}, &Run::first);
    if (run == runs.begin() || std::prev(run)->end <= right) return false;
  }
  return true;
}

Pixels Pixels::Filled(int width, int height, Rgba color) {
  return {width, height, std::vector<Rgba>(static_cast<std::size_t>(width) * height, color)};
}

Pixels Pixels::Decode(std::string_view bytes) {
  Pixels result;
  // Interlaced PNGs and other formats go on to SDL_image, while a broken PNG throws.
  if (DecodePng(bytes, false, result)) return result;
  const OwnedSurface surface = DecodeSurface(bytes);
  result = Filled(surface->w, surface->h, {});
  for (int y = 0; y < result.height; ++y) std::copy_n(RowOf(*surface, y), result.width, &result.At(0, y));
  return result;
}

Pixels Pixels::DecodeHalved(std::string_view bytes) {
  Pixels result;
  if (DecodePng(bytes, true, result)) return result;
  const OwnedSurface surface = DecodeSurface(bytes);
  const int width = surface->w;
  const int height = surface->h;
  result = Filled((width + 1) / 2, (height + 1) / 2, {});
  for (int y = 0; y < result.height; ++y) {
    // Here the full picture is in memory already. The last row of an odd height is paired with
    // itself, as in ReadPngRows.
    HalveRows(RowOf(*surface, 2 * y), RowOf(*surface, std::min(2 * y + 1, height - 1)), width,
              &result.At(0, y));
  }
  return result;
}

void Pixels::SavePng(const std::filesystem::path& path) const {
  // The surface borrows these pixels instead of copying them; the cast satisfies SDL's parameter,
  // and saving just reads them.
  OwnedSurface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(data.data()), width, height, 32,
                                                          width * 4, SDL_PIXELFORMAT_RGBA32),
                       SDL_FreeSurface);
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    throw std::runtime_error(fmt::format("Cannot write {}: {}", path.string(), SDL_GetError()));
  }
}

std::shared_ptr<Bitmap> Bitmap::FromEncoded(std::string_view bytes, std::shared_ptr<const void> owner,
                                            int width, int height, bool halved, bool mapped) {
  // Nothing is decoded yet. The given size is that of the full picture, and halving rounds up as
  // DecodeHalved does. Sizes with no pixel data mark a bitmap whose pixels are not in memory.
  auto bitmap =
      halved ? FromPixels({(width + 1) / 2, (height + 1) / 2, {}}) : FromPixels({width, height, {}});
  bitmap->encoded = bytes;
  bitmap->encodedOwner = std::move(owner);
  bitmap->halved = halved;
  bitmap->mapped = mapped;
  return bitmap;
}

std::shared_ptr<Bitmap> Bitmap::FromPixels(Pixels pixels) {
  // Each way of making a bitmap here, apart from the gray copy of an encoded one, passes this
  // test.
  if (pixels.width <= 0 || pixels.height <= 0) throw std::invalid_argument("A bitmap cannot be empty");
  auto bitmap = std::make_shared<Bitmap>();
  bitmap->pixels = std::move(pixels);
  return bitmap;
}

std::shared_ptr<Bitmap> Bitmap::Target(int width, int height) {
  auto bitmap = FromPixels({width, height, {}});
  // No pixel data is kept, so Write refuses a target.
  bitmap->target = true;
  return bitmap;
}

std::shared_ptr<Bitmap> Bitmap::Blank(int width, int height) {
  auto bitmap = FromPixels({width, height, {}});
  bitmap->blank = true;
  // One byte a pixel, all 0, so the bitmap starts wholly clear.
  bitmap->opacity.resize(static_cast<std::size_t>(width) * height);
  return bitmap;
}

Pixels Bitmap::Read() const {
  // Leaves before a summary is made: WriteOpacity does not discard one, so it would go stale.
  if (blank) return WhiteOver(opacity, Width(), {0, 0, Width(), Height()});
  if (!pixels.data.empty()) {
    // Made on the first read and kept until Write discards it.
    if (!summary) summary = std::make_unique<const PixelSummary>(pixels);
    return pixels;
  }
  Pixels read = Reader()();
  if (!summary) summary = std::make_unique<const PixelSummary>(read);
  return read;
}

std::function<Pixels()> Bitmap::Reader() const {
  // The returned function owns copies of what it needs, so it can run after this bitmap has
  // changed or gone. Later writes do not show in it.
  if (blank) {
    return [copy = opacity, width = Width(), height = Height()] {
      return WhiteOver(copy, width, {0, 0, width, height});
    };
  }
  if (!IsEncoded()) return [copy = pixels] { return copy; };
  // The owner is captured, though not used, to keep the memory behind the bytes alive.
  return [bytes = encoded, owner = encodedOwner, halved = halved, mapped = mapped, grayed = grayed] {
    Pixels read = halved ? Pixels::DecodeHalved(bytes) : Pixels::Decode(bytes);
    // Has to wait until decoding is through with the bytes.
    if (mapped) ReleaseMappedPages(bytes);
    if (grayed) MakeGray(read);
    return read;
  };
}

void Bitmap::TakeSummary(std::unique_ptr<const PixelSummary> found) const {
  // The first summary stays and a later one is discarded. Reader makes none, so one found from its
  // pixels comes in here.
  if (!summary) summary = std::move(found);
}

void Bitmap::MakeGray(Pixels& picture) {
  for (Rgba& pixel : picture.data) {
    // The weights add up to 256, so the shift brings white back to 255; pure red gives 19635 >> 8
    // = 76.
    const auto luma = static_cast<std::uint8_t>((pixel.r * 77 + pixel.g * 150 + pixel.b * 29) >> 8);
    pixel = {luma, luma, luma, pixel.a};
  }
}

// A picture that is decoded from its file is grayed as it is decoded, so that it costs nothing until drawn.
Bitmap& Bitmap::Gray() {
  // A blank bitmap is white already, and a target has no pixels here to gray.
  if (target || blank) return *this;
  if (!gray && IsEncoded()) {
    gray = std::make_shared<Bitmap>();
    gray->pixels = {Width(), Height(), {}};
    // The gray bitmap shares the encoded bytes and their owner with this one.
    gray->encoded = encoded;
    gray->encodedOwner = encodedOwner;
    gray->halved = halved;
    gray->mapped = mapped;
    gray->grayed = true;
  } else if (!gray) {
    // Pixels in memory are copied and grayed once; the copy is kept until Write drops it.
    Pixels copy = Read();
    MakeGray(copy);
    gray = FromPixels(std::move(copy));
  }
  return *gray;
}

void Bitmap::Write(int x, int y, const Pixels& patch) {
  // Missing pixel data turns away encoded, target and blank bitmaps alike. Checking before copying
  // leaves the bitmap untouched on failure.
  if (pixels.data.empty() || x < 0 || y < 0 || x + patch.width > Width() || y + patch.height > Height()) {
    throw std::out_of_range("The patch lies outside the bitmap's pixels");
  }
  for (int row = 0; row < patch.height; ++row) {
    std::copy_n(&patch.At(0, row), patch.width, &pixels.At(x, y + row));
  }
  NoteChange(Rect::FromCorners(Vec2(x, y), Vec2(x + patch.width, y + patch.height)));
  // The gray copy and the summary describe the old pixels and are made anew when next asked for.
  gray.reset();
  summary.reset();
}

void Bitmap::WriteOpacity(int x, int y, int width, int height, std::span<const std::uint8_t> bytes) {
  // Empty `bytes` stand for a patch of zeros, which clears the area; otherwise one byte for each
  // pixel is required.
  if (!blank || x < 0 || y < 0 || width < 0 || height < 0 || x + width > Width() || y + height > Height() ||
      (!bytes.empty() && bytes.size() != static_cast<std::size_t>(width) * height)) {
    throw std::out_of_range("The patch lies outside the bitmap's opacity");
  }
  // An empty patch may start at the far edge, where indexing the opacity would go out of range.
  if (width == 0 || height == 0) return;
  for (int row = 0; row < height; ++row) {
    std::uint8_t* target = &opacity[static_cast<std::size_t>(y + row) * Width() + x];
    if (bytes.empty()) {
      std::fill_n(target, width, 0);
    } else {
      std::copy_n(&bytes[static_cast<std::size_t>(row) * width], width, target);
    }
  }
  const Rect area = Rect::FromCorners(Vec2(x, y), Vec2(x + width, y + height));
  // Grows to enclose all writes so far, for RestartChanges. The first area is taken alone, so that
  // the empty start value does not stretch it.
  written = written.IsEmpty() ? area : written.Union(area);
  NoteChange(area);
}

std::span<const std::uint8_t> Bitmap::OpacityAt(int x, int y) const {
  if (!blank || x < 0 || y < 0 || x >= Width() || y >= Height()) return {};
  // Gives the rest of the row from x on: at width 10 and x = 7, three bytes.
  return std::span(opacity).subspan(static_cast<std::size_t>(y) * Width() + x, Width() - x);
}

// Parts that touch are joined where little lies between them that was not written, such as the glyphs along
// a row of an atlas; the rest stay apart, and too many become one.
void Bitmap::NoteChange(const Rect& area) {
  constexpr std::size_t kMostParts = 16;
  Rect joined = area;
  for (auto part = changed.begin(); part != changed.end();) {
    const Rect both = part->Union(joined);
    const bool touches = part->x <= joined.Max().x && joined.x <= part->Max().x &&
                         part->y <= joined.Max().y && joined.y <= part->Max().y;
    // Two 10 by 10 parts side by side join, as 200 <= 1.5 * 200. Touching at a corner they would
    // span 400 against 300, and stay apart.
    if (touches &&
        both.width * both.height <= 1.5f * (part->width * part->height + joined.width * joined.height)) {
      joined = both;
      part = changed.erase(part);
    } else {
      ++part;
    }
  }
  // With 16 parts left over, the new one would be one too many, so all become a single enclosing
  // part.
  if (changed.size() >= kMostParts) {
    for (const Rect& part : changed) joined = joined.Union(part);
    changed.clear();
  }
  changed.push_back(joined);
}

Pixels Bitmap::TakeChanges(int& x, int& y) {
  constexpr int kMostRowsAPart = 256;
  // Callers can repeat the call until it returns an empty picture; x and y are then left as they
  // were.
  if (changed.empty()) return {};
  Rect& part = changed.back();
  x = static_cast<int>(part.x);
  y = static_cast<int>(part.y);
  const int width = static_cast<int>(part.width);
  // A blank bitmap's part goes out in slices, so 600 rows take three calls: 256, 256 and 88. For
  // other bitmaps Height() sets no real limit, as a part lies within the bitmap.
  const int rows = std::min(static_cast<int>(part.height), blank ? kMostRowsAPart : Height());
  Pixels patch;
  if (blank) {
    patch = WhiteOver(opacity, Width(), {x, y, width, rows});
  } else {
    patch = Pixels::Filled(width, rows, {});
    for (int row = 0; row < rows; ++row) std::copy_n(&pixels.At(x, y + row), width, &patch.At(0, row));
  }
  if (rows < static_cast<int>(part.height)) {
    // The rest stays last in the list, so the next call carries on below this slice.
    part = Rect::FromCorners(Vec2(part.x, part.y + static_cast<float>(rows)), part.Max());
  } else {
    changed.pop_back();
  }
  return patch;
}

void Bitmap::RestartChanges() {
  changed.clear();
  // Everything written to a blank bitmap so far is due again, as one part; what lies outside it is
  // still clear. Other bitmaps just forget their changes.
  if (blank && !written.IsEmpty()) changed.push_back(written);
}

}  // namespace Engine
