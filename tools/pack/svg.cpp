/*
 * Assembles the SVG text of a picture by searching and replacing in strings, without parsing XML,
 * so attributes need a space before them and double quotes around the value. ComposeSvg adds the
 * shared elements that the body needs, lets ShortForms turn short gradients and filters into
 * definitions, and wraps it all in one document. Emoji tags stay in that text; EmbedEmoji replaces
 * them with images just before drawing, so that the text by which a picture is cached holds no
 * pixels.
 */
#include "pack/svg.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "core/crypto.h"
#include "pack/bitmap.h"

namespace Pack {
namespace {

constexpr auto kNowhere = std::string::npos;

// The space before the name keeps 'id' from matching the end of a longer name. A missing attribute
// and an empty one both give an empty string.
std::string AttributeOf(std::string_view tag, std::string_view name) {
  const std::string opening = fmt::format(" {}=\"", name);
  const std::size_t start = tag.find(opening);
  if (start == kNowhere) return "";
  tag.remove_prefix(start + opening.size());
  return std::string(tag.substr(0, tag.find('"')));
}

// Adds the outermost elements of `text` under their ids; an earlier one wins.
void IndexElements(std::string_view text, std::map<std::string, std::string>& elements) {
  // Counts the open elements: for a group that holds one self-closed path it goes 1, 1, 0, and the
  // return to 0 marks the end of an outermost element.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t open = text.find('<'); open != kNowhere; open = text.find('<', open + 1)) {
    const std::size_t close = text.find('>', open);
    if (close == kNowhere) return;
    if (text[open + 1] == '!') continue;
    if (depth == 0) start = open;
    if (text[open + 1] == '/') {
      --depth;
    } else if (text[close - 1] != '/') {
      ++depth;
    }
    if (depth > 0) continue;
    const std::string_view element = text.substr(start, close + 1 - start);
    elements.emplace(AttributeOf(element, "id"), element);
  }
}

std::vector<std::string> IdsReferredTo(const std::string& svg) {
  std::vector<std::string> ids;
  for (const std::string_view opening : {"url(#", "href=\"#"}) {
    for (std::size_t at = svg.find(opening); at != kNowhere; at = svg.find(opening, at)) {
      at += opening.size();
      ids.push_back(svg.substr(at, svg.find_first_of(")\"", at) - at));
    }
  }
  return ids;
}

// Taking only what is used keeps a picture in the cache when other shared elements change.
std::string SharedElementsUsedBy(const std::string& body, const std::vector<std::string>& shared,
                                 const Place& place) {
  std::map<std::string, std::string> elements;
  for (const std::string& text : shared) IndexElements(text, elements);
  std::string used;
  std::vector<std::string> wanted = IdsReferredTo(body);
  // Each element taken adds the ids that it refers to in turn. An id already declared in the body
  // or in what was taken is skipped, which lets the body override a shared element and ends
  // circular references.
  while (!wanted.empty()) {
    const std::string id = wanted.back();
    wanted.pop_back();
    const std::string declaration = fmt::format(" id=\"{}\"", id);
    if (body.find(declaration) != kNowhere || used.find(declaration) != kNowhere) continue;
    if (!elements.contains(id)) throw ContentError(place, fmt::format("no SVG element has the id '{}'", id));
    used += elements[id];
    std::ranges::copy(IdsReferredTo(elements[id]), std::back_inserter(wanted));
  }
  return used;
}

std::vector<std::string> WordsOf(std::string_view text, std::string_view separators) {
  std::vector<std::string> words;
  for (std::size_t at = text.find_first_not_of(separators); at != kNowhere;) {
    const std::size_t end = text.find_first_of(separators, at);
    words.emplace_back(text.substr(at, end - at));
    at = text.find_first_not_of(separators, end);
  }
  return words;
}

// Spells out `down(...)`, `glow(...)` and their kin as definitions.
class ShortForms {
 public:
  ShortForms(const ViewBox& view, const Place& place) : view(view), place(place) {}

  std::string Expand(std::string svg) {
    for (const std::string_view attribute : {"fill=\"", "stroke=\"", "filter=\""}) {
      for (std::size_t at = svg.find(attribute); at != kNowhere; at = svg.find(attribute, at)) {
        at += attribute.size();
        const std::string value = svg.substr(at, svg.find('"', at) - at);
        if (value.find('(') == kNowhere || value.starts_with("url") || value.starts_with("rgb") ||
            value.starts_with("hsl")) {
          continue;
        }
        const std::string id = Define(value, attribute.starts_with("filter"));
        svg.replace(at, value.size(), fmt::format("url(#{})", id));
      }
    }
    return svg;
  }

