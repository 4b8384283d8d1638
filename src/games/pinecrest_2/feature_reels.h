// Pinecrest-2's board of the lock-and-respin: twenty-five reels of one cell each, which join the reel
// container while the board is shown, each at the speed of its own draw.
#pragma once

#include <set>
#include <vector>

#include "core/object.h"
#include "engine/scene/component.h"
#include "slots/reels/reel_config.h"
#include "slots/reels/reel_views.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/tiles/tile.h"

namespace Qor::Slots::Pinecrest2 {

// Cell (x, y) of the board, with y from -2 to 2, is reel x + 5y + 15 of the game: reels 5 to 29.
inline constexpr int kFeatureReelsCount = 25;
inline constexpr int kFirstFeatureReel = 5;

class PVReelsContainerView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PVReelsContainerView>& type);
  void Init(IReelsContainerPM& reelContainer, ITileSetSelector& tileSetSelector,
            Reels::IReelsAnimationGetter& reelsAnimationGetter);

  // Registers the cells with the reel container and gives them their speeds.
  void AddAtRUnTime();
  // By the cell's place on the board, 0 to 24; a locked cell spins no more.
  void UnregisterReel(int cell);
  void UnregisterExtraReels();
  void RegisterExtraReels();
  // Each cell spins at a top speed of its own, drawn anew each time, from its column's motion.
  void SetSpinAnimationConfigs();
  void RefreshReels();
  bool IsRegistered(int cell) const { return registered.contains(cell); }

  Tiles::TileConfigVO config;
  std::vector<Core::Ref<Reels::ReelView>> reels;
  std::vector<Core::Ref<Reels::ReelView>> extraReels;
  std::int32_t minTopSpeed = 13;
  std::int32_t maxTopSpeed = 21;

 private:
  void Register(Reels::ReelView& reel);

  Core::Ref<IReelsContainerPM> container;
  Core::Ref<Reels::IReelsAnimationGetter> animations;
  std::set<int> registered;
  bool alreadyRegistered = false;
  bool extraAlreadyRegistered = false;
};

void RegisterFeatureReels(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Pinecrest2
