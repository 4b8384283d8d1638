// The contracts between the flow, the set of reels and each single reel.
#pragma once

#include <string>
#include <vector>

#include "slots/reels/grid_models.h"
#include "slots/reels/reel_config.h"
#include "slots/spin/data.h"

namespace Qor::Slots::Reels {

// Makes the tile for a symbol id and a strip index.
using CreateTile = Core::Callback<ITileView&(const std::string&, int)>;
using GetMaxTilesInReels = Core::Callback<int()>;
// Takes the reel index and the wrapped strip index. A reel makes tiles for as long as it holds.
using CreateTileCondition = Core::Callback<bool(int, int)>;

// The start and the end of a spin of all reels.
class ISpinEvents {
 public:
  virtual ~ISpinEvents() = default;

  Core::Event<> Started;
  Core::Event<> Completed;
};

// Starts and stops the reels, whichever kind they are. Stops are strip indexes, one for each strip.
class ISpinScheduler : public virtual ISpinEvents {
 public:
  virtual void Init() = 0;
  virtual void Start() = 0;
  virtual void RequestStop(const SpinResultVO& spinResult) = 0;
  // The player's slam. It may come before the result does.
  virtual void RequestQuickStop() = 0;
  // Redraws the reels at rest.
  virtual void ForceReelStops(const std::vector<int>& reelStops) = 0;
  // Rewrites the visible stopped tiles from the tiles that are on the reels.
  virtual void RestoreTilesModel(const std::vector<int>& reelStops) = 0;
  virtual bool IsSpinning() const = 0;
  virtual bool IsQuickStopRequested() const = 0;
  virtual void ClearTiles() = 0;
  virtual void SaveCurrentTilesOnReels() = 0;
  virtual void RestoreSavedCurrentTilesOnReels() = 0;
  // Holds after the spin too, until the next stop is requested.
  virtual bool WasQuickStopRequested() const = 0;

  Core::Event<> QuickStopRequested;
  Core::Event<> ReelsRegistered;
};

// Runs one reel.
class IReelSpinningStrategy {
 public:
  virtual ~IReelSpinningStrategy() = default;

  virtual int Index() const = 0;
  virtual bool IsSpinning() const = 0;
  virtual void StartSpin() = 0;
  virtual void StopSpin(int stopIndex) = 0;
  virtual void QuickStopSpin(int stopIndex) = 0;
  virtual void Tick(float deltaSeconds) = 0;
  // Registers the reel's events with the grid state model, and fills the reel at its default stop.
  virtual void Configure(const ReelConfigVO& config, CreateTile tileCreateMethod,
                         GetMaxTilesInReels getMaxTilesInReels) = 0;
  // Refills the reel, as after a change of tile set.
  virtual void Update() = 0;
  virtual void ForceUpdateToIndex(int index) = 0;
  virtual void RebuildTilesModel(int reelStopIndex) = 0;
  virtual void AddCreateTileCondition(CreateTileCondition condition) = 0;
  // Top first.
  virtual TileList GetCurrentTiles() const = 0;
  virtual void ClearTiles() = 0;
  virtual void SaveCurrentTilesOnReel() = 0;
  virtual void RestoreCurrentTilesOnReel() = 0;
  // Gives this reel a copy of the record, until the motion set changes.
  virtual void SetAnimationConfig(const ReelSpinAnimationConfigVO& spinAnimationConfig) = 0;

  Core::Event<> TileAnimationCompleted;
};

// By reel index, in the order of registration.
using ReelStrategyMap = Core::OrderedMap<int, Core::Own<IReelSpinningStrategy>>;

// Where the scene's reels register. A reel's position is the top of its column, in world space.
class IReelsContainerPM : public virtual ISpinEvents {
 public:
  virtual bool IsReadyToRegister() const = 0;
  virtual const ReelStrategyMap& ReelSpinningStrategies() const = 0;
  virtual std::vector<TileList> GetCurrentTilesInReels() const = 0;
  virtual void RegisterReel(const ReelConfigVO& reelConfig, Engine::Vec2 reelPosition,
                            CreateTile createTileMethod) = 0;
  virtual void RefreshReel(const ReelConfigVO& reelConfig) = 0;
  // Must come before any reel.
  virtual void RegisterTileConfig(const Tiles::TileConfigVO& tileConfigVO) = 0;
  virtual void RegisterCreateTileConditionWithReels(CreateTileCondition condition) = 0;
  virtual void NotifyReelsRegistered() = 0;
  virtual void UnregisterReel(const ReelConfigVO& reelConfig) = 0;
  // Row -1 is the buffer above the window.
  virtual void RegisterTileWorldPosition(const ReelConfigVO& reelConfig, int tileGridYIndex,
                                         Engine::Vec2 reelPosition) = 0;

  Core::Event<> ReadyToRegister;
};

}  // namespace Qor::Slots::Reels

namespace Qor::Slots {
using Reels::IReelsContainerPM;
using Reels::ISpinScheduler;
}  // namespace Qor::Slots
