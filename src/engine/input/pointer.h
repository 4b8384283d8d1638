// What a component implements to hear from the pointer. An event goes to the topmost node under the pointer
// and from there up the hierarchy, to the first node that has an enabled handler of that kind.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace Engine {

// The one finger, or the mouse acting as it. Positions are screen pixels from the bottom left.
struct Pointer {
  Vec2 position;
  // The movement since the last event.
  Vec2 delta;
  Vec2 pressPosition;
  // The topmost node that the press began on.
  Core::Ref<Node> pressedNode;
  bool dragging = false;

  // Where the pointer is in a node's own space.
  Vec2 In(const Node& node) const;
};

class IPressHandler {
 public:
  virtual ~IPressHandler() = default;
  virtual void OnPress(const Pointer& pointer) = 0;
  // Also when the pointer has left the node, or a drag further up has taken the press over.
  virtual void OnRelease(const Pointer& pointer) {}
};

// A press and a release on the same handler.
class ITapHandler {
 public:
  virtual ~ITapHandler() = default;
  virtual void OnTap(const Pointer& pointer) = 0;
  // False while a tap would have no effect.
  virtual bool AcceptsTap() const { return true; }
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDragStart(const Pointer& pointer) {}
  virtual void OnDrag(const Pointer& pointer) = 0;
  virtual void OnDragEnd(const Pointer& pointer) {}
};

class IHoverHandler {
 public:
  virtual ~IHoverHandler() = default;
  virtual void OnHover(bool isOver) = 0;
};

class IWheelHandler {
 public:
  virtual ~IWheelHandler() = default;
  virtual void OnWheel(Vec2 notches) = 0;
};

// What holds the keyboard focus; see Input::SetFocus.
class IKeyboardHandler {
 public:
  virtual ~IKeyboardHandler() = default;
  virtual void OnText(std::string_view text) = 0;
  virtual void OnKey(std::string_view key) = 0;
  virtual void OnFocusLost() = 0;
};

// The first node from `start` upward that has an enabled handler of this kind.
template <class Handler>
Node* HandlingNode(Node* start) {
  for (Node* node = start; node != nullptr; node = node->Parent()) {
    for (const Core::Own<Component>& component : node->Components()) {
      if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.Get()) != nullptr) return node;
    }
  }
  return nullptr;
}

// The enabled handlers of that node. With a node's parent as `start`, a handler can pass its event on.
template <class Handler>
std::vector<Handler*> HandlersFrom(Node* start) {
  std::vector<Handler*> handlers;
  const Node* node = HandlingNode<Handler>(start);
  if (node == nullptr) return handlers;
  for (const Core::Own<Component>& component : node->Components()) {
    auto* handler = dynamic_cast<Handler*>(component.Get());
    if (handler != nullptr && component->IsActiveAndEnabled()) handlers.push_back(handler);
  }
  return handlers;
}

}  // namespace Engine
