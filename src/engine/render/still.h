#pragma once

#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace Engine {

/// Shows on its node's image, while enabled, a still picture of all that the image covers, taken late in the
/// frame in which it comes on, again when the screen changes size, and in later frames while pictures behind
/// it are still being decoded. What lies behind a shade or a popup is then drawn once rather than every
/// frame; what changes there meanwhile is not seen. Pictures behind it that are being decoded are waited for
/// first, a few frames at most, with what it covers drawn meanwhile, so that the still is taken once. The
/// image should cover the screen. Without a window it stays off, and what it would cover is drawn.
class StillBehind final : public Component {
 public:
  static void Describe(Core::TypeTable<StillBehind>& type);

  void Init(Renderer& sceneRenderer) { renderer = sceneRenderer; }

 private:
  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDisable() override;
  void Show(bool shown);

  Core::Ref<Renderer> renderer;
  /// Of the picture shown, or 0.
  Vec2 takenAt{0};
  /// For which pictures behind have been waited for.
  int framesWaited = 0;
};

}  // namespace Engine
