/*
 * Implements small scene components that authored events call or that adjust their nodes while the
 * game runs. MaskPositionUpdate and ReelLinkedRotation work in the late update and follow a
 * position or rotation set elsewhere. SpinAnim changes parameters of the animator on its own node,
 * while GetSpinType reads the animator of `mainGame`, so the label follows SpinAnim only when both
 * mean the same node.
 */
#include "slots/utils/scene_helpers.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/render/canvas.h"

namespace Qor::Slots::Utils {

void GameObjectUtils::ChangeSortingLayer(const Engine::Node& node, Engine::SortLayer layer, int orderInLayer,
                                         bool includeChildren) {
  // With children, inactive ones are included, so they already have the right layer when they are
  // shown later. All the graphics found get the same order.
  const std::vector<Engine::Graphic*> graphics =
      includeChildren ? node.GetAllInChildren<Engine::Graphic>(Engine::Inactive::Include)
                      : node.GetAll<Engine::Graphic>();
  for (Engine::Graphic* graphic : graphics) {
    graphic->sortingLayer = layer;
    graphic->sortingOrder = orderInLayer;
  }
}

void RuntimeLifecycleEvents::Describe(Core::TypeTable<RuntimeLifecycleEvents>& type) {
  type.Base<Component>()
      .Field("onEnable", &RuntimeLifecycleEvents::onEnable)
      .Field("onDisable", &RuntimeLifecycleEvents::onDisable);
}

namespace Animators {

void GameObjectEnablerForAnimation::Describe(Core::TypeTable<GameObjectEnablerForAnimation>& type) {
  type.Base<Component>()
      .Field("target", &GameObjectEnablerForAnimation::target)
      .Method("EnableGameObject", &GameObjectEnablerForAnimation::EnableGameObject)
      .Method("DisableGameObject", &GameObjectEnablerForAnimation::DisableGameObject);
}

void MaskPositionUpdate::Describe(Core::TypeTable<MaskPositionUpdate>& type) {
  type.Base<Component>().Field("maskedSprites", &MaskPositionUpdate::maskedSprites);
}

void MaskPositionUpdate::OnLateUpdate() {
  for (const Core::Ref<Engine::Graphic>& sprite : maskedSprites) {
    // An empty entry, or a picture with no mask above it, is skipped.
    const auto* mask = sprite ? sprite->GetNode().GetInParents<Engine::Mask>() : nullptr;
    if (mask == nullptr) continue;
    // The pictures are the mask's children, and must not move with it.
    Engine::Node& shape = mask->GetNode();
    // The shift has to be taken before the mask moves, as it would be zero afterwards. With the
    // mask at x 10 and this node at x 14 it is 4: a child at 12 is carried to 16 and then set back
    // to 12.
    const Engine::Vec3 shift = GetNode().Position() - shape.Position();
    shape.SetPosition(GetNode().Position());
    for (const Core::Own<Engine::Node>& child : shape.Children())
      child->SetPosition(child->Position() - shift);
  }
}

void MeshLabelSetter::Describe(Core::TypeTable<MeshLabelSetter>& type) {
  type.Base<Component>()
      .Field("meshLabels", &MeshLabelSetter::meshLabels)
      .Method("SetText", &MeshLabelSetter::SetText);
}

void MeshLabelSetter::SetText(const std::string& text) {
  for (const Core::Ref<Engine::Label>& label : meshLabels) label->text = text;
}

}  // namespace Animators

void ReelLinkedRotation::Describe(Core::TypeTable<ReelLinkedRotation>& type) {
  type.Base<Component>()
      .Field("ReelRotateAnimation", &ReelLinkedRotation::ReelRotateAnimation)
      .Field("tilingOffset", &ReelLinkedRotation::tilingOffset)
      .Field("weightManual", &ReelLinkedRotation::weightManual)
      .Field("manualOffset", &ReelLinkedRotation::manualOffset);
}

void ReelLinkedRotation::OnLateUpdate() {
  // About 1/180, so that a half turn counts as 1 before the doubling below.
  constexpr float kPerDegree = 0.00555555f;
  const Engine::Vec3 angles = Engine::ToEuler(ReelRotateAnimation->Rotation());
  // The angle about x counts as negative while the one about y is a whole number of turns, and as
  // positive otherwise.
  const float sign = std::fmod(angles.y, 360.0f) == 0 ? -1 : 1;
  const float offset = 2 * ((1 - weightManual) * sign * kPerDegree * angles.x + weightManual * manualOffset);

  Engine::Node& picture = GetNode();
  // Keeps just the fraction, so the picture wraps around instead of drifting away. With no manual
  // weight, x at 45 and y at 0 the offset is -0.5; its floor is -1, so the picture sits half a
  // parent's height down.
  const float scrolled = offset - std::floor(offset);
  picture.SetAnchoredPosition({picture.AnchoredPosition().x, -scrolled * picture.Parent()->Size().y});
  // Zero leaves the scale alone, which avoids a division by zero; 2 halves the width.
  if (tilingOffset != 0) picture.SetLocalScale({1 / tilingOffset, 1, 1});
}

void GetSpinType::Describe(Core::TypeTable<GetSpinType>& type) {
  type.Base<Component>().Field("mainGame", &GetSpinType::mainGame);
}

void GetSpinType::OnUpdate() {
  const int spinType = mainGame->Require<Engine::Animator>().GetInt("SpinType");
  GetNode().Require<Engine::Label>().text = std::to_string(spinType);
}

void SpinAnim::Describe(Core::TypeTable<SpinAnim>& type) {
  type.Base<Component>()
      .Method("StartAnim", &SpinAnim::StartAnim)
      .Method("AddEndType", &SpinAnim::AddEndType)
      .Method("SubEndType", &SpinAnim::SubEndType);
}

void SpinAnim::StartAnim() {
  auto& animator = GetNode().Require<Engine::Animator>();
  // Flips the flag, so a second call undoes the first.
  animator.SetBool("BoolSpin", !animator.GetBool("BoolSpin"));
}

void SpinAnim::ChangeEndType(int step) {
  auto& animator = GetNode().Require<Engine::Animator>();
  animator.SetInt("SpinType", animator.GetInt("SpinType") + step);
}

}  // namespace Qor::Slots::Utils
