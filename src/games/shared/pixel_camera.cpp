/*
 * Fits a view to the screen and places nodes in it. Each update, the camera turns the screen's
 * size into a scale and a resolution, and an anchor reads that resolution to move its own node. An
 * anchor that updates before its camera uses the previous fit.
 */
#include "games/shared/pixel_camera.h"

#include <algorithm>

#include "core/type_table.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Games::Shared {

void PixelCamera::Describe(Core::TypeTable<PixelCamera>& type) {
  type.Base<Engine::Component>().Field("table", &PixelCamera::table);
}

void PixelCamera::UpdateCameraMatrix() {
  const Engine::Vec2 screen = Engine::Scene::Current().ViewSize();
  if (screen.x <= 0 || screen.y <= 0) return;
  scale = ScaleFactor(screen);
  orthoSize = screen.y / 2;
  // On a 1920 by 1080 screen at scale 1.5 this gives 1280 by 720.
  resolution = screen / scale;
  if (table) table->SetLocalScale(scale);
}

Engine::Vec2 AnchorPoint(Anchor anchor, Engine::Vec2 r) {
  switch (anchor) {
    case Anchor::UpperLeft:
      return {0, r.y};
    case Anchor::UpperCenter:
      return {r.x / 2, r.y};
    case Anchor::UpperRight:
      return {r.x, r.y};
    case Anchor::MiddleLeft:
      return {0, r.y / 2};
    case Anchor::MiddleCenter:
      return {r.x / 2, r.y / 2};
    case Anchor::MiddleRight:
      return {r.x, r.y / 2};
    case Anchor::LowerLeft:
      return {0, 0};
    case Anchor::LowerCenter:
      return {r.x / 2, 0};
    case Anchor::LowerRight:
      return {r.x, 0};
  }
  return {0, 0};
}

void PixelCameraAnchor::Describe(Core::TypeTable<PixelCameraAnchor>& type) {
  type.Base<Engine::Component>()
      .Field("anchor", &PixelCameraAnchor::anchor)
      .Field("offset", &PixelCameraAnchor::offset);
}

void PixelCameraAnchor::UpdateTransform() {
  const PixelCamera* camera = Camera();
  if (camera == nullptr) return;
  const Engine::Vec2 r = camera->resolution;
  const Engine::Vec3 position = GetNode().LocalPosition();
  // Subtracting half the view moves the origin from the corner to the middle: in a 1280 by 720
  // view, UpperRight becomes (640, 360) before the offset.
  const Engine::Vec2 placed = AnchorPoint(anchor, r) - r / 2.0f + offset;
  GetNode().SetLocalPosition(Engine::Vec3(placed, position.z));
}

void QORCamera::Describe(Core::TypeTable<QORCamera>& type) {
  type.Base<PixelCamera>().Inject(&QORCamera::Init);
}

void QORCamera::Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel) {
  _screenModel = &screenModel;
}

float QORCamera::ScaleFor(Engine::Vec2 screen, bool retina) {
  // The first factor is 1/1024. The smaller ratio wins, so the whole design fits: 1920 by 1080
  // gives 1.875 and 1.5, hence 1.5.
  const float s = retina ? 2.0f : std::min(screen.x * 0.0009765625f, screen.y / 720.0f);
  // UpdateCameraMatrix divides by the scale, so zero must not get out.
  return s == 0 ? 1 : s;
}

float QORCamera::ScaleFactor(Engine::Vec2 screen) const {
  return ScaleFor(screen, _screenModel != nullptr && _screenModel->IsRetina());
}

void QORCameraAnchor::Describe(Core::TypeTable<QORCameraAnchor>& type) {
  type.Base<PixelCameraAnchor>().Field("pixelCamera", &QORCameraAnchor::pixelCamera);
}

}  // namespace Games::Shared
