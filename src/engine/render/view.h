#pragma once

#include <optional>

#include "engine/math.h"

namespace Engine {

/// The size of the screen in pixels. Screen points count from its bottom left corner.
Vec2 ScreenSize();
void SetScreenSize(Vec2 pixels);
/// The part of the screen that no cut-out hides: all of it, unless another has been set.
Rect SafeArea();
void SetSafeArea(std::optional<Rect> pixels);
/// Pixels per design pixel when the whole design just fits a screen of this size.
float DesignScale(Vec2 screenSize);

/// How the world maps to the pixels of a screen or a render target.
struct View {
  /// The view of no camera: the design, centred and as large as fits.
  static View OfDesign(Vec2 targetSize);

  /// Nothing for a point behind the eye.
  std::optional<Vec2> ToScreen(Vec3 world) const;
  /// The point seen at `screen` on the plane z = 0 of a local space; nothing when that plane is edge on.
  std::optional<Vec2> ToPlane(Vec2 screen, const Mat4& localToWorld) const;
  /// The screen box around a local rectangle.
  Rect ToScreen(const Rect& local, const Mat4& localToWorld) const;

  /// To screen x and y after the division by w.
  Mat4 worldToScreen;
  /// The part of the screen that is drawn.
  Rect area;
};

}  // namespace Engine
