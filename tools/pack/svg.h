#pragma once

#include <string>
#include <vector>

#include "pack/document.h"

namespace Pack {

// The part of the plane that a picture shows, in design pixels.
struct ViewBox {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// A whole SVG document around `body`. Of the shared texts it takes the elements that the body refers to
// by id, and it spells out the short forms of gradients and filters. `<emoji>` elements stay.
std::string ComposeSvg(const std::string& body, const std::vector<std::string>& shared, const ViewBox& view,
                       const Place& place);

// Replaces each `<emoji>` element by a bitmap of the colour glyph.
std::string EmbedEmoji(const std::string& svg);

}  // namespace Pack
