#pragma once

#include "engine/render/graphic.h"
#include "engine/render/sprite.h"
#include "engine/render/view.h"

namespace Engine {

/// Looks along its node's z axis and draws the graphics outside canvases whose node's layer is in its mask.
/// Cameras take turns by rising depth. A scene without one is drawn as by a default camera at the origin.
/// Canvases are drawn in the turn of the last camera that takes them.
///
/// In the conversions, z of a screen or viewport point is the distance in front of the camera, and viewport
/// points run from 0 to 1 across the camera's viewport.
class Camera final : public RenderComponent {
 public:
  static void Describe(Core::TypeTable<Camera>& type);

  Camera() : RenderComponent(Role::Camera) {}

  View GetView() const;
  /// The viewport in pixels.
  Rect PixelRect() const;
  float Aspect() const;
  /// Half the height of the world that an orthographic camera sees.
  float HalfHeight() const;
  bool Sees(const Node& node) const;

  Vec3 WorldToViewport(Vec3 world) const;
  Vec3 ViewportToWorld(Vec3 point) const;
  Vec3 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec3 point) const;

  float depth = 0;
  /// One bit for each node layer.
  int cullingMask = -1;
  bool orthographic = true;
  /// Half the height seen; 0 keeps one world unit to a design pixel.
  float orthographicSize = 0;
  /// Vertical, in degrees. At 60, a camera 623.5 in front of a plane sees it at the design's scale.
  float fieldOfView = 60;
  /// The part of the screen that the view fills, from 0 to 1.
  Rect viewport{0, 0, 1, 1};
  /// The part of the screen that is drawn, from 0 to 1; unlike the viewport it moves nothing.
  Rect scissor{0, 0, 1, 1};
  Color background = Color::Clear();
  /// False for a camera that only lays what it sees over the others' view, such as the view of an effect
  /// into a corner of the screen: canvases are then drawn in an earlier camera's turn, under what it sees.
  bool takesCanvases = true;
  /// A picture from `Sprite::Target` to draw into in place of the screen.
  Core::Own<Sprite> target;

 private:
  void OnEnable() override;
  void OnDisable() override;

  Vec2 TargetSize() const;
  /// Half the width and height seen at a distance.
  Vec2 ExtentAt(float distance) const;
  Mat4 WorldToCamera() const;
};

}  // namespace Engine
