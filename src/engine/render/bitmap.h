#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace Engine {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  bool operator==(const Rgba&) const = default;
};

/// A decoded picture with straight alpha, top row first.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<Rgba> data;

  static Pixels Filled(int width, int height, Rgba color);
  /// Reads a PNG or JPEG file's bytes. Throws when they are no picture.
  static Pixels Decode(std::string_view bytes);
  /// The same at half the width and height, rounded up, each pixel the mean of four, weighed by their
  /// opacity. A PNG that is not interlaced is halved as its rows are read, never held at full size.
  static Pixels DecodeHalved(std::string_view bytes);

  Rgba& At(int x, int y) { return data[static_cast<std::size_t>(y) * width + x]; }
  const Rgba& At(int x, int y) const { return data[static_cast<std::size_t>(y) * width + x]; }
  void SavePng(const std::filesystem::path& path) const;

  bool operator==(const Pixels&) const = default;
};

/// What drawing needs to know of a picture's pixels once they are gone: which cells of them are clear, and
/// where they are solid white. Both take in the pixel around each, since smoothing reads one beyond.
class PixelSummary {
 public:
  static constexpr int kCellSize = 16;

  explicit PixelSummary(const Pixels& pixels);

  /// Whether nothing shows in this part of the picture, in pixels from the top left.
  bool IsClear(const Rect& area) const;
  /// Whether this part of the picture shows solid white, so that it draws as plain colour.
  bool IsSolidWhite(const Rect& area) const;

 private:
  /// Of solid white pixels in a row, from `first` to before `end`.
  struct Run {
    int first = 0;
    int end = 0;
  };

  int width = 0;
  int height = 0;
  int columns = 0;
  int rows = 0;
  /// For each corner of the cells, how many cells above and left of it show something.
  std::vector<std::uint32_t> shownBefore;
  std::vector<Run> whiteRuns;
  /// Where each row's runs start in `whiteRuns`, and where the last one's end.
  std::vector<std::uint32_t> rowRuns;
};

/// What a device keeps a texture for. The device uploads it when it is first drawn and drops the texture
/// when the bitmap has gone, so a bitmap that is never drawn costs only its bytes.
class Bitmap : public std::enable_shared_from_this<Bitmap> {
 public:
  /// Decoded whenever the device needs its pixels, halved where `halved` says so, and then `width` and
  /// `height` are those of the whole picture.
  /// `owner` keeps the bytes alive. Where `mapped` says that they are a file's that MapFile mapped, their
  /// pages are given back to the system each time they have been decoded.
  static std::shared_ptr<Bitmap> FromEncoded(std::string_view bytes, std::shared_ptr<const void> owner,
                                             int width, int height, bool halved = false, bool mapped = false);
  static std::shared_ptr<Bitmap> FromPixels(Pixels pixels);
  /// A bitmap that is drawn into; its content lives only on the device.
  static std::shared_ptr<Bitmap> Target(int width, int height);
  /// White, clear until written, its opacity kept one byte a pixel. The device is given only the parts
  /// written, so what is never written must never be drawn.
  static std::shared_ptr<Bitmap> Blank(int width, int height);

  int Width() const { return pixels.width; }
  int Height() const { return pixels.height; }
  bool IsTarget() const { return target; }
  /// Whether it was made blank and holds only opacity.
  bool IsBlank() const { return blank; }
  Pixels Read() const;
  /// Whether reading it decodes a file.
  bool IsEncoded() const { return !encoded.empty() && pixels.data.empty(); }
  /// The pixels of the file that reading it decodes: a halved picture is read whole.
  int PixelsToDecode() const { return pixels.width * pixels.height * (halved ? 4 : 1); }
  /// Reads the pixels as Read does, on any thread, without touching the bitmap; hand what it found to
  /// TakeSummary.
  std::function<Pixels()> Reader() const;
  void TakeSummary(std::unique_ptr<const PixelSummary> found) const;

  /// The same picture without colour. A target is returned as it is.
  Bitmap& Gray();
  /// Known from the first reading of the pixels until they are next written; none for a target.
  const PixelSummary* Summary() const { return summary.get(); }

  /// Replaces part of a bitmap made from pixels.
  void Write(int x, int y, const Pixels& patch);
  /// Replaces the opacity of part of a blank bitmap, `width` bytes a row; no bytes make it clear.
  void WriteOpacity(int x, int y, int width, int height, std::span<const std::uint8_t> opacity = {});
  /// A row of a blank bitmap's opacity, from `x` on.
  std::span<const std::uint8_t> OpacityAt(int x, int y) const;
  /// One part written since it was last taken, and where it lies; empty when none is left. A blank
  /// bitmap's parts are at most a few hundred rows, so that each costs little memory.
  Pixels TakeChanges(int& x, int& y);
  /// Drops the parts not yet taken, for a device that reads the whole picture; a blank bitmap, which is
  /// never read whole, hands out all that was ever written to it again instead.
  void RestartChanges();

 private:
  static void MakeGray(Pixels& picture);
  void NoteChange(const Rect& area);

  Pixels pixels;
  std::string_view encoded;
  std::shared_ptr<const void> encodedOwner;
  bool halved = false;
  bool mapped = false;
  bool grayed = false;
  bool target = false;
  bool blank = false;
  std::vector<std::uint8_t> opacity;
  /// Apart where they lie apart, so that what lies between them is not handed out.
  std::vector<Rect> changed;
  /// Of a blank bitmap, the bounds of all ever written.
  Rect written;
  std::shared_ptr<Bitmap> gray;
  mutable std::unique_ptr<const PixelSummary> summary;
};

}  // namespace Engine
