#pragma once

#include <vector>

#include "core/enum.h"
#include "engine/scene/node.h"

namespace Engine {

// Keeps nodes in shape: while it is enabled, it acts before each frame is drawn.
class Layout : public Component {
 public:
  // Acts at once, for code that needs the result in this frame.
  virtual void Arrange() = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Core::Handle arranging;
};

// Sizes a node's rectangle to the text of its label.
class SizeFitter final : public Layout {
 public:
  static void Describe(Core::TypeTable<SizeFitter>& type);
  void Arrange() override;

  bool fitWidth = true;
  bool fitHeight = true;
};

// Tells the layout group of the parent how to treat this node.
class LayoutItem final : public Component {
 public:
  static void Describe(Core::TypeTable<LayoutItem>& type);

  bool ignore = false;
  // Above 0, the node's length in a row or column is this share of what the others leave.
  float share = 0;
};

CORE_ENUM(Placement, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

// Places the active children of its node. A child takes the room of its rectangle, or without one that of its
// picture, text or own layout. On a node without a rectangle, `align` is the side that stays at the origin.
class LayoutGroup : public Layout {
 public:
  static void Describe(Core::TypeTable<LayoutGroup>& type);
  void Arrange() final;

  // Left, top, right, bottom.
  Vec4 padding{0};
  Placement align = Placement::Center;
  // Whether the node's own rectangle follows the children, as the content of a scroll view should.
  bool fitWidth = false;
  bool fitHeight = false;

 protected:
  struct Item {
    Node* node;
    // In the item's own space.
    Rect bounds;
    float share;
  };

  // The size that the items need, given the room inside the padding.
  virtual Vec2 Measure(const std::vector<Item>& items, Vec2 room) = 0;
  virtual void Place(const std::vector<Item>& items, const Rect& room, Vec2 needed) = 0;

  // Where something of that size lies inside `room`.
  Rect Aligned(Vec2 size, const Rect& room) const;
  // Moves the item onto the slot, and gives one that has a rectangle the slot's size.
  static void Put(const Item& item, const Rect& slot);

 private:
  static Rect BoundsOf(const Node& node);
  void CollectItems();

  // Kept between frames for its storage.
  std::vector<Item> collected;
  Rect extent;
};

// A row or a column.
class LineLayout : public LayoutGroup {
 public:
  static void Describe(Core::TypeTable<LineLayout>& type);

  float spacing = 0;
  // Whether children with a rectangle fill the line's breadth.
  bool stretch = false;

 protected:
  explicit LineLayout(int axis) : axis(axis) {}

 private:
  Vec2 Measure(const std::vector<Item>& items, Vec2 room) override;
  void Place(const std::vector<Item>& items, const Rect& room, Vec2 needed) override;

  int axis;
  float lengthPerShare = 0;
};

// From left to right.
class HorizontalLayout final : public LineLayout {
 public:
  HorizontalLayout() : LineLayout(0) {}
};

// From top to bottom.
class VerticalLayout final : public LineLayout {
 public:
  VerticalLayout() : LineLayout(1) {}
};

// Equal cells, filled row by row; with `rows` set, column by column.
class GridLayout final : public LayoutGroup {
 public:
  static void Describe(Core::TypeTable<GridLayout>& type);

  Vec2 cellSize{100};
  Vec2 spacing{0};
  // With neither set, a row holds as many cells as fit.
  int columns = 0;
  int rows = 0;

 private:
  Vec2 Measure(const std::vector<Item>& items, Vec2 room) override;
  void Place(const std::vector<Item>& items, const Rect& room, Vec2 needed) override;

  int cellsPerLine = 1;
};

}  // namespace Engine
