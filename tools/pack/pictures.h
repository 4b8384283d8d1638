#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "pack/files.h"
#include "pack/library.h"

namespace Pack {

// One picture, ready to be drawn, and where on which page it ends up.
struct Picture {
  std::string svg;
  Place place;
  int width = 0;  // in page pixels
  int height = 0;
  double density = 1;
  // Smeared along a reel, so that it loses nothing seen when its page is halved.
  bool smeared = false;
  std::array<double, 4> border{};  // left, top, right, bottom, in design pixels
  std::optional<std::vector<double>> pivot;
  bool opaque = false;
  // The pages of its own that a screen's pictures go on; empty for the bundle's shared pages.
  std::string pages;

  std::size_t page = 0;
  int x = 0;
  int y = 0;
};

struct Page {
  int width = 0;
  int height = 0;
  int margin = 0;
  // That of its pictures, of which those smeared count as of double density.
  double density = 1;
  std::string png;
};

Picture ReadPicture(const Definition& definition, Library& library);

// Gives every picture its place and draws the pages.
std::vector<Page> MakeAtlas(std::vector<Picture>& pictures, const Cache& cache);

}  // namespace Pack
