/*
 * Keeps the screen's size and safe area for the current runtime and converts between the world,
 * local planes and screen pixels. A view projects with one matrix and a division by w, and ToPlane
 * solves the same equations the other way.
 */
#include "engine/render/view.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <limits>

#include "core/runtime.h"

namespace Engine {
namespace {

struct ScreenState {
  Vec2 size{kDesignWidth, kDesignHeight};
  std::optional<Rect> safeArea;
};

}  // namespace

Vec2 ScreenSize() {
  return Core::Runtime::Current().Local<ScreenState>().size;
}

void SetScreenSize(Vec2 pixels) {
  // At least one pixel each way, which keeps the design scale above zero.
  Core::Runtime::Current().Local<ScreenState>().size = glm::max(pixels, Vec2(1));
}

Rect SafeArea() {
  // Worked out at each call, so without a safe area of its own the result follows the screen's
  // size.
  return Core::Runtime::Current().Local<ScreenState>().safeArea.value_or(
      Rect::FromCorners({0, 0}, ScreenSize()));
}

void SetSafeArea(std::optional<Rect> pixels) {
  Core::Runtime::Current().Local<ScreenState>().safeArea = pixels;
}

float DesignScale(Vec2 screenSize) {
  return std::min(screenSize.x / kDesignWidth, screenSize.y / kDesignHeight);
}

View View::OfDesign(Vec2 targetSize) {
  View view;
  view.worldToScreen[0][0] = view.worldToScreen[1][1] = DesignScale(targetSize);
  // Puts the world's origin in the middle of the target, at (400, 300) for 800 by 600.
  view.worldToScreen[3] = Vec4(targetSize / 2.f, 0, 1);
  view.area = Rect::FromCorners({}, targetSize);
  return view;
}

std::optional<Vec2> View::ToScreen(Vec3 world) const {
  const Vec4 projected = worldToScreen * Vec4(world, 1);
  if (projected.w <= 0) return std::nullopt;
  return Vec2(projected) / projected.w;
}

std::optional<Vec2> View::ToPlane(Vec2 screen, const Mat4& localToWorld) const {
  // Solves (x * across + y * up + origin) = 0, the projection's equations with the division multiplied out.
  const Mat4 matrix = worldToScreen * localToWorld;
  // The third column is left out because z is 0 on the plane.
  const auto column = [&](int index) { return Vec2(matrix[index]) - screen * matrix[index].w; };
  const Vec2 across = column(0);
  const Vec2 up = column(1);
  const Vec2 origin = column(3);
  const float determinant = across.x * up.y - across.y * up.x;
  if (std::abs(determinant) < 1e-9f) return std::nullopt;
  // Cramer's rule for the two unknowns x and y.
  return Vec2(up.x * origin.y - up.y * origin.x, across.y * origin.x - across.x * origin.y) / determinant;
}

Rect View::ToScreen(const Rect& local, const Mat4& localToWorld) const {
  Vec2 min(std::numeric_limits<float>::max());
  Vec2 max = -min;
  for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
    const auto point = ToScreen(TransformPoint(localToWorld, Vec3(local.Min() + local.Size() * corner, 0)));
    // One corner behind the eye empties the whole box, as its projection would be meaningless.
    if (!point) return {};
    min = glm::min(min, *point);
    max = glm::max(max, *point);
  }
  return Rect::FromCorners(min, max);
}

}  // namespace Engine
