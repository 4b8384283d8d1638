/*
 * Moves the lobby's scenery to match a virtual camera, switches colliders when the camera changes,
 * and adds sway from the device's tilt. On each late update a VirtualCamera gathers corrections
 * from the aim extensions on its node and turns the result into an offset of the scenery. The
 * accelerometer component is one such extension. The collider toggle works apart from this and
 * acts only when it finds another camera below its node.
 */
#include "app/lobby/camera_rig.h"

#include <algorithm>

#include "app/lobby/camera_rotation.h"
#include "engine/device/accelerometer.h"

namespace Qor::Modules::Lobby {

void VirtualCamera::Describe(Core::TypeTable<VirtualCamera>& type) {
  type.Base<Component>()
      .Field("scenery", &VirtualCamera::scenery)
      .Field("track", &VirtualCamera::track)
      .Field("distance", &VirtualCamera::distance)
      .Field("pathPosition", &VirtualCamera::pathPosition)
      .Field("liveChild", &VirtualCamera::liveChild);
}

void VirtualCamera::OnCreate() {
  // Where the scenery lies now is taken as its place for path position 0 and a straight aim. Each
  // later position is worked out from it.
  if (scenery) restPosition = scenery->AnchoredPosition();
}

void VirtualCamera::OnLateUpdate() {
  if (!scenery) return;
  Engine::Quat correction = Engine::FromEuler({});
  // The extensions run in component order, each working on the correction left by the one before.
  // Disabled ones are skipped.
  for (const Core::Own<Component>& component : GetNode().Components()) {
    auto* extension = dynamic_cast<IAimExtension*>(component.Get());
    if (extension != nullptr && component->Enabled()) extension->CorrectAim(correction, Core::Time().delta);
  }
  // The sideways part of a ray to the scenery. A straight aim gives (0, 0), and a turn of 10
  // degrees at a distance of 600 gives a shift of about 104.
  const Engine::Vec2 aim(correction * Engine::Vec3(0, 0, distance));
  // The scenery moves against the view: with a track of (200, 0), path position 0.5 puts it 100 to
  // the left. Starting from restPosition each time keeps shifts from adding up over frames.
  scenery->SetAnchoredPosition(restPosition - track * pathPosition - aim);
}

void CollidersActiveInView::Describe(Core::TypeTable<CollidersActiveInView>& type) {
  type.Field("activeInCameras", &CollidersActiveInView::activeInCameras)
      .Field("targetColliders", &CollidersActiveInView::targetColliders);
}

void ColliderToggleOnCameraCut::Describe(Core::TypeTable<ColliderToggleOnCameraCut>& type) {
  type.Base<Component>().Field("viewPortTriggersConfiguration",
                               &ColliderToggleOnCameraCut::viewPortTriggersConfiguration);
}

void ColliderToggleOnCameraCut::OnLateUpdate() {
  const Core::Ref<VirtualCamera> camera = GetNode().GetInChildren<VirtualCamera>();
  // With no camera found, the colliders keep the state that the last one gave them.
  if (camera && camera != liveCamera) OnCameraActivated(camera);
}

void ColliderToggleOnCameraCut::OnCameraActivated(const Core::Ref<VirtualCamera>& newCamera) {
  // The camera found under the node is kept, not its liveChild, because OnLateUpdate compares with
  // the former. Keeping the child would make each frame look like a cut.
  liveCamera = newCamera;
  const Core::Ref<VirtualCamera> seeing = newCamera->liveChild ? newCamera->liveChild : newCamera;
  for (const CollidersActiveInView& view : viewPortTriggersConfiguration) {
    const bool isSeen = std::ranges::count(view.activeInCameras, seeing) > 0;
    // A collider listed in several entries ends with the state of the last one.
    for (const auto& collider : view.targetColliders) collider->SetEnabled(isSeen);
  }
}

}  // namespace Qor::Modules::Lobby

namespace Qor::Modules {

void AcelerometerCameraRotation::Describe(Core::TypeTable<AcelerometerCameraRotation>& type) {
  using Self = AcelerometerCameraRotation;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("maxVerticalAxisRotation", &Self::maxVerticalAxisRotation)
      .Field("maxHorizontalAxisRotation", &Self::maxHorizontalAxisRotation)
      .Field("verticalAxisRotationCurve", &Self::verticalAxisRotationCurve)
      .Field("horizontalAxisRotationCurve", &Self::horizontalAxisRotationCurve)
      .Field("deviceAccelerationMultiplier", &Self::deviceAccelerationMultiplier)
      .Field("rotationSpeed", &Self::rotationSpeed);
}

void AcelerometerCameraRotation::CorrectAim(Engine::Quat& orientationCorrection, float deltaTime) {
  constexpr float kNeutralTiltDegrees = 45;
  // Leaves the correction as it came and currentRotation as it was, so the sway later resumes from
  // the same rotation.
  if (screenModel->IsTablet() || screenModel->ModalState() || screenModel->AreModalScreensWaiting()) return;
  // Turns the reading so that a phone held at 45 degrees counts as level: (0, -0.71, -0.71) comes
  // out with y at 0. With a multiplier of 2, a sideways reading of 0.5 already reaches the end of
  // the clamped range.
  const Engine::Vec3 tilt = Engine::FromEuler({kNeutralTiltDegrees, 0, 0}) *
                            Engine::Accelerometer::Current().acceleration * deviceAccelerationMultiplier;
  const float vertical = verticalAxisRotationCurve.Evaluate(std::clamp(tilt.x, -1.0f, 1.0f));
  const float horizontal = horizontalAxisRotationCurve.Evaluate(std::clamp(tilt.y, -1.0f, 1.0f));
  const Engine::Quat target =
      Engine::FromEuler({horizontal * maxHorizontalAxisRotation, -vertical * maxVerticalAxisRotation, 0});
  // Covers a share of the remaining way: speed 2 and a frame of 0.05 seconds give a tenth. The
  // clamp makes a long frame land on the target and not beyond it.
  currentRotation = Engine::Slerp(currentRotation, target, Engine::Clamp01(rotationSpeed * deltaTime));
  orientationCorrection = orientationCorrection * currentRotation;
}

}  // namespace Qor::Modules
