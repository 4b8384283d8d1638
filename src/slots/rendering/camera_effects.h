// Small components that cut, fade, fit and tint what is drawn.
#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace Qor::Slots::Rendering {

// Lets the camera on its node draw only inside a box of the world, such as the reel window.
class CameraScissorRect final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CameraScissorRect>& type);

  // The box's middle and size.
  Engine::Vec2 Offset{0};
  Engine::Vec2 Size{0};

 private:
  // The window can be resized at any time.
  void OnUpdate() override;

  Engine::Vec2 appliedScreenSize{0};
};

// While it is enabled, shows a still picture in place of something, so that an animation of Alpha can fade
// it as a whole. What was hidden comes back afterwards, unless it was faded out completely.
class SnapshotFader : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SnapshotFader>& type);

  void Init(Engine::Renderer& sceneRenderer) { renderer = sceneRenderer; }

  // Shows the picture, stretched over the screen.
  Core::Ref<Engine::Image> SnapShotObject;
  float Alpha = 1;

 protected:
  void ShowSnapshot(const std::vector<Core::Ref<Engine::Camera>>& cameras);
  virtual void ShowOriginal(bool shown) = 0;
  void OnCreate() override { SnapShotObject->SetEnabled(false); }
  void OnDisable() override;

 private:
  Core::Ref<Engine::Renderer> renderer;
};

class FadeCamera final : public SnapshotFader {
 public:
  static void Describe(Core::TypeTable<FadeCamera>& type);

  std::vector<Core::Ref<Engine::Camera>> camerasToRender;
  std::vector<Core::Ref<Engine::Camera>> camerasToHide;

 private:
  void OnEnable() override { ShowSnapshot(camerasToRender); }
  void OnLateUpdate() override { SnapShotObject->alpha = Alpha; }
  void ShowOriginal(bool shown) override;
};

// Takes its picture late in the frame, when the node has been animated.
class FadeGameObject final : public SnapshotFader {
 public:
  static void Describe(Core::TypeTable<FadeGameObject>& type);

  std::vector<Core::Ref<Engine::Camera>> targetCameras;
  Core::Ref<Engine::Node> GameObjectToHide;

 private:
  void OnEnable() override;
  void OnLateUpdate() override;
  void ShowOriginal(bool shown) override;

  bool snapshotDue = false;
};

CORE_ENUM(ScaleStrategy, FILL_SCREEN_AND_CROP, FIT_WIDTH, FIT_HEIGHT);

// Scales the graphic of its node to what a camera sees, once.
class ScaleToFillScreen final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ScaleToFillScreen>& type);

  Core::Ref<Engine::Camera> ViewportCamera;
  ScaleStrategy scaleStrategy = ScaleStrategy::FILL_SCREEN_AND_CROP;

 private:
  void OnStart() override;
};

class SortingLayer final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SortingLayer>& type);

  Engine::SortLayer sortingLayerID = Engine::SortLayer::Default;
  int orderInLayer = 0;
  bool includeChildren = false;

 private:
  void OnStart() override;
};

// Carries one animated colour to several pictures.
class SpriteGroupsCustom final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SpriteGroupsCustom>& type);

  Engine::Color color;
  std::vector<Core::Ref<Engine::Image>> SpriteRenderList;

 private:
  void OnUpdate() override;
};

// Carries an animated colour to a label.
class TextMeshAnimateColor final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TextMeshAnimateColor>& type);

  Engine::Color TextColor;
  Core::Ref<Engine::Graphic> textMesh;

 private:
  void OnUpdate() override { textMesh->color = TextColor; }
};

}  // namespace Qor::Slots::Rendering
