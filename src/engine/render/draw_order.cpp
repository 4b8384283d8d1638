/*
 * Turns a node tree into one flat list to draw, back to front. A single walk files graphics, masks
 * and nested sorting scopes as entries in numbered sets, of which set 0 is the outermost. The
 * entries are then grouped by set and sorted within each, and flattening from set 0 puts a set's
 * contents where its entry stands. `found` and `entries` grow together, so an entry's index is
 * both the place of its item and the tie-break that keeps hierarchy order.
 */
#include "engine/render/draw_order.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "engine/scene/node.h"

namespace Engine {
namespace {

using RenderRole = RenderComponent::Role;

void ApplyGroup(const Group& group, DrawItem& item) {
  item.alpha = Clamp01(group.alpha) * (group.ignoreParentGroups ? 1 : item.alpha);
  item.blocksHits = group.blocksHits && (group.ignoreParentGroups || item.blocksHits);
}

// The first enabled component of each role on a node, and how many of its graphics are enabled.
struct NodeParts {
  std::array<RenderComponent*, RenderComponent::kRoleCount> first{};
  int graphics = 0;

  template <class T>
  T* Get(RenderRole role) const {
    return static_cast<T*>(first[static_cast<std::size_t>(role)]);
  }
  // Mask must be in this list: `Visit` hands `changed` straight to the mask's `Enter`, and it
  // holds the inherited state only when this returns true.
  bool ChangeWhatIsHandedDown() const {
    for (const RenderRole role : {RenderRole::Group, RenderRole::Canvas, RenderRole::SortingGroup,
                                  RenderRole::Clip, RenderRole::Mask}) {
      if (first[static_cast<std::size_t>(role)] != nullptr) return true;
    }
    return false;
  }
};

}  // namespace

void DrawOrder::Collect(Node& root) {
  found.clear();
  entries.clear();
  items.clear();
  clips.clear();
  cameras.clear();
  // Set 0 is the root's, so 0 in `Entry::contents` is free to mean a plain graphic.
  setCount = 1;
  Visit(root, {});
  SortBySet();
  Flatten(0);
}

// Entries are added in the hierarchy's order, so those of one set already lie in that order among themselves:
// they are placed set by set in one pass, and only a set whose layers, orders or depths differ is sorted.
void DrawOrder::SortBySet() {
  // Counts go one place up, so that the running sum turns them into starts: sets of 2, 0 and 3
  // entries give 0, 2, 2, 5. `placing` is a copy because it moves on as entries are placed, while
  // `Flatten` still needs the starts.
  setStarts.assign(static_cast<std::size_t>(setCount) + 1, 0);
  for (const Entry& entry : entries) ++setStarts[static_cast<std::size_t>(entry.set) + 1];
  for (std::size_t set = 1; set < setStarts.size(); ++set) setStarts[set] += setStarts[set - 1];
  placing.assign(setStarts.begin(), setStarts.end() - 1);
  bySet.resize(entries.size());
  for (const Entry& entry : entries) bySet[static_cast<std::size_t>(placing[entry.set]++)] = entry;
  entries.swap(bySet);

  const auto key = [](const Entry& entry) {
    return std::tie(entry.layer, entry.order, entry.nearness, entry.index);
  };
  for (int set = 0; set < setCount; ++set) {
    const auto first = entries.begin() + setStarts[set];
    const auto last = entries.begin() + setStarts[set + 1];
    if (!std::ranges::is_sorted(first, last, {}, key)) std::ranges::sort(first, last, {}, key);
  }
}

// A node with a switched-off canvas is left out with all below it.
void DrawOrder::Visit(Node& node, const Inherited& inherited) {
  NodeParts parts;
  for (const Core::Own<Component>& component : node.Components()) {
    RenderComponent* part = RenderComponent::Of(*component);
    if (part == nullptr) continue;
    const RenderRole role = part->GetRole();
    if (!part->Enabled()) {
      // Nothing has been added for the node yet, so leaving here drops its camera and graphics
      // too, wherever the canvas stands among the components.
      if (role == RenderRole::Canvas) return;
      continue;
    }
    RenderComponent*& first = parts.first[static_cast<std::size_t>(role)];
    if (first == nullptr) first = part;
    if (role == RenderRole::Graphic) ++parts.graphics;
  }

  if (auto* camera = parts.Get<Camera>(RenderRole::Camera)) AddCamera(*camera);
  Inherited changed;
  const Inherited* state = &inherited;
  if (parts.ChangeWhatIsHandedDown()) {
    changed = inherited;
    state = &changed;
    // A canvas resets the set and the clip, so the sorting group and clip of the same node must
    // come after it. `byDepth` is set after `OpenSet` because the group's own entry is sorted by
    // the rule of the set around it.
    if (auto* group = parts.Get<Group>(RenderRole::Group)) ApplyGroup(*group, changed.item);
    if (auto* canvas = parts.Get<Canvas>(RenderRole::Canvas)) Enter(*canvas, changed);
    if (auto* sorting = parts.Get<SortingGroup>(RenderRole::SortingGroup)) {
      OpenSet(node, sorting->sortingLayer, sorting->sortingOrder, changed);
      changed.byDepth = sorting->byDepth;
    }
    if (auto* clip = parts.Get<Clip>(RenderRole::Clip)) AddClip(node, clip->LocalBounds(), changed);
  }
  if (auto* mask = parts.Get<Mask>(RenderRole::Mask)) {
    Enter(node, *mask, parts.Get<Graphic>(RenderRole::Graphic), changed);
  } else if (parts.graphics == 1) {
    AddGraphic(node, *parts.Get<Graphic>(RenderRole::Graphic), *state);
  } else if (parts.graphics > 1) {
    for (const Core::Own<Component>& component : node.Components()) {
      RenderComponent* part = RenderComponent::Of(*component);
      if (part != nullptr && part->GetRole() == RenderRole::Graphic && part->Enabled())
        AddGraphic(node, static_cast<Graphic&>(*part), *state);
    }
  }

  for (const auto& child : node.Children()) {
    if (child->ActiveSelf()) Visit(*child, *state);
  }
}

void DrawOrder::Enter(const Canvas& canvas, Inherited& state) {
  if (state.inCanvas && !canvas.overrideSorting) return;
  // A screen canvas nested in a world-space one stays in the world.
  if (!state.inCanvas || canvas.worldSpace) state.item.onCanvas = !canvas.worldSpace;
  if (canvas.worldCamera) state.item.canvasCamera = canvas.worldCamera.Get();
  state.item.canvas = &canvas.GetNode();
  state.inCanvas = true;
  state.item.clip = -1;
  // An overriding canvas leaves the sets and clips around it and is sorted among the entries of
  // set 0.
  state.set = 0;
  state.byDepth = false;
  OpenSet(canvas.GetNode(), canvas.sortingLayer, canvas.sortingOrder, state);
}

// The shape is added before the set opens, with the same layer and order, so within one set its
// lower index puts it behind the masked contents. An inverted mask shows what lies outside its
// shape, so the shape's bounds are no clip for it.
void DrawOrder::Enter(Node& node, const Mask& mask, Graphic* shape, Inherited& state) {
  if (!state.inMask) {
    state.inMask = true;
    state.unmaskedSet = state.set;
    state.unmaskedClip = state.item.clip;
  }
  if (shape != nullptr && !mask.inverted) AddClip(node, shape->LocalBounds(), state);
  if (shape != nullptr) {
    // A hidden shape still takes hits, as the viewport of a scrolling list must.
    AddGraphic(node, *shape, state);
    if (!mask.showShape) found.back().alpha = 0;
  }
  OpenSet(node, shape ? shape->sortingLayer : SortLayer::Default, shape ? shape->sortingOrder : 0, state);
  found.back().mask = &mask;
  found.back().graphic = shape;
}

void DrawOrder::AddCamera(const Camera& camera) {
  // `upper_bound` inserts after equals, so cameras of equal depth keep the hierarchy's order.
  cameras.insert(std::ranges::upper_bound(cameras, camera.depth, {}, &Camera::depth), &camera);
}

void DrawOrder::AddClip(const Node& node, const Rect& bounds, Inherited& state) {
  clips.push_back({&node, bounds, state.item.clip});
  state.item.clip = static_cast<int>(clips.size()) - 1;
}

void DrawOrder::AddGraphic(Node& node, Graphic& graphic, const Inherited& state) {
  if (!graphic.masked && state.inMask) {
    Inherited outside = state;
    outside.set = state.unmaskedSet;
    outside.item.clip = state.unmaskedClip;
    outside.inMask = false;
    AddGraphic(node, graphic, outside);
    return;
  }
  AddEntry(node, graphic.sortingLayer, graphic.sortingOrder, state);
  found.back().graphic = &graphic;
  if (!graphic.clipped) found.back().clip = -1;
}

DrawOrder::Entry& DrawOrder::AddEntry(Node& node, SortLayer layer, int order, const Inherited& state) {
  const float depth = state.byDepth ? node.WorldMatrix()[3].z : 0;
  found.push_back(state.item);
  found.back().node = &node;
  // Lower values are drawn first, so z is negated: 5 and 2 give -5 and -2, and the one at 5 lies
  // behind. NaN would break the sort's ordering, so it counts as 0.
  return entries.emplace_back(state.set, layer, order, std::isnan(depth) ? 0 : -depth,
                              static_cast<int>(found.size()) - 1);
}

void DrawOrder::OpenSet(Node& node, SortLayer layer, int order, Inherited& state) {
  // The entry belongs to the set around it, so `state.set` may change only afterwards. The new
  // number is higher than that set's, so `Flatten` cannot loop.
  AddEntry(node, layer, order, state).contents = setCount;
  state.set = setCount++;
}

void DrawOrder::Flatten(int set) {
  for (int at = setStarts[set]; at < setStarts[set + 1]; ++at) {
    const Entry& entry = entries[static_cast<std::size_t>(at)];
    const DrawItem& item = found[entry.index];
    if (entry.contents == 0) {
      items.push_back(item);
      continue;
    }
    if (item.mask != nullptr) items.emplace_back(item).kind = DrawItem::Kind::OpenMask;
    Flatten(entry.contents);
    if (item.mask != nullptr) items.emplace_back(item).kind = DrawItem::Kind::CloseMask;
  }
}

}  // namespace Engine
