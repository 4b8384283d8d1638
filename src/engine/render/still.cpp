#include "engine/render/still.h"

#include <utility>

namespace Engine {
namespace {

// As long as a popup is held back for its own pictures.
constexpr int kMostFramesWaited = 20;

}  // namespace

void StillBehind::Describe(Core::TypeTable<StillBehind>& type) {
  type.Base<Component>().Inject(&StillBehind::Init);
}

void StillBehind::OnEnable() {
  Show(false);
}

void StillBehind::OnLateUpdate() {
  if (takenAt == ScreenSize() || !renderer || renderer->GetWindow() == nullptr) return;
  Show(false);
  Image& image = GetNode().Require<Image>();
  // In the draw order, where drawing what lies behind stops, but showing nothing.
  image.SetEnabled(true);
  const float alpha = std::exchange(image.alpha, 0.f);
  const bool waiting = framesWaited < kMostFramesWaited && renderer->AwaitsPicturesBehind(GetNode());
  Core::Own<Sprite> still;
  if (!waiting) still = renderer->SnapshotBehind(GetNode());
  image.alpha = alpha;
  if (waiting) {
    ++framesWaited;
    Show(false);
    return;
  }
  framesWaited = 0;
  image.sprite = std::move(still);
  Show(true);
  // Pictures behind it that were still being decoded are in the next one.
  if (renderer->AwaitedPictures()) takenAt = Vec2(0);
}

void StillBehind::OnDisable() {
  Show(false);
  framesWaited = 0;
}

void StillBehind::Show(bool shown) {
  Image& image = GetNode().Require<Image>();
  if (!shown) image.sprite = nullptr;
  image.SetEnabled(shown);
  takenAt = shown ? ScreenSize() : Vec2(0);
}

}  // namespace Engine
