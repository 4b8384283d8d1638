/*
 * Fits an orthographic camera to a frame chosen by the screen's aspect ratio. The frame component
 * stores its rectangles relative to its node and converts them on access; the controller reads
 * them in world coordinates, and fits again when the screen size changes.
 */
#include "plinth/scene_helpers/camera_fit.h"

#include <algorithm>

#include "engine/render/camera.h"

namespace Plinth::Render {

void OrthograficCameraFrame::Describe(Core::TypeTable<OrthograficCameraFrame>& type) {
  type.Base<Engine::Component>()
      .Field("AspectRatioThreshold", &OrthograficCameraFrame::AspectRatioThreshold)
      .Field("phoneFrame", &OrthograficCameraFrame::phoneFrame)
      .Field("tabletFrame", &OrthograficCameraFrame::tabletFrame);
}

// Only the node's position counts; its rotation and scale are ignored. With the node at x 10, a
// local x of 2 becomes 12.
Engine::Rect OrthograficCameraFrame::LocalToWorld(Engine::Rect rect) const {
  const Engine::Vec3 position = GetNode().Position();
  return {rect.x + position.x, rect.y + position.y, rect.width, rect.height};
}

Engine::Rect OrthograficCameraFrame::WorldToLocal(Engine::Rect rect) const {
  const Engine::Vec3 position = GetNode().Position();
  return {rect.x - position.x, rect.y - position.y, rect.width, rect.height};
}

void OrthograficCameraController::Describe(Core::TypeTable<OrthograficCameraController>& type) {
  type.Base<Engine::Component>()
      .Field("frameReference", &OrthograficCameraController::frameReference)
      .Method("AdjustCamera", &OrthograficCameraController::AdjustCamera);
}

void OrthograficCameraController::AdjustCamera() {
  // Recorded before the early return, so without a frame or camera OnUpdate does not retry until
  // the size changes. After setting the frame later, call AdjustCamera.
  fittedScreenSize = Engine::ScreenSize();
  Engine::Node& node = GetNode();
  auto* camera = node.Get<Engine::Camera>();
  if (!frameReference || camera == nullptr) return;

  const float aspect = fittedScreenSize.x / fittedScreenSize.y;
  const bool isPhone = aspect > frameReference->AspectRatioThreshold;
  const Engine::Rect frame = isPhone ? frameReference->PhoneFrame() : frameReference->TabletFrame();
  // The depth is kept, since the frame has none.
  node.SetPosition({frame.x, frame.y, node.Position().z});
  // Half of the visible height. The larger candidate wins, so the whole frame stays visible: a 16
  // by 9 frame gives 8 on a square screen, from its width, and 4.5 on a 2:1 screen, from its
  // height.
  camera->orthographicSize =
      std::max(frame.height, frame.width * fittedScreenSize.y / fittedScreenSize.x) * 0.5f;
}

void OrthograficCameraController::OnUpdate() {
  if (Engine::ScreenSize() != fittedScreenSize) AdjustCamera();
}

}  // namespace Plinth::Render
