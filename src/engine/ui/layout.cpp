/*
 * Sizes and positions nodes just before a draw, through a BeforeDraw handler that a layout holds
 * while enabled. A group's Arrange collects its children, has Measure work out the space they
 * need, resizes its node if asked to, and lets Place set them out. Measure also leaves behind the
 * share length or cells per line that Place reads, so it has to run first. Node y grows upwards,
 * so columns and grids are filled downwards from the top edge.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/label.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

// Nine placements are read row by row from the top left, with y = 1 at the top: index 5 gives (1,
// 0.5), the middle of the right edge.
Vec2 PlacementFractions(Placement placement) {
  const int index = static_cast<int>(placement);
  return {static_cast<float>(index % 3) / 2, 1 - static_cast<float>(index / 3) / 2};
}

}  // namespace

void Layout::OnEnable() {
  arranging = Scene::Current().BeforeDraw.Add(this, &Layout::Arrange);
}

void Layout::OnDisable() {
  arranging.Cancel();
}

void SizeFitter::Describe(Core::TypeTable<SizeFitter>& type) {
  type.Base<Component>().Field("fitWidth", &SizeFitter::fitWidth).Field("fitHeight", &SizeFitter::fitHeight);
}

void SizeFitter::Arrange() {
  Node& node = GetNode();
  Label* label = node.Get<Label>();
  if (label == nullptr) return;
  // Width comes first, so that the height is asked of the label at its new width.
  if (fitWidth) node.SetSize({label->PreferredSize().x, node.Size().y});
  if (fitHeight) node.SetSize({node.Size().x, label->PreferredSize().y});
}

void LayoutItem::Describe(Core::TypeTable<LayoutItem>& type) {
  type.Base<Component>().Field("ignore", &LayoutItem::ignore).Field("share", &LayoutItem::share);
}

void LayoutGroup::Describe(Core::TypeTable<LayoutGroup>& type) {
  type.Base<Component>()
      .Field("padding", &LayoutGroup::padding)
      .Field("align", &LayoutGroup::align)
      .Field("fitWidth", &LayoutGroup::fitWidth)
      .Field("fitHeight", &LayoutGroup::fitHeight);
}

void LayoutGroup::Arrange() {
  CollectItems();
  Node& node = GetNode();
  // Padding is left, top, right, bottom in x, y, z, w.
  const Vec2 margins(padding.x + padding.z, padding.y + padding.w);
  const Vec2 needed = Measure(collected, glm::max(node.Size() - margins, Vec2(0)));
  const Vec2 whole = needed + margins;
  if (fitWidth || fitHeight)
    node.SetSize({fitWidth ? whole.x : node.Size().x, fitHeight ? whole.y : node.Size().y});

  // Without a rectangle, the content is laid around the node's origin: 100 by 40 aligned top left
  // gives {0, -40, 100, 40}. An outer group reads this through BoundsOf.
  extent = node.HasRect() ? node.LocalRect() : Aligned(whole, Rect{});
  const Rect room =
      Rect::FromCorners(extent.Min() + Vec2(padding.x, padding.w), extent.Max() - Vec2(padding.z, padding.y));
  Place(collected, room, needed);
}

void LayoutGroup::CollectItems() {
  collected.clear();
  for (const Core::Own<Node>& child : GetNode().Children()) {
    const auto* settings = child->Get<LayoutItem>();
    if (!child->ActiveSelf() || (settings != nullptr && settings->ignore)) continue;
    // Inner layouts go first, so that the bounds read next are this frame's, whichever handler
    // runs first.
    auto* inner = child->Get<Layout>();
    if (inner != nullptr && inner->Enabled()) inner->Arrange();
    collected.push_back({child.Get(), BoundsOf(*child), settings != nullptr ? settings->share : 0});
  }
}

Rect LayoutGroup::BoundsOf(const Node& node) {
  if (node.HasRect()) return node.LocalRect();
  if (const auto* group = node.Get<LayoutGroup>()) return group->extent;
  auto* graphic = node.Get<Graphic>();
  return graphic != nullptr ? graphic->LocalBounds() : Rect{};
}

Rect LayoutGroup::Aligned(Vec2 size, const Rect& room) const {
  // Content larger than the room gives a negative difference: 260 centred in 200 starts 30 before
  // the room.
  const Vec2 corner = room.Min() + (room.Size() - size) * PlacementFractions(align);
  return {corner.x, corner.y, size.x, size.y};
}

// Anchoring at the top left keeps the items in place when the group is switched off and its node resized.
void LayoutGroup::Put(const Item& item, const Rect& slot) {
  Node& node = *item.node;
  // Without a rectangle there is nothing to resize; the node is moved until its bounds are centred
  // in the slot.
  if (!node.HasRect()) return node.SetLocalPosition(slot.Center() - item.bounds.Center());
  node.SetAnchors({0, 1}, {0, 1});
  node.SetSize(slot.Size());
  // A node's position is that of its pivot: a slot of 100 by 40 at (10, 20) with a centred pivot
  // gives (60, 40).
  node.SetLocalPosition(slot.Min() + slot.Size() * node.Pivot());
}

void LineLayout::Describe(Core::TypeTable<LineLayout>& type) {
  type.Base<LayoutGroup>().Field("spacing", &LineLayout::spacing).Field("stretch", &LineLayout::stretch);
}

Vec2 LineLayout::Measure(const std::vector<Item>& items, Vec2 room) {
  Vec2 needed(0);
  float shares = 0;
  for (const Item& item : items) {
    const Vec2 size = item.bounds.Size();
    // Items with a share count as zero length here and split what is left. In a room of 310 with
    // spacing 10, a fixed 50 and shares 1 and 2 leave 240, so they get 80 and 160.
    needed[axis] += (item.share > 0 ? 0 : size[axis]) + (&item != items.data() ? spacing : 0);
    needed[1 - axis] = std::max(needed[1 - axis], size[1 - axis]);
    shares += std::max(item.share, 0.f);
  }
  lengthPerShare = shares > 0 ? std::max(room[axis] - needed[axis], 0.f) / shares : 0;
  needed[axis] += lengthPerShare * shares;
  return needed;
}

void LineLayout::Place(const std::vector<Item>& items, const Rect& room, Vec2 needed) {
  const Rect line = Aligned(needed, room);
  float travelled = 0;
  for (const Item& item : items) {
    Vec2 size = item.bounds.Size();
    if (item.share > 0) size[axis] = item.share * lengthPerShare;
    if (stretch && item.node->HasRect()) size[1 - axis] = room.Size()[1 - axis];

    Rect slot = Aligned(size, room);
    if (axis == 0) {
      slot.x = line.x + travelled;
    } else {
      // From a top of 200 with spacing 10, a 40 high item sits at 160 and a 30 high one after it
      // at 120.
      slot.y = line.Max().y - travelled - size.y;
    }
    Put(item, slot);
    travelled += size[axis] + spacing;
  }
}

void GridLayout::Describe(Core::TypeTable<GridLayout>& type) {
  type.Base<LayoutGroup>()
      .Field("cellSize", &GridLayout::cellSize)
      .Field("spacing", &GridLayout::spacing)
      .Field("columns", &GridLayout::columns)
      .Field("rows", &GridLayout::rows);
}

Vec2 GridLayout::Measure(const std::vector<Item>& items, Vec2 room) {
  if (items.empty()) return Vec2(0);
  const float count = static_cast<float>(items.size());
  // The last cell needs no spacing after it, so one is added to the room: 320 with cells of 100
  // and spacing 10 fits 330 / 110 = 3. The small extra absorbs rounding.
  const float fitting = std::floor((room.x + spacing.x + 0.001f) / std::max(cellSize.x + spacing.x, 1.f));
  const int given = rows > 0 ? rows : columns;
  // At least 1, as Place divides by it.
  const float perLine = std::clamp(given > 0 ? static_cast<float>(given) : fitting, 1.f, count);
  cellsPerLine = static_cast<int>(perLine);

  const float lines = std::ceil(count / perLine);
  // Given rows, a line is a column: 8 items in 2 rows make 4 lines, so 4 cells across and 2 down.
  const Vec2 cells = rows > 0 ? Vec2(lines, perLine) : Vec2(perLine, lines);
  return cells * (cellSize + spacing) - spacing;
}

void GridLayout::Place(const std::vector<Item>& items, const Rect& room, Vec2 needed) {
  const Rect grid = Aligned(needed, room);
  int index = 0;
  for (const Item& item : items) {
    const int line = index / cellsPerLine;
    const int place = index++ % cellsPerLine;
    const Vec2 distance = (rows > 0 ? Vec2(line, place) : Vec2(place, line)) * (cellSize + spacing);
    Put(item, {grid.x + distance.x, grid.Max().y - distance.y - cellSize.y, cellSize.x, cellSize.y});
  }
}

}  // namespace Engine