  const std::string& Definitions() const { return definitions; }

 private:
  // One id stands for one text, so a gradient used in several places is defined once. The ids
  // count up from short0, because the size is read before the entry goes in.
  std::string Define(const std::string& value, bool isFilter) {
    const auto [entry, isNew] = ids.try_emplace(value, fmt::format("short{}", ids.size()));
    if (isNew) definitions += isFilter ? Filter(entry->second, value) : Gradient(entry->second, value);
    return entry->second;
  }

  // Splits at brackets and commas, so a colour inside must be written without them. Stops without
  // an offset are spread evenly: 'down(red, white, blue)' gives 0, 0.5 and 1. A single stop gets
  // 0, where the formula would divide by zero.
  std::string Gradient(const std::string& id, const std::string& value) const {
    const std::vector<std::string> words = WordsOf(value, "(),");
    const std::string& shape = words.front();
    std::string stops;
    for (std::size_t index = 1; index < words.size(); ++index) {
      const std::vector<std::string> stop = WordsOf(words[index], " \n");
      if (stop.empty()) continue;
      const double spread = words.size() > 2 ? (index - 1.0) / (words.size() - 2.0) : 0;
      stops += fmt::format(R"(<stop offset="{}" stop-color="{}"/>)",
                           stop.size() > 1 ? stop[1] : FormatNumber(spread), stop[0]);
    }
    if (shape == "radial") return fmt::format(R"(<radialGradient id="{}">{}</radialGradient>)", id, stops);
    if (shape != "down" && shape != "across" && shape != "diagonal") {
      throw ContentError(
          place, fmt::format("unknown gradient '{}'; there are: down, across, diagonal, radial", shape));
    }
    // The booleans print as 0 or 1 and give the end point of the gradient: down is (0, 1), across
    // (1, 0) and diagonal (1, 1).
    return fmt::format(R"(<linearGradient id="{}" x2="{:d}" y2="{:d}">{}</linearGradient>)", id,
                       shape != "down", shape != "across", stops);
  }

  // The region is generous because the filtered element may be moved or scaled.
  std::string Filter(const std::string& id, const std::string& value) const {
    // Each step reads the result named art and leaves its own under the same name, so the steps
    // apply in the order written. This first one, an offset by nothing, puts the source under that
    // name.
    std::string steps = R"(<feOffset in="SourceGraphic" result="art"/>)";
    for (const std::string& call : WordsOf(value, ")")) {
      const std::vector<std::string> words = WordsOf(call, "(, \n");
      if (!words.empty()) steps += FilterStep(words);
    }
    // For a view of 100 by 50 the reach is 200 and the region runs from -200 to 200 both ways,
    // which covers a view that starts at 0 as well as one centred on 0.
    const double reach = std::max(view.width, view.height) * 2;
    return fmt::format(R"(<filter id="{}" filterUnits="userSpaceOnUse" x="{}" y="{}" width="{}" height="{}" )"
                       R"(color-interpolation-filters="sRGB">{}</filter>)",
                       id, -reach, -reach, reach * 2, reach * 2, steps);
  }

