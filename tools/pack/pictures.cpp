#include "pack/pictures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "pack/bitmap.h"
#include "pack/svg.h"

namespace Pack {
namespace {

constexpr int kPageSize = 2048;
constexpr int kLargestPicture = 4096;
constexpr int kAtlasMargin = 2;
// Pictures of more design pixels than this are backgrounds: soft, and costly to load at double density.
constexpr double kLargeArea = 300'000;
// Change this when the same SVG would come out as other pixels.
constexpr std::string_view kDrawingVersion = "picture 1";

// Smears the art along the way a reel moves.
std::string MotionBlurred(const std::string& body, const Doc& blur, const ViewBox& view) {
  const double amount = blur.Text() == "true" ? view.height / 16 : blur.Number();
  return fmt::format(
      R"(<filter id="motion" filterUnits="userSpaceOnUse" x="{}" y="{}" width="{}" height="{}">)"
      R"(<feGaussianBlur stdDeviation="0.4 {}"/></filter><g filter="{}">{}</g>)",
      view.x, view.y, view.width, view.height, amount, "url(#motion)", body);
}

std::string DrawingOf(const Doc& doc, const ViewBox& view) {
  std::string body;
  if (const Doc* svg = doc.Find("svg")) {
    for (const Doc& layer : svg->AsList()) body += layer.Text();
  }
  if (const Doc* emoji = doc.Find("emoji")) {
    body += fmt::format(R"svg(<emoji x="{}" y="{}" size="{}" filter="shadow(2)">{}</emoji>)svg",
                        view.x + view.width / 2, view.y + view.height / 2,
                        std::min(view.width, view.height) * 0.9, emoji->Text());
  }
  if (const Doc* over = doc.Find("over")) body += over->Text();
  if (body.empty()) doc.Fail("a picture needs 'svg' or 'emoji'");
  return body;
}

std::string RecipeOf(const Picture& picture) {
  return fmt::format("{} {} {} {}", kDrawingVersion, picture.width, picture.height, picture.svg);
}

std::string DrawPicture(const Picture& picture) {
  try {
    Bitmap bitmap = DrawSvg(EmbedEmoji(picture.svg), picture.width, picture.height);
    bitmap.BleedColors();
    return bitmap.ToPng();
  } catch (const std::runtime_error& error) {
    throw ContentError(picture.place, error.what());
  }
}

bool NeedsOwnPage(const Picture& picture) {
  return std::max(picture.width, picture.height) > kPageSize - 2 * kAtlasMargin ||
         picture.width * picture.height > kPageSize * kPageSize / 6;
}

// Fills pages with shelves of pictures, which must come tallest first.
class Shelves {
 public:
  Shelves(std::vector<Page>& pages, double density) : pages(pages), density(density) {}

  // A page of pictures at double density may be halved where the screen needs no more; each picture
  // therefore starts on an even pixel, so that it keeps whole pixels of its own.
  void Put(Picture& picture) {
    const int width = RoundUpToEven(picture.width) + 2 * kAtlasMargin;
    const int height = RoundUpToEven(picture.height) + 2 * kAtlasMargin;
    auto shelf =
        std::ranges::find_if(shelves, [&](const Shelf& one) { return one.used + width <= kPageSize; });
    if (shelf == shelves.end()) shelf = shelves.insert(shelf, NewShelf(height));
    picture.page = shelf->page;
    picture.x = shelf->used + kAtlasMargin;
    picture.y = shelf->top + kAtlasMargin;
    shelf->used += width;
    pages[shelf->page].width = std::max(pages[shelf->page].width, shelf->used);
  }

 private:
  struct Shelf {
    std::size_t page;
    int top;
    int used = 0;
  };

  static int RoundUpToEven(int pixels) { return pixels + pixels % 2; }

  Shelf NewShelf(int height) {
    if (shelves.empty() || pages.back().height + height > kPageSize)
      pages.push_back({.margin = kAtlasMargin, .density = density});
    const Shelf shelf{pages.size() - 1, pages.back().height};
    pages.back().height += height;
    return shelf;
  }

