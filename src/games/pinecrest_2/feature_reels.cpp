/*
 * Adds the board's one-cell reels to the shared reel container and takes them out again. The set
 * of registered cells is what the other methods work from: adding skips the cells in it,
 * unregistering removes them, and a new tile set refreshes just those. Speeds are given after
 * registration, to the reels that have a spinning strategy by then.
 */
#include "games/pinecrest_2/feature_reels.h"

#include "core/numbers.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/type_registry.h"

namespace Qor::Slots::Pinecrest2 {

void PVReelsContainerView::Describe(Core::TypeTable<PVReelsContainerView>& type) {
  using Self = PVReelsContainerView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("config", &Self::config)
      .Field("reels", &Self::reels)
      .Field("extraReels", &Self::extraReels)
      .Field("minTopSpeed", &Self::minTopSpeed)
      .Field("maxTopSpeed", &Self::maxTopSpeed);
}

void PVReelsContainerView::Init(IReelsContainerPM& reelContainer, ITileSetSelector& tileSetSelector,
                                Reels::IReelsAnimationGetter& reelsAnimationGetter) {
  container = reelContainer;
  animations = reelsAnimationGetter;
  tileSetSelector.OnSelectedTileSet.Add(this, &PVReelsContainerView::RefreshReels);
}

void PVReelsContainerView::Register(Reels::ReelView& reel) {
  reel.GetNode().SetActive(true);
  reel.SetTileHeight(config.tileHeight);
  container->RegisterReel(reel.config, Engine::Vec2(reel.GetNode().Position()),
                          {&reel, &Reels::ReelView::InstantiateTile});
}

void PVReelsContainerView::AddAtRUnTime() {
  container->RegisterTileConfig(config);
  for (int cell = 0; cell < Core::Count(reels); ++cell) {
    // Cells that are still registered are passed over, so a repeated call adds back only those
    // that were taken out.
    if (!reels[cell] || registered.contains(cell)) continue;
    Register(*reels[cell]);
    registered.insert(cell);
  }
  container->NotifyReelsRegistered();
  alreadyRegistered = true;
  SetSpinAnimationConfigs();
}

void PVReelsContainerView::UnregisterReel(int cell) {
  // Erasing doubles as the test: a cell that is not registered, or was already taken out, ends
  // here and the container is not called twice.
  if (!registered.erase(cell) || !Core::HasIndex(reels, cell) || !reels[cell]) return;
  container->UnregisterReel(reels[cell]->config);
}

void PVReelsContainerView::UnregisterExtraReels() {
  // Loops over a copy, because UnregisterReel erases from the set and would invalidate the
  // iterator in use.
  for (const int cell : std::set<int>(registered)) UnregisterReel(cell);
  alreadyRegistered = false;
  extraAlreadyRegistered = false;
}

void PVReelsContainerView::RegisterExtraReels() {
  // Sets the flag and reads its old value in one step, so later calls return until
  // UnregisterExtraReels clears it.
  if (std::exchange(extraAlreadyRegistered, true)) return;
  for (const Core::Ref<Reels::ReelView>& reel : extraReels) {
    if (reel) Register(*reel);
  }
}

void PVReelsContainerView::SetSpinAnimationConfigs() {
  Core::Random& random = Core::SharedRandom();
  const Reels::ReelStrategyMap& strategies = container->ReelSpinningStrategies();
  for (int reel = kFirstFeatureReel; reel < kFirstFeatureReel + kFeatureReelsCount; ++reel) {
    const auto found = strategies.find(reel);
    if (found == strategies.end()) continue;
    // The remainder gives the column: cell 12 is reel 17, and 17 % 5 takes the motion of base reel
    // 2. Only the top speed is then replaced.
    Reels::ReelSpinAnimationConfigVO motion =
        animations->GetCurrentReelAnimationConfigForReel(reel % kFirstFeatureReel);
    motion.topTilesPerSecondSpeed = static_cast<float>(random.Range(minTopSpeed, maxTopSpeed + 1));
    found->second->SetAnimationConfig(motion);
  }
}

void PVReelsContainerView::RefreshReels() {
  if (!alreadyRegistered) return;
  for (const int cell : registered) {
    // No null check is needed here, since AddAtRUnTime puts a cell in the set only when it has a
    // view.
    reels[cell]->SetTileHeight(config.tileHeight);
    container->RefreshReel(reels[cell]->config);
  }
}

void RegisterFeatureReels(Core::TypeRegistry& registry) {
  registry.AddAs<PVReelsContainerView>("PinecrestPVReelsContainerView");
}

}  // namespace Qor::Slots::Pinecrest2