  std::string FilterStep(const std::vector<std::string>& words) const {
    const auto argument = [&](std::size_t index, const char* usual) {
      return index < words.size() ? words[index] : usual;
    };
    // Fills the shape with the colour and lays the art on top. The steps passed in must end in a
    // result named shape.
    const auto behind = [](const std::string& shape, const std::string& color) {
      return fmt::format(
          R"({}<feFlood flood-color="{}"/><feComposite in2="shape" operator="in" result="back"/>)"
          R"(<feMerge result="art"><feMergeNode in="back"/><feMergeNode in="art"/></feMerge>)",
          shape, color);
    };
    // The tag is left open here, and each use below closes it in its own way.
    const std::string blur = fmt::format(R"(<feGaussianBlur in="art" stdDeviation="{}")", argument(1, "3"));
    // Multiplies the blurred alpha, which is capped at 1: an alpha of 0.1 becomes 0.2 with slope
    // 2, still soft, but 1 with slope 14, a hard edge.
    const auto steepened = [](int slope) {
      return fmt::format(R"(<feComponentTransfer result="shape"><feFuncA type="linear" slope="{}"/>)"
                         "</feComponentTransfer>",
                         slope);
    };
    const std::string& name = words.front();
    if (name == "blur") return blur + R"( result="art"/>)";
    if (name == "glow") return behind(blur + "/>" + steepened(2), argument(2, "#ffd24a"));
    if (name == "outline") return behind(blur + "/>" + steepened(14), argument(2, "#000"));
    if (name == "shadow") {
      // One number sets both blur and drop, so shadow(4) is blurred by 4 and moved down by 4.
      const std::string drop = fmt::format(R"(/><feOffset dy="{}" result="shape"/>)", argument(1, "3"));
      return behind(blur + drop, argument(2, "#000a"));
    }
    if (name == "hue" || name == "saturate") {
      return fmt::format(R"(<feColorMatrix in="art" type="{}" values="{}" result="art"/>)",
                         name == "hue" ? "hueRotate" : "saturate", argument(1, "0"));
    }
    throw ContentError(
        place,
        fmt::format("unknown filter '{}'; there are: blur, glow, outline, shadow, hue, saturate", name));
  }

  const ViewBox& view;
  const Place& place;
  std::map<std::string, std::string> ids;
  std::string definitions;
};

// The tag's x and y name the centre, so x 50 with size 90 puts the left edge at 50 - 45 = 5. The
// attributes listed below move to a group around the image; others are dropped.
std::string EmojiImage(std::string_view tag, const std::string& glyph) {
  const auto number = [&](std::string_view name, double usual) {
    return ParseNumber(AttributeOf(tag, name)).value_or(usual);
  };
  const double size = number("size", 100);
  std::string kept;
  for (const std::string_view name : {"id", "filter", "transform", "opacity", "clip-path", "mask"}) {
    const std::string value = AttributeOf(tag, name);
    if (!value.empty()) kept += fmt::format(R"( {}="{}")", name, value);
  }
  return fmt::format(
      R"(<g{}><image x="{}" y="{}" width="{}" height="{}" href="data:image/png;base64,{}"/></g>)", kept,
      number("x", 0) - size / 2, number("y", 0) - size / 2, size, size,
      Core::ToBase64(DrawEmoji(glyph).ToPng()));
}

}  // namespace

std::string ComposeSvg(const std::string& body, const std::vector<std::string>& shared, const ViewBox& view,
                       const Place& place) {
  if (body.find("feDropShadow") != kNowhere) {
    throw ContentError(place, "the rasteriser drops feDropShadow; write filter=\"shadow(4)\"");
  }
  // One object serves both texts, so they share definitions and no id is given out twice.
  // Definitions() is complete after both calls to Expand.
  ShortForms shortForms(view, place);
  const std::string used = shortForms.Expand(SharedElementsUsedBy(body, shared, place));
  const std::string drawing = shortForms.Expand(body);
  // With preserveAspectRatio set to none the drawing fills its whole pixel size, even where
  // rounding has changed the proportions a little.
  return fmt::format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
      R"(viewBox="{} {} {} {}" preserveAspectRatio="none" font-family="League Spartan" font-weight="bold" )"
      R"(text-anchor="middle" stroke-linejoin="round" paint-order="stroke">{}<defs>{}{}</defs></svg>)",
      view.x, view.y, view.width, view.height, drawing, used, shortForms.Definitions());
}

std::string EmbedEmoji(const std::string& svg) {
  constexpr std::string_view kClosing = "</emoji>";
  std::string result = svg;
  // The search goes on from the start of the replacement, which holds no further emoji tag.
  for (std::size_t at = result.find("<emoji"); at != kNowhere; at = result.find("<emoji", at)) {
    const std::size_t glyph = result.find('>', at) + 1;
    const std::size_t end = result.find(kClosing, at);
    // Thrown without a place; DrawPicture catches it and adds the picture's.
    if (end == kNowhere) throw std::runtime_error("<emoji> is never closed");
    const std::string image = EmojiImage(result.substr(at, glyph - at), result.substr(glyph, end - glyph));
    result.replace(at, end + kClosing.size() - at, image);
  }
  return result;
}

}  // namespace Pack
