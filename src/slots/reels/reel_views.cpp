/*
 * Connects the reel nodes of the scene with the presenter that spins them. The container registers
 * the tile sizes first, then each reel with its position and a callback through which the
 * presenter has tiles made as children of that reel's node. Registration starts from OnCreate or
 * from the presenter's ready event, depending on when the presenter becomes ready, and a flag
 * keeps it from running twice.
 */
#include "slots/reels/reel_views.h"

#include "core/numbers.h"

namespace Qor::Slots::Reels {

void ReelView::Describe(Core::TypeTable<ReelView>& type) {
  type.Base<Engine::Component>().Inject(&ReelView::Initialise).Field("config", &ReelView::config);
}

ITileView& ReelView::InstantiateTile(const std::string& symbolId, int index) {
  TileView& tile =
      tileFactory->Create(config.isModifyingSymbolId ? symbolId + config.symbolIdModifier : symbolId, index);
  tile.GetNode().SetParent(&GetNode());
  tile.GetNode().SetLocalPosition(Engine::Vec3(0));
  tile.SetTileHeight(tileHeight);
  return tile;
}

void ReelContainerView::Describe(Core::TypeTable<ReelContainerView>& type) {
  type.Base<Engine::Component>()
      .Inject(&ReelContainerView::Init)
      .Field("config", &ReelContainerView::config)
      .Field("reels", &ReelContainerView::reels);
}

void ReelContainerView::Init(IReelsContainerPM& presenter, ITileSetSelector& tileSetSelector) {
  reelContainerPresentationModel = presenter;
  if (!presenter.IsReadyToRegister()) presenter.ReadyToRegister.Add(this, &ReelContainerView::RegisterReels);
  tileSetSelector.OnSelectedTileSet.Add(this, &ReelContainerView::RefreshReels);
}

// Not in Init, which runs before the reel views below have their factory.
void ReelContainerView::OnCreate() {
  if (reelContainerPresentationModel->IsReadyToRegister()) RegisterReels();
}

void ReelContainerView::RegisterReels() {
  // Set before the work starts, so a call made during the loop returns here.
  if (std::exchange(alreadyRegistered, true)) return;
  // Goes before the reels: ReelsContainerPM throws when a reel is registered without a tile
  // config.
  reelContainerPresentationModel->RegisterTileConfig(config);
  for (const Core::Ref<ReelView>& reel : reels) {
    // Set before the callback is handed over, so the first tile made through it already has this
    // height.
    reel->SetTileHeight(config.tileHeight);
    reelContainerPresentationModel->RegisterReel(reel->config, Engine::Vec2(reel->GetNode().Position()),
                                                 {reel.Get(), &ReelView::InstantiateTile});
  }
  reelContainerPresentationModel->NotifyReelsRegistered();
}

void ReelContainerView::RefreshReels() {
  if (!alreadyRegistered) return;
  for (const Core::Ref<ReelView>& reel : reels) {
    reel->SetTileHeight(config.tileHeight);
    reelContainerPresentationModel->RefreshReel(reel->config);
  }
}

void ReelContainerView::UnregisterReels() {
  // Clearing the flag lets a later RegisterReels run in full again.
  if (!std::exchange(alreadyRegistered, false)) return;
  for (int reel = 0; reel < Core::Count(reels); ++reel) UnregisterReel(reel);
}

void ReelContainerView::UnregisterReel(int reel) {
  reelContainerPresentationModel->UnregisterReel(Core::At(reels, reel)->config);
}

}  // namespace Qor::Slots::Reels
