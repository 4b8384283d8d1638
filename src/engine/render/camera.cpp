/*
 * Lists a camera with the current scene while it is enabled, and works out what part of the world
 * it shows and where on the target. The viewport in pixels gives the aspect and, without a set
 * size, the orthographic half height, from which `ExtentAt` gets the half size seen at a distance.
 * The view matrix and the point conversions share that extent and the node's unscaled matrix, so
 * both must change together or clicks and drawing drift apart.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

Rect FractionOfSize(const Rect& fraction, Vec2 size) {
  return Rect::FromCorners(fraction.Min() * size, fraction.Max() * size);
}

// A camera's scale has no effect on what it sees.
Mat4 WithoutScale(Mat4 matrix) {
  for (int axis = 0; axis < 3; ++axis) matrix[axis] = Vec4(Normalized(Vec3(matrix[axis])), 0);
  return matrix;
}

}  // namespace

void Camera::Describe(Core::TypeTable<Camera>& type) {
  type.Base<Component>()
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("viewport", &Camera::viewport)
      .Field("scissor", &Camera::scissor)
      .Field("background", &Camera::background)
      .Field("takesCanvases", &Camera::takesCanvases);
}

// The scene's list of cameras that are on.
void Camera::OnEnable() {
  Scene& scene = Scene::Current();
  // Entries whose component has gone are swept out before this one is added; the reset then makes
  // the order by depth stale.
  std::erase_if(scene.listedCameras, [](const Scene::ListedCamera& listed) { return !listed.component; });
  scene.listedCameras.push_back({this, this});
  scene.camerasSortedAt.reset();
}

void Camera::OnDisable() {
  if (Scene* scene = Scene::TryCurrent()) {
    std::erase_if(scene->listedCameras,
                  [this](const Scene::ListedCamera& listed) { return listed.camera == this; });
    scene->camerasSortedAt.reset();
  }
}

Vec2 Camera::TargetSize() const {
  return target ? Vec2(target->width, target->height) : ScreenSize();
}

Rect Camera::PixelRect() const {
  return FractionOfSize(viewport, TargetSize());
}

float Camera::Aspect() const {
  const Rect pixels = PixelRect();
  return pixels.IsEmpty() ? 1 : pixels.width / pixels.height;
}

float Camera::HalfHeight() const {
  if (orthographicSize > 0) return orthographicSize;
  // Without a set size, 1080 pixels at a design scale of 1.5 give 360 units above the centre.
  return PixelRect().height / 2 / (target ? target->density : DesignScale(ScreenSize()));
}

bool Camera::Sees(const Node& node) const {
  // The layer wraps at 32, so layer 33 tests bit 1.
  return (cullingMask >> (node.layer & 31) & 1) != 0;
}

Vec2 Camera::ExtentAt(float distance) const {
  // In perspective the extent grows with distance: at 60 degrees, 623.5 * tan(30°) is about 360.
  return Vec2(Aspect(), 1) * (orthographic ? HalfHeight() : distance * std::tan(ToRadians(fieldOfView) / 2));
}

Mat4 Camera::WorldToCamera() const {
  return Inverse(WithoutScale(GetNode().WorldMatrix())).value_or(Mat4());
}

View Camera::GetView() const {
  const Rect pixels = PixelRect();
  Mat4 projection;
  projection[0][0] = projection[1][1] = pixels.height / 2 / ExtentAt(1).y;
  projection[3] = {};
  // In perspective the centre goes into the z column and w becomes z, so dividing by w shrinks
  // things with distance and leaves the centre in place.
  projection[orthographic ? 3 : 2] = Vec4(pixels.Center(), 0, 1);
  return {projection * WorldToCamera(), pixels.Intersection(FractionOfSize(scissor, TargetSize()))};
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
  const Vec3 seen = TransformPoint(WorldToCamera(), world);
  const Vec2 extent = ExtentAt(seen.z);
  // At distance 0 a perspective camera has no extent to divide by, so the centre stands in.
  if (extent.y == 0) return {0.5f, 0.5f, seen.z};
  return {Vec2(seen) / extent / 2.f + 0.5f, seen.z};
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
  const Vec3 seen((Vec2(point) * 2.f - 1.f) * ExtentAt(point.z), point.z);
  return TransformPoint(WithoutScale(GetNode().WorldMatrix()), seen);
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  const Vec3 point = WorldToViewport(world);
  return {PixelRect().Min() + Vec2(point) * PixelRect().Size(), point.z};
}

Vec3 Camera::ScreenToWorld(Vec3 point) const {
  return ViewportToWorld({(Vec2(point) - PixelRect().Min()) / PixelRect().Size(), point.z});
}

}  // namespace Engine
