/*
 * Changes how parts of a scene are drawn: a camera cut to a box, snapshot fades, a one-time fit to
 * the screen, a draw order and shared colours. Both fades go through SnapshotFader, where
 * ShowSnapshot puts a rendered picture on an image and then hides the original through the
 * subclass's ShowOriginal. OnDisable takes the picture away again and, depending on Alpha, brings
 * the original back.
 */
#include "slots/rendering/camera_effects.h"

#include <algorithm>

#include "slots/utils/scene_helpers.h"

namespace Qor::Slots::Rendering {

using Engine::Vec2;

void CameraScissorRect::Describe(Core::TypeTable<CameraScissorRect>& type) {
  type.Base<Engine::Component>()
      .Field("Offset", &CameraScissorRect::Offset)
      .Field("Size", &CameraScissorRect::Size);
}

void CameraScissorRect::OnUpdate() {
  // exchange stores the present screen size and returns the one before, so the rest runs only
  // after a change. The stored size starts at zero, which makes the first update apply the box. A
  // new Offset or Size takes effect at the next change of screen size.
  if (std::exchange(appliedScreenSize, Engine::ScreenSize()) == Engine::ScreenSize()) return;
  Engine::Camera& camera = GetNode().Require<Engine::Camera>();
  // The viewport is reset to the whole screen first, so that the corners below are measured as
  // fractions of all of it.
  camera.viewport = {0, 0, 1, 1};
  const auto onScreen = [&](Vec2 corner) {
    // A corner beyond the screen is pulled to its edge: -0.2 becomes 0. A box wholly outside ends
    // up with no width or no height.
    return glm::clamp(Vec2(camera.WorldToViewport({corner, 0})), 0.0f, 1.0f);
  };
  const Vec2 low = onScreen(Offset - Size / 2.0f);
  const Vec2 high = onScreen(Offset + Size / 2.0f);
  // The scissor takes a corner and a size, not two corners: low (0.25, 0.1) and high (0.75, 0.9)
  // give {0.25, 0.1, 0.5, 0.8}.
  camera.scissor = {low.x, low.y, high.x - low.x, high.y - low.y};
}

void SnapshotFader::Describe(Core::TypeTable<SnapshotFader>& type) {
  type.Base<Engine::Component>()
      .Inject(&SnapshotFader::Init)
      .Field("SnapShotObject", &SnapshotFader::SnapShotObject)
      .Field("Alpha", &SnapshotFader::Alpha);
}

void SnapshotFader::ShowSnapshot(const std::vector<Core::Ref<Engine::Camera>>& cameras) {
  // The picture is taken while the original is still shown and the image is still off. In another
  // order it would lack the original or contain itself.
  SnapShotObject->sprite = renderer->Snapshot(cameras);
  SnapShotObject->SetEnabled(true);
  ShowOriginal(false);
}

void SnapshotFader::OnDisable() {
  if (SnapShotObject) {
    SnapShotObject->sprite = nullptr;
    SnapShotObject->SetEnabled(false);
  }
  // Only an Alpha of exactly 0 counts as faded out; at 0.01 the original returns.
  if (Alpha != 0) ShowOriginal(true);
}

void FadeCamera::Describe(Core::TypeTable<FadeCamera>& type) {
  type.Base<SnapshotFader>()
      .Field("camerasToRender", &FadeCamera::camerasToRender)
      .Field("camerasToHide", &FadeCamera::camerasToHide);
}

void FadeCamera::ShowOriginal(bool shown) {
  for (const Core::Ref<Engine::Camera>& camera : camerasToHide) {
    if (camera) camera->SetEnabled(shown);
  }
}

void FadeGameObject::Describe(Core::TypeTable<FadeGameObject>& type) {
  type.Base<SnapshotFader>()
      .Field("targetCameras", &FadeGameObject::targetCameras)
      .Field("GameObjectToHide", &FadeGameObject::GameObjectToHide);
}

void FadeGameObject::OnEnable() {
  // The last fade may have left the object hidden, and it has to be active to appear in the new
  // picture.
  ShowOriginal(true);
  snapshotDue = true;
}

void FadeGameObject::OnLateUpdate() {
  // The flag is cleared as it is read, so each enabling takes one picture.
  if (std::exchange(snapshotDue, false)) ShowSnapshot(targetCameras);
  SnapShotObject->alpha = Alpha;
}

void FadeGameObject::ShowOriginal(bool shown) {
  if (GameObjectToHide) GameObjectToHide->SetActive(shown);
}

void ScaleToFillScreen::Describe(Core::TypeTable<ScaleToFillScreen>& type) {
  type.Base<Engine::Component>()
      .Field("ViewportCamera", &ScaleToFillScreen::ViewportCamera)
      .Field("scaleStrategy", &ScaleToFillScreen::scaleStrategy);
}

void ScaleToFillScreen::OnStart() {
  Engine::Node& node = GetNode();
  // The distance serves as depth, since a perspective camera sees a larger area further away.
  const float distance = glm::distance(node.Position(), ViewportCamera->GetNode().Position());
  const Vec2 seen =
      ViewportCamera->ViewportToWorld({1, 1, distance}) - ViewportCamera->ViewportToWorld({0, 0, distance});
  const Vec2 ratio = seen / node.Require<Engine::Graphic>().WorldBounds().Size();

  // If the camera sees 16 by 9 and the graphic measures 8 by 6, the ratio is (2, 1.5). The larger
  // factor, 2, gives 16 by 12 and crops the height; FIT_HEIGHT takes 1.5 and gives 12 by 9, which
  // leaves the sides open.
  float factor = std::max(ratio.x, ratio.y);
  if (scaleStrategy == ScaleStrategy::FIT_WIDTH) factor = ratio.x;
  if (scaleStrategy == ScaleStrategy::FIT_HEIGHT) factor = ratio.y;
  // The bounds were measured with the present scale applied, so the factor multiplies that scale
  // instead of replacing it.
  node.SetLocalScale(node.LocalScale() * Engine::Vec3(factor, factor, 1));
  DestroyComponent();
}

void SortingLayer::Describe(Core::TypeTable<SortingLayer>& type) {
  type.Base<Engine::Component>()
      .Field("sortingLayerID", &SortingLayer::sortingLayerID)
      .Field("orderInLayer", &SortingLayer::orderInLayer)
      .Field("includeChildren", &SortingLayer::includeChildren);
}

void SortingLayer::OnStart() {
  // Applied once at the start, so later changes to the fields have no effect by themselves.
  Utils::GameObjectUtils::ChangeSortingLayer(GetNode(), sortingLayerID, orderInLayer, includeChildren);
}

void SpriteGroupsCustom::Describe(Core::TypeTable<SpriteGroupsCustom>& type) {
  type.Base<Engine::Component>()
      .Field("color", &SpriteGroupsCustom::color)
      .Field("SpriteRenderList", &SpriteGroupsCustom::SpriteRenderList);
}

void SpriteGroupsCustom::OnUpdate() {
  // Written on every update, so a colour set on these images elsewhere does not last. Each entry
  // of the list must be set.
  for (const Core::Ref<Engine::Image>& image : SpriteRenderList) image->color = color;
}

void TextMeshAnimateColor::Describe(Core::TypeTable<TextMeshAnimateColor>& type) {
  type.Base<Engine::Component>()
      .Field("TextColor", &TextMeshAnimateColor::TextColor)
      .Field("textMesh", &TextMeshAnimateColor::textMesh);
}

}  // namespace Qor::Slots::Rendering
