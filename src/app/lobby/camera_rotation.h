/*
 * Declares the aim extension that turns the tilt of a device into a small rotation of the view. It
 * keeps the smoothed rotation between calls, and each call to CorrectAim brings it nearer to the
 * present tilt.
 */
#pragma once

#include "app/lobby/camera_rig.h"
#include "engine/animation/curve.h"
#include "plinth/screens/screen_model.h"

namespace Qor::Modules {

// Sways the virtual camera on its node as a phone is tilted.
class AcelerometerCameraRotation final : public Engine::Component, public Lobby::IAimExtension {
 public:
  static void Describe(Core::TypeTable<AcelerometerCameraRotation>& type);

  void CorrectAim(Engine::Quat& orientationCorrection, float deltaTime) override;

 private:
  void Init(Plinth::ScreenManagement::IScreenModel& screens) { screenModel = screens; }

  // The furthest turn about the vertical axis, in degrees, driven by sideways tilt. At 0 there is
  // none.
  float maxVerticalAxisRotation = 0;
  float maxHorizontalAxisRotation = 0;
  Engine::Curve verticalAxisRotationCurve = Engine::Curve::Linear(-1, -1, 1, 1);
  Engine::Curve horizontalAxisRotationCurve = Engine::Curve::Linear(-1, -1, 1, 1);
  float deviceAccelerationMultiplier = 2;
  float rotationSpeed = 2;
  Engine::Quat currentRotation = Engine::FromEuler({});
  Core::Ref<Plinth::ScreenManagement::IScreenModel> screenModel;
};

}  // namespace Qor::Modules
