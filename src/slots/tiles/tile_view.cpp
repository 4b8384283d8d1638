/*
 * Places a pooled tile on its reel, shows or hides it through its animator, and swaps in a blurred
 * picture during fast motion. After Remove, the pool calls Reset to keep the tile or Destroy to
 * drop it.
 */
#include "slots/tiles/tile_view.h"

#include <cmath>

#include "core/runtime.h"
#include "slots/tiles/tile_animators.h"

namespace Qor::Slots::Tiles {

void ReelSymbolInfo::Describe(Core::TypeTable<ReelSymbolInfo>& type) {
  type.Base<Engine::Component>()
      .Field("info", &ReelSymbolInfo::info)
      .Field("TileWidthReference", &ReelSymbolInfo::TileWidthReference)
      .Field("TileHeightReference", &ReelSymbolInfo::TileHeightReference);
}

void TileView::Describe(Core::TypeTable<TileView>& type) {
  type.Base<Engine::Component>().Field("positionOffset", &TileView::positionOffset);
}

void TileView::Init(int stripIndex, const ReelSymbolInfoVO& symbolInfo, const std::string& id) {
  index = stripIndex;
  info = symbolInfo;
  symbolId = id;
  if (animator) animator->Enable();
}

float TileView::Position() const {
  return (positionOffset + GetNode().LocalPosition().y + CenterOffset()) / tileHeight;
}

// Inverse of Position: with a tile height of 100, height multiplier 1 and no offset, position -2
// gives y = -250, and (-250 + 50) / 100 is -2 again.
void TileView::SetPosition(float position) {
  Engine::Vec3 local = GetNode().LocalPosition();
  local.y = tileHeight * position - CenterOffset() - positionOffset;
  GetNode().SetLocalPosition(local);

  // With 3 reel tiles, a one-row symbol is shown between -4 and 0, both excluded; a three-row
  // symbol still shows at 1, where bottomRow is -1, but not at 2.
  const float bottomRow = position - static_cast<float>(info.heightMultiplier - 1);
  Visible(info.oversized || (position > -static_cast<float>(reelTileCount + 1) && bottomRow < 0));
}

void TileView::Visible(bool visible) {
  if (visible) {
    TileAnimator().Enable();
  } else {
    TileAnimator().Disable();
  }
}

void TileView::Remove() {
  // Listeners hear first, while the tile still has its place; the second event may reset or
  // destroy it.
  OnRemove.Raise(*this);
  ReturnToPoolRequested.Raise(*this);
}

ITileAnimator& TileView::TileAnimator() {
  if (!animator) animator = BaseTileAnimator::CreateAnimator(GetNode());
  return *animator;
}

void TileView::Destroy() {
  OnRemove.Clear();
  ReturnToPoolRequested.Clear();
  GetNode().Destroy();
}

void TileView::Reset() {
  GetNode().SetParent(nullptr);
  if (!animator) return;
  animator->Reset();
  animator->Disable();
}

void TileMotionBlur::Describe(Core::TypeTable<TileMotionBlur>& type) {
  type.Base<Engine::Component>()
      .Field("image", &TileMotionBlur::image)
      .Field("blurred", &TileMotionBlur::blurred)
      .Field("minimumSpeed", &TileMotionBlur::minimumSpeed);
}

void TileMotionBlur::OnLateUpdate() {
  const Engine::Node& node = GetNode();
  const float y = image->GetNode().Position().y;
  // The jump between the pool and a reel is no motion.
  const bool stayed = lastParent == node.Parent();
  const bool fast = stayed && std::abs(y - lastY) > minimumSpeed * Core::Time().delta;
  if (!stayed) lastParent = node.Parent();
  lastY = y;

  // A held sharp sprite also marks the swap as done, so the original is saved once and put back
  // once.
  if (fast && blurred && !sharp) {
    sharp = std::exchange(image->sprite, blurred);
  } else if (!fast && sharp) {
    image->sprite = std::exchange(sharp, nullptr);
  }
}

}  // namespace Qor::Slots::Tiles
