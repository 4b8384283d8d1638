#include "engine/render/still.h"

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
  image.sprite = renderer->SnapshotBehind(GetNode());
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