  std::vector<Page>& pages;
  double density;
  std::vector<Shelf> shelves;
};

// Small pictures share pages with others of their density, so that a page of fine ones can be loaded at
// half its size as a whole. Smeared pictures go with the fine ones that they stand in for while a reel
// spins, so that the reel draws from one page. Those that a screen keeps on pages of its own share only
// with each other, so that the screen waits for the decoding of no picture that it does not show.
std::vector<Page> LayOutPages(std::vector<Picture>& pictures) {
  std::vector<Page> pages;
  std::map<std::pair<std::string, double>, std::vector<Picture*>> small;
  for (Picture& picture : pictures) {
    if (NeedsOwnPage(picture)) {
      picture.page = pages.size();
      pages.push_back({.width = picture.width, .height = picture.height, .density = picture.density});
    } else {
      small[{picture.pages, picture.smeared ? std::max(picture.density, 2.0) : picture.density}].push_back(
          &picture);
    }
  }
  for (auto& [kind, group] : small) {
    const double density = kind.second;
    std::ranges::sort(group, {}, [](const Picture* picture) { return std::pair(-picture->height, picture); });
    Shelves shelves(pages, density);
    for (Picture* picture : group) shelves.Put(*picture);
  }
  return pages;
}

}  // namespace

Picture ReadPicture(const Definition& definition, Library& library) {
  Doc doc = library.Flatten(Section::Picture, library.Instantiate(definition));
  DropRemovals(doc);
  doc.AllowOnly(
      {"size", "svg", "emoji", "over", "centered", "border", "opaque", "density", "blur", "fps", "pivot"},
      "a picture");
  const Doc* size = doc.Find("size");
  if (!size) doc.Fail("a picture needs a 'size'");
  ViewBox view{0, 0, size->Numbers(2)[0], size->Numbers(2)[1]};
  if (const Doc* centered = doc.Find("centered"); centered && centered->Flag()) {
    view.x = -view.width / 2;
    view.y = -view.height / 2;
  }

  Picture picture;
  picture.place = definition.body.keyPlace;
  picture.smeared = definition.blurred;
  picture.density = view.width * view.height > kLargeArea || picture.smeared ? 1 : 2;
  if (const Doc* density = doc.Find("density")) picture.density = density->Number();
  const double width = std::round(view.width * picture.density);
  const double height = std::round(view.height * picture.density);
  if (std::min(width, height) < 1 || std::max(width, height) > kLargestPicture) {
    size->Fail(fmt::format("a picture is from 1 to {} pixels wide and high", kLargestPicture));
  }
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  if (const Doc* opaque = doc.Find("opaque")) picture.opaque = opaque->Flag();
  if (const Doc* pivot = doc.Find("pivot")) picture.pivot = pivot->Numbers(2);
  if (const Doc* border = doc.Find("border")) {
    const std::vector<double> sides = border->Numbers(border->items.size() == 2 ? 2 : 4);
    for (std::size_t side = 0; side < 4; ++side) picture.border[side] = sides[side % sides.size()];
  }

  std::string body = DrawingOf(doc, view);
  if (const Doc* blur = doc.Find("blur"); blur && definition.blurred) body = MotionBlurred(body, *blur, view);
  std::vector<Place> places{picture.place};
  if (const Doc* svg = doc.Find("svg")) places.push_back(svg->place);
  picture.svg = ComposeSvg(body, library.SharedSvg(places), view, picture.place);
  return picture;
}

std::vector<Page> MakeAtlas(std::vector<Picture>& pictures, const Cache& cache) {
  std::vector<Page> pages = LayOutPages(pictures);
  std::vector<std::string> recipes(pages.size(), "page");
  for (const Picture& picture : pictures) {
    recipes[picture.page] += fmt::format(" {} {} {}", picture.x, picture.y, DigestOf(RecipeOf(picture)));
  }

  const auto drawn = [&](const Picture& picture) {
    return cache.Get(RecipeOf(picture), [&] { return DrawPicture(picture); });
  };
  ForEachInParallel(pictures.size(), [&](std::size_t index) {
    if (!cache.Has(RecipeOf(pictures[index]))) drawn(pictures[index]);
  });
  ForEachInParallel(pages.size(), [&](std::size_t index) {
    Page& page = pages[index];
    page.png = cache.Get(recipes[index], [&] {
      Bitmap sheet(page.width, page.height);
      for (const Picture& picture : pictures) {
        if (picture.page != index) continue;
        if (page.margin == 0) return drawn(picture);
        sheet.Paste(Bitmap::FromPng(drawn(picture)), picture.x, picture.y, page.margin);
      }
      return sheet.ToPng();
    });
  });
  return pages;
}

}  // namespace Pack
