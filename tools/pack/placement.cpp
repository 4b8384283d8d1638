/*
 * Turns the short authored way of placing a node into the separate rectangle fields of the
 * engine's node. TakePlacement removes the short keys, works out one Axis for x and one for y, and
 * writes them back as pairs. The anchor gives the starting values, explicit numbers replace them,
 * and margins come last because they depend on the final pivot and position.
 */
#include "pack/placement.h"

#include <fmt/format.h>

#include <array>

namespace Pack {
namespace {

// One direction of a node's rectangle.
struct Axis {
  double anchorMin = 0.5;
  double anchorMax = 0.5;
  double pivot = 0.5;
  double size = 0;
  double at = 0;
};

using Axes = std::array<Axis, 2>;

constexpr Axis kLow{0, 0, 0};
constexpr Axis kMiddle{};
constexpr Axis kHigh{1, 1, 1};
constexpr Axis kStretched{0, 1};

constexpr std::pair<std::string_view, Axes> kAnchors[] = {
    {"center", {kMiddle, kMiddle}},    {"top", {kMiddle, kHigh}},
    {"bottom", {kMiddle, kLow}},       {"left", {kLow, kMiddle}},
    {"right", {kHigh, kMiddle}},       {"top-left", {kLow, kHigh}},
    {"top-right", {kHigh, kHigh}},     {"bottom-left", {kLow, kLow}},
    {"bottom-right", {kHigh, kLow}},   {"fill", {kStretched, kStretched}},
    {"fill-x", {kStretched, kMiddle}}, {"fill-y", {kMiddle, kStretched}},
    {"fill-top", {kStretched, kHigh}}, {"fill-bottom", {kStretched, kLow}},
    {"fill-left", {kLow, kStretched}}, {"fill-right", {kHigh, kStretched}}};

// A list holds min x, min y, max x, max y: [0, 0.5, 1, 0.5] stretches x and keeps y at the middle,
// with the pivot left at 0.5. The y axis points up, as top is the high end.
Axes AxesOfAnchor(const Doc& anchor) {
  if (anchor.IsList()) {
    const std::vector<double> corners = anchor.Numbers(4);
    return {Axis{corners[0], corners[2]}, Axis{corners[1], corners[3]}};
  }
  std::vector<std::string> known;
  for (const auto& [name, axes] : kAnchors) {
    if (name == anchor.Text()) return axes;
    known.emplace_back(name);
  }
  anchor.Fail(fmt::format("unknown anchor '{}'{}", anchor.text, Suggestion(anchor.text, known)));
}

// Moves the rectangle in from both ends, weighted by the pivot: on a stretched axis with pivot
// 0.5, insets of 10 and 30 give at = 5 - 15 = -10 and size = -40. There the insets alone set the
// size, and an authored one is replaced.
void InsetAxis(Axis& axis, double low, double high) {
  axis.at += low * (1 - axis.pivot) - high * axis.pivot;
  if (axis.anchorMin != axis.anchorMax) axis.size = -(low + high);
}

void SetFromPair(Axes& axes, double Axis::* member, const Doc& pair) {
  axes[0].*member = pair.Numbers(2)[0];
  axes[1].*member = pair.Numbers(2)[1];
}

Doc PairOf(const Axes& axes, double Axis::* member, const Place& place) {
  Doc pair = Doc::List(place);
  for (const Axis& axis : axes) pair.items.push_back(Doc::Scalar(FormatNumber(axis.*member), place));
  return pair;
}

// Spreads a list over the fields that hold its parts.
void SplitList(Doc& node, const char* key, const std::array<const char*, 3>& parts, Doc& fields) {
  const Doc* list = node.Find(key);
  if (!list || !list->IsList()) return;
  if (list->items.size() < 2 || list->items.size() > 3) list->FailExpecting("a list of 2 or 3 numbers");
  for (std::size_t index = 0; index < list->items.size(); ++index)
    fields.Set(parts[index], list->items[index]);
  // The list points into the node, so it is removed after its last use.
  node.Take(key);
}

}  // namespace

Doc TakePlacement(Doc& node) {
  Doc fields = Doc::Map(node.place);
  SplitList(node, "rotation", {"rotationX", "rotationY", "rotation"}, fields);
  if (Doc* scale = node.Find("scale"); scale && scale->items.size() == 2) {
    scale->items.push_back(Doc::Scalar("1", scale->place));
  }
  std::optional<Doc> at = node.Take("at");
  if (at && at->items.size() == 3) {
    fields.Set("z", at->items.back());
    at->items.pop_back();
  }

  const auto anchor = node.Take("anchor");
  const auto size = node.Take("size");
  const auto pivot = node.Take("pivot");
  const auto margin = node.Take("margin");
  Axes axes = anchor ? AxesOfAnchor(*anchor) : Axes{};
  if (at) SetFromPair(axes, &Axis::at, *at);
  if (size) SetFromPair(axes, &Axis::size, *size);
  if (pivot) SetFromPair(axes, &Axis::pivot, *pivot);
  std::vector<double> sides = margin ? margin->Numbers(margin->items.size() == 2 ? 2 : 4) : std::vector{0.0};
  const auto side = [&](std::size_t index) { return sides[index % sides.size()]; };
  // Sides come as left, top, right, bottom. With two numbers the index wraps, so right repeats
  // left and bottom repeats top.
  InsetAxis(axes[0], side(0), side(2));
  InsetAxis(axes[1], side(3), side(1));

  // Any one of these keys writes all four fields, with defaults for what was not given; a margin
  // alone writes just the position.
  if (anchor || size || pivot) {
    fields.Set("anchorMin", PairOf(axes, &Axis::anchorMin, node.place));
    fields.Set("anchorMax", PairOf(axes, &Axis::anchorMax, node.place));
    fields.Set("pivot", PairOf(axes, &Axis::pivot, node.place));
    fields.Set("size", PairOf(axes, &Axis::size, node.place));
  }
  if (at || margin) fields.Set("at", PairOf(axes, &Axis::at, node.place));
  return fields;
}

}  // namespace Pack
