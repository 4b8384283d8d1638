#pragma once

#include <vector>

#include "engine/render/graphic.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

// Points of view on the lobby's scenery. The scenery is flat, so a view shifts it rather than moving an eye.
namespace Qor::Modules::Lobby {

// A component beside a virtual camera that corrects where it looks.
class IAimExtension {
 public:
  virtual ~IAimExtension() = default;

  virtual void CorrectAim(Engine::Quat& orientationCorrection, float deltaTime) = 0;
};

class VirtualCamera final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<VirtualCamera>& type);

  // How far it has travelled, in lengths of `track`.
  float pathPosition = 0;
  // Set for a camera that only chooses between others.
  Core::Ref<VirtualCamera> liveChild;

 private:
  void OnCreate() override;
  void OnLateUpdate() override;

  Core::Ref<Engine::Node> scenery;
  Engine::Vec2 track;
  // To the scenery; it turns an angle into a shift.
  float distance = 600;
  Engine::Vec2 restPosition;
};

struct CollidersActiveInView {
  static void Describe(Core::TypeTable<CollidersActiveInView>& type);

  std::vector<Core::Ref<VirtualCamera>> activeInCameras;
  std::vector<Core::Ref<Engine::Graphic>> targetColliders;
};

// Lets things be tapped only from the views that they belong to. The live camera is the first active
// one under this node.
class ColliderToggleOnCameraCut final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ColliderToggleOnCameraCut>& type);

  void OnCameraActivated(const Core::Ref<VirtualCamera>& newCamera);

 private:
  void OnLateUpdate() override;

  std::vector<CollidersActiveInView> viewPortTriggersConfiguration;
  Core::Ref<VirtualCamera> liveCamera;
};

}  // namespace Qor::Modules::Lobby
