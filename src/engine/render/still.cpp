#include "engine/render/still.h"

#include <utility>

namespace Engine {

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
  // In the draw order while the still is taken, which stops there, but showing nothing.
  image.SetEnabled(true);
  const float alpha = std::exchange(image.alpha, 0.f);
  Core::Own<Sprite> still = renderer->SnapshotBehind(GetNode());
  image.alpha = alpha;
  image.sprite = std::move(still);
  Show(true);
  // Pictures behind it that were still being decoded are in the next one.
  if (renderer->AwaitedPictures()) takenAt = Vec2(0);
}

void StillBehind::OnDisable() {
  Show(false);
}

void StillBehind::Show(bool shown) {
  Image& image = GetNode().Require<Image>();
  if (!shown) image.sprite = nullptr;
  image.SetEnabled(shown);
  takenAt = shown ? ScreenSize() : Vec2(0);
}

}  // namespace Engine
