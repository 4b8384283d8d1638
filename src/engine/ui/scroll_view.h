#pragma once

#include "core/enum.h"
#include "engine/input/pointer.h"
#include "engine/scene/authored_event.h"

namespace Engine {

// What happens at the ends of the content.
CORE_ENUM(ScrollMovement, Unrestricted, Elastic, Clamped);

// Lets the player drag or wheel `content` inside a rectangle. It does not hide what sticks out: add a Clip.
class ScrollView : public Component, public IPressHandler, public IDragHandler, public IWheelHandler {
 public:
  static void Describe(Core::TypeTable<ScrollView>& type);

  // From (0, 0), showing the content's bottom left, to (1, 1), showing its top right.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  void StopMovement() { velocity = Vec2(0); }
  bool IsDragging() const { return dragging; }

  void OnPress(const Pointer& pointer) override { StopMovement(); }
  void OnDragStart(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void OnDragEnd(const Pointer& pointer) override { dragging = false; }
  void OnWheel(Vec2 notches) override;

  // A node with a rectangle.
  Core::Ref<Node> content;
  // The scroll view's own node when not set.
  Core::Ref<Node> viewport;
  bool horizontal = false;
  bool vertical = true;
  ScrollMovement movement = ScrollMovement::Elastic;
  bool inertia = true;
  // In design pixels a second.
  Vec2 velocity;

  // Raised in each frame in which the content has moved.
  AuthoredEvent<> onScrolled;

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  void OnLateUpdate() override;
  void Coast(float seconds);
  void MoveContent(Vec2 position);
  // Both in the space of the content's parent.
  Rect ViewBounds() const;
  Rect ContentBounds() const;
  // The move that would bring the content, shifted by `shift`, back within its ends.
  Vec2 Overshoot(Vec2 shift = Vec2(0)) const;

  bool dragging = false;
  Vec2 dragPointerStart;
  Vec2 dragContentStart;
  Vec2 lastPosition;
};

}  // namespace Engine
