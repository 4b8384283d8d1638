/*
 * Looks in the spin's symbol grid for neighbouring reels filled with one symbol, and covers them
 * with one big tile. TryGetSuperStackInfo finds the run, and TryDescribe turns its symbol and
 * width into a prefab and a clip. The task's Wait turns that result into sound, a node and an
 * animation, and Complete removes them again. A skip or the end of the animation ends the task.
 */
#include "slots/super_stacks/super_stacks.h"

#include <algorithm>

#include "core/numbers.h"
#include "engine/scene/context.h"
#include "slots/tiles/tile_view.h"

namespace Qor::Slots::WinPresentation::Features::SuperStacks {

void SuperStackDimensionVO::Describe(Core::TypeTable<SuperStackDimensionVO>& type) {
  using Self = SuperStackDimensionVO;
  type.Field("ReelCount", &Self::ReelCount)
      .Field("PrefabBase", &Self::PrefabBase)
      .Field("PrefabBonus", &Self::PrefabBonus);
}

void SuperStackVO::Describe(Core::TypeTable<SuperStackVO>& type) {
  using Self = SuperStackVO;
  type.Field("SymbolId", &Self::SymbolId)
      .Field("AudioClipBase", &Self::AudioClipBase)
      .Field("AudioClipBonus", &Self::AudioClipBonus)
      .Field("Dimensions", &Self::Dimensions);
}

void SuperStacksConfigVO::Describe(Core::TypeTable<SuperStacksConfigVO>& type) {
  using Self = SuperStacksConfigVO;
  type.Field("WildSymbolId", &Self::WildSymbolId).Field("SuperStacks", &Self::SuperStacks);
}

bool SuperStacksDataProvider::TryGetSuperStackInfo(SuperStackInfo& info) const {
  const SymbolGrid& grid = spinData.GetReelGridSymbols();
  // The index check lets the counting loop below run past the last reel, where it simply ends the
  // run.
  const auto isFilled = [&](int reel, const std::string& symbol) {
    return Core::HasIndex(grid, reel) &&
           std::ranges::count(Core::At(grid, reel), symbol) == Core::Count(Core::At(grid, reel));
  };
  for (int start = 0; start < Core::Count(grid); ++start) {
    if (Core::At(grid, start).empty()) return false;
    const std::string& symbol = Core::At(grid, start).front();
    if (!isFilled(start, symbol)) continue;
    // The empty check keeps a blank cell from matching a WildSymbolId that was left unset.
    const auto connects = [&](const std::string& id) {
      return !id.empty() && (id == symbol || id == config.WildSymbolId);
    };
    // One matching cell on each reel to the left is enough. A reel without any ends the whole
    // search, not just this start.
    for (int reel = 0; reel < start; ++reel) {
      if (std::ranges::none_of(Core::At(grid, reel), connects)) return false;
    }
    int count = 1;
    while (isFilled(start + count, symbol)) ++count;
    if (TryDescribe(symbol, start, count, info)) return true;
    // Skips the rest of a run that has no big tile. With start 1 and count 2, start becomes 2 and
    // the loop's increment makes it 3, the first reel after the run.
    start += count - 1;
  }
  return false;
}

// Needs an entry for the exact width: a run of 3 fails when only 2 and 4 are configured. Writes
// info only on success.
bool SuperStacksDataProvider::TryDescribe(const std::string& symbol, int start, int count,
                                          SuperStackInfo& info) const {
  const auto stack = std::ranges::find(config.SuperStacks, symbol, &SuperStackVO::SymbolId);
  if (stack == config.SuperStacks.end()) return false;
  const auto size = std::ranges::find(stack->Dimensions, count, &SuperStackDimensionVO::ReelCount);
  if (size == stack->Dimensions.end()) return false;
  // Without a current record the base game's prefab and clip are used.
  const SpinRecord* record = result.GetCurrentApex5SpinRecord();
  const bool bonus = record != nullptr && record->bonus;
  info = {symbol, start, count, bonus ? size->PrefabBonus : size->PrefabBase,
          bonus ? stack->AudioClipBonus : stack->AudioClipBase};
  return true;
}

void ShowSuperStacksTask::Wait() {
  SuperStackInfo info;
  // With nothing to show the task completes at once, so the sequence does not hang on it.
  if (provider == nullptr || !provider->TryGetSuperStackInfo(info)) return Complete();
  CompleteOn(winSequence.SkipEvent);
  if (info.AudioClip) {
    source.SetClip(info.AudioClip);
    source.Play();
  }
  ITileAnimator& animator = CreateBigTile(info).TileAnimator();
  // Other animations of the tile may end too, so the name is compared. The handler is added before
  // Animate, so that even an immediate end is noticed.
  animator.Completed.Add(&run, [this](ITileView&, const std::string& animation) {
    if (animation == TileAnimationId::GetText(tileAnimation)) Complete();
  });
  animator.Animate(tileAnimation);
}

// The returned tile lives on the bigTile node, so the reference is good only until Complete
// destroys that node.
ITileView& ShowSuperStacksTask::CreateBigTile(const SuperStackInfo& info) {
  bigTile = info.Prefab->Instantiate(Engine::DefaultParent(container), &container);
  auto& tile = bigTile->GetOrAdd<TileView>();
  tile.Init(-1, bigTile->Require<Tiles::ReelSymbolInfo>().info, info.SymbolId);
  tile.SetTileHeight(grid.GetTileHeight());
  bigTile->SetActive(true);
  bigTile->name += "_SUPER_STACK";

  // The centre lies midway between the top and bottom corner cells. With start 1, count 3 and 4
  // rows, these are {1, 0} and {3, 3}. The row count comes from reel 0.
  const Engine::Vec2 first = grid.GetTileWorldPosition({info.ReelIndexStart, 0});
  const Engine::Vec2 last =
      grid.GetTileWorldPosition({info.ReelIndexStart + info.ReelCount - 1, grid.GetReelTilesCount(0) - 1});
  const float depth = tiles.GetTileForCoord({0, 0})->TileNode().Position().z + zAboveReel;
  bigTile->SetPosition({(first + last) / 2.0f, depth});
  bigTile->SetLocalScale(1.0f);
  return tile;
}

// Also runs when no tile was made, hence the check. The tile and the sound are gone before the
// base class completes the task.
void ShowSuperStacksTask::Complete() {
  if (bigTile) bigTile->Destroy();
  bigTile.Reset();
  source.Stop();
  EventTask::Complete();
}

}  // namespace Qor::Slots::WinPresentation::Features::SuperStacks
