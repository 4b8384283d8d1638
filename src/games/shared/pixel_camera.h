// Fits a poker table to the screen: the camera works out how many screen pixels make one unit of the view and
// scales the table it is given by that, and anchors pin nodes to nine points of the view. The engine keeps
// the projection; the view's units are what the scale makes of the screen's pixels.
#pragma once

#include "core/enum.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "host/presentation_services.h"

namespace Games::Shared {

class PixelCamera : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PixelCamera>& type);

  // A view with no size, as a minimised window has, leaves the last fit as it was.
  void UpdateCameraMatrix();

  // Half the screen's height in pixels.
  float orthoSize = 1;
  // The view's width and height in its own units.
  Engine::Vec2 resolution{1, 1};
  // Screen pixels per unit of the view.
  float scale = 1;
  Core::Ref<Engine::Node> table;

 protected:
  virtual float ScaleFactor(Engine::Vec2 screen) const = 0;

 private:
  void OnStart() override { UpdateCameraMatrix(); }
  void OnUpdate() override { UpdateCameraMatrix(); }
};

CORE_ENUM(Anchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
          LowerCenter, LowerRight);

// Where an anchor stands in a view of that size, measured from its lower-left corner.
Engine::Vec2 AnchorPoint(Anchor anchor, Engine::Vec2 resolution);

// Pins its node to one of the nine points of its camera's view, plus `offset`. The node's parent shares the
// view's middle as its origin.
class PixelCameraAnchor : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PixelCameraAnchor>& type);

  void UpdateTransform();

  Anchor anchor = Anchor::MiddleCenter;
  Engine::Vec2 offset{0};

 protected:
  virtual const PixelCamera* Camera() const = 0;

 private:
  void OnStart() override { UpdateTransform(); }
  void OnUpdate() override { UpdateTransform(); }
};

// The card tables' camera: two pixels a unit on a high-density screen, else as many as a 1024 by 720 design
// allows.
class QORCamera final : public PixelCamera {
 public:
  static void Describe(Core::TypeTable<QORCamera>& type);
  void Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel);

  static float ScaleFor(Engine::Vec2 screen, bool retina);

 private:
  float ScaleFactor(Engine::Vec2 screen) const override;

  Qor::Services::ScreenManagerService::IScreenModel* _screenModel = nullptr;
};

class QORCameraAnchor final : public PixelCameraAnchor {
 public:
  static void Describe(Core::TypeTable<QORCameraAnchor>& type);

  Core::Ref<QORCamera> pixelCamera;

 private:
  const PixelCamera* Camera() const override { return pixelCamera.Get(); }
};

}  // namespace Games::Shared
