#pragma once

#include <span>

#include "engine/math.h"
#include "engine/scene/component.h"

namespace Engine {

class Painter;

/// Coarse draw order: everything in a later layer covers everything in an earlier one.
CORE_ENUM(SortLayer, Background = -1, Default = 0, Foreground, UI);

/// `Add` adds light, for glows and sparks. `Erase` cuts a hole in what was drawn before it under the same
/// `Mask`. Only `Normal` graphics take hits.
CORE_ENUM(Blend, Normal, Add, Erase);

/// The base of the components that the renderer looks for as it walks the scene.
class RenderComponent : public Component {
 public:
  enum class Role : std::uint8_t { Graphic, Group, Canvas, SortingGroup, Clip, Mask, Camera };
  static constexpr int kRoleCount = 7;

  Role GetRole() const { return static_cast<Role>(WalkTag() - 1); }
  /// The component as a render component, or null for one of another kind.
  static RenderComponent* Of(Component& component) {
    return component.WalkTag() != 0 ? static_cast<RenderComponent*>(&component) : nullptr;
  }

 protected:
  explicit RenderComponent(Role role) : Component(static_cast<std::uint8_t>(1 + static_cast<int>(role))) {}
};

/// Something that is drawn and can be hit. Graphics are drawn by sorting layer, then by sorting order, then
/// in hierarchy order, within the nearest canvas, sorting group or mask.
class Graphic : public RenderComponent {
 public:
  static void Describe(Core::TypeTable<Graphic>& type);

  /// The node's rectangle, or without one the preferred size around the node.
  virtual Rect LocalBounds() const;
  Rect WorldBounds() const;
  /// The size that the content asks for, as layout groups use it.
  virtual Vec2 PreferredSize() const { return {}; }
  virtual bool Contains(Vec2 localPoint) const { return LocalBounds().Contains(localPoint); }
  /// The painter already applies `Opacity()` and `blend`; the colour's hue is the graphic's to apply.
  virtual void Paint(Painter& painter) const {}

  float Opacity() const { return color.a * tint.a * alpha; }

  Color color;
  /// Fades the graphic without touching its colour.
  float alpha = 1;
  // What a widget multiplies the colour of its image or label by.
  Color tint;
  Blend blend = Blend::Normal;
  SortLayer sortingLayer = SortLayer::Default;
  int sortingOrder = 0;
  /// Catches the pointer, also while it is fully faded.
  bool takesHits = true;
  /// When false, the clips above it do not cut it.
  bool clipped = true;
  /// When false, the masks above it do not cut it: it is drawn just after the outermost of them.
  bool masked = true;
  /// Not drawn while it faces away, as on the far side of a drum or a card.
  bool oneSided = false;

 protected:
  Graphic() : RenderComponent(Role::Graphic) {}
};

/// The colour at `position`, from 0 to 1, along evenly spaced stops; white when there are none.
Color SampleGradient(std::span<const Color> stops, float position);

}  // namespace Engine
