#pragma once

#include "core/type_table.h"
#include "engine/scene/node.h"

namespace Plinth::Render {

// Marks the area that a camera is to show. In these rectangles x and y are the area's middle.
class OrthograficCameraFrame final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<OrthograficCameraFrame>& type);

  // In world coordinates.
  Engine::Rect PhoneFrame() const { return LocalToWorld(phoneFrame); }
  Engine::Rect TabletFrame() const { return LocalToWorld(tabletFrame); }
  void SetPhoneFrame(Engine::Rect rect) { phoneFrame = WorldToLocal(rect); }
  void SetTabletFrame(Engine::Rect rect) { tabletFrame = WorldToLocal(rect); }

  // A screen whose ratio of width to height is at most this counts as a tablet.
  float AspectRatioThreshold = 1.4f;

 private:
  Engine::Rect LocalToWorld(Engine::Rect rect) const;
  Engine::Rect WorldToLocal(Engine::Rect rect) const;

  Engine::Rect phoneFrame;
  Engine::Rect tabletFrame;
};

// Places and sizes the orthographic camera of its node so that a frame fits the screen.
class OrthograficCameraController final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<OrthograficCameraController>& type);

  void AdjustCamera();

  Core::Ref<OrthograficCameraFrame> frameReference;

 private:
  void OnStart() override { AdjustCamera(); }
  // A window, unlike a phone's screen, can be resized.
  void OnUpdate() override;

  Engine::Vec2 fittedScreenSize;
};

}  // namespace Plinth::Render
