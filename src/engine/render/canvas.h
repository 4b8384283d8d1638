// Components that order, fade and cut everything under their node.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/graphic.h"

namespace Engine {

/// A screen, popup or overlay: its graphics are drawn together, at the canvas's place among all canvases
/// and loose graphics, and stay put when cameras move. A disabled canvas shows nothing and takes no hits.
class Canvas final : public RenderComponent {
 public:
  static void Describe(Core::TypeTable<Canvas>& type);

  Canvas() : RenderComponent(Role::Canvas) {}

  SortLayer sortingLayer = SortLayer::Default;
  int sortingOrder = 0;
  /// A canvas inside another leaves that one's order, clips and masks, unless this is false.
  bool overrideSorting = true;
  /// The camera in whose turn it is drawn. With none, that of the canvas around it, or else the last one
  /// that takes canvases.
  Core::Ref<Camera> worldCamera;
  /// Seen through cameras, as graphics without a canvas are.
  bool worldSpace = false;
};

/// Fades everything under its node, and can put it out of the pointer's reach.
class Group final : public RenderComponent {
 public:
  static void Describe(Core::TypeTable<Group>& type);

  Group() : RenderComponent(Role::Group) {}

  /// False when a group on the node or above it is not interactable.
  static bool IsInteractable(const Node& node);

  float alpha = 1;
  /// When false, the widgets below do not react, though they still catch the pointer.
  bool interactable = true;
  /// When false, the pointer passes through.
  bool blocksHits = true;
  bool ignoreParentGroups = false;
};

/// Sorts everything under its node as one, so that the orders inside matter only among themselves.
class SortingGroup final : public RenderComponent {
 public:
  static void Describe(Core::TypeTable<SortingGroup>& type);

  SortingGroup() : RenderComponent(Role::SortingGroup) {}

  SortLayer sortingLayer = SortLayer::Default;
  int sortingOrder = 0;
  /// Among equal orders inside, the farther (greater z) is drawn first.
  bool byDepth = false;
};

/// Cuts drawing and hits to its node's rectangle, or to the upright box around it. Costs no draw call.
class Clip final : public RenderComponent {
 public:
  static void Describe(Core::TypeTable<Clip>& type);

  Clip() : RenderComponent(Role::Clip) {}

  Rect LocalBounds() const;

  /// For a node without a rectangle.
  Vec2 size;
};

/// Shows its node's children only where the image on its node is solid. On a node without a graphic it
/// only bounds what `Blend::Erase` cuts. Costs several draw calls: prefer a `Clip` for rectangles.
class Mask final : public RenderComponent {
 public:
  static void Describe(Core::TypeTable<Mask>& type);

  Mask() : RenderComponent(Role::Mask) {}

  /// Shows them everywhere else instead, like an iris.
  bool inverted = false;
  /// Draws the image too, behind the children.
  bool showShape = false;
};

}  // namespace Engine
