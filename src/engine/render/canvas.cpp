/*
 * Lists the fields of the components that order, fade and cut what lies under their node, and
 * answers two questions about them: whether a node may react to input, and which rectangle a clip
 * cuts to. The first is found by walking up the parents on each call, with nothing cached.
 */
#include "engine/render/canvas.h"

#include "engine/scene/node.h"

namespace Engine {

void Canvas::Describe(Core::TypeTable<Canvas>& type) {
  type.Base<Component>()
      .Field("sortingLayer", &Canvas::sortingLayer)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("worldSpace", &Canvas::worldSpace);
}

void Group::Describe(Core::TypeTable<Group>& type) {
  type.Base<Component>()
      .Field("alpha", &Group::alpha)
      .Field("interactable", &Group::interactable)
      .Field("blocksHits", &Group::blocksHits)
      .Field("ignoreParentGroups", &Group::ignoreParentGroups);
}

// Widgets ask this every frame, so the first group of each node is found by the tag that render components
// carry rather than by a type check on each component.
bool Group::IsInteractable(const Node& node) {
  const auto firstGroup = [](const Node& here) -> const Group* {
    for (const Core::Own<Component>& component : here.Components()) {
      const RenderComponent* part = RenderComponent::Of(*component);
      // The cast needs no type check because the role, set in the constructor, tells the class.
      if (part != nullptr && part->GetRole() == Role::Group) return static_cast<const Group*>(part);
    }
    return nullptr;
  };
  for (const Node* above = &node; above != nullptr; above = above->Parent()) {
    const Group* group = firstGroup(*above);
    // A disabled group counts for nothing, so its `ignoreParentGroups` does not stop the walk
    // either.
    if (group == nullptr || !group->Enabled()) continue;
    // Tested before `ignoreParentGroups`: a group that is not interactable blocks its widgets even
    // when it ignores its parents.
    if (!group->interactable) return false;
    if (group->ignoreParentGroups) break;
  }
  return true;
}

void SortingGroup::Describe(Core::TypeTable<SortingGroup>& type) {
  type.Base<Component>()
      .Field("sortingLayer", &SortingGroup::sortingLayer)
      .Field("sortingOrder", &SortingGroup::sortingOrder)
      .Field("byDepth", &SortingGroup::byDepth);
}

void Clip::Describe(Core::TypeTable<Clip>& type) {
  type.Base<Component>().Field("size", &Clip::size);
}

Rect Clip::LocalBounds() const {
  // A node without a rectangle is cut to a box of `size` around its own origin.
  return GetNode().HasRect() ? GetNode().LocalRect() : Rect::Around({}, size);
}

void Mask::Describe(Core::TypeTable<Mask>& type) {
  type.Base<Component>().Field("inverted", &Mask::inverted).Field("showShape", &Mask::showShape);
}

}  // namespace Engine
