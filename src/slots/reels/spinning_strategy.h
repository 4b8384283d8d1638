#pragma once

#include <deque>

#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"
#include "slots/autoplay/fastplay.h"
#include "slots/reels/reel_motion.h"
#include "slots/reels/spin_scheduler.h"

namespace Qor::Slots::Reels {

// A scrolling reel: a column of tiles that is fed from the strip at the top and retired at the bottom.
//
// Strip indexes decrease upward. At rest, row r shows the strip at stop + r - reelStopTargetOffset, and its
// tile's position is -(r + 1).
class ReelSpinningStrategy : public Core::Object,
                             public IReelSpinningStrategy,
                             public IReelSpinEventDispatcher {
 public:
  ReelSpinningStrategy(IReelsModel& reelsModel, IReelsAnimationGetter& animationGetter,
                       IReelsAnimationChanger& animationChanger,
                       IVisibleStoppedTilesModel& visibleStoppedTilesModel,
                       IReelsGridStateModel& reelsGridsStateModel, IFastplayModel& fastPlayModel,
                       Audio::IAudioSources& audioSources, Audio::IAudioClipModel& audioModel,
                       const GameSymbolsSet& symbolSet, const float* reelStopSoundVolume,
                       const ReelChangeAnimationConfig* changeAnimationConfig);

  int Index() const override { return reelConfig.index; }
  bool IsSpinning() const override { return isSpinning; }
  void StartSpin() override;
  void StopSpin(int stopIndex) override;
  void QuickStopSpin(int stopIndex) override;
  void Tick(float deltaSeconds) override;
  void Configure(const ReelConfigVO& config, CreateTile createTile, GetMaxTilesInReels getMaxTiles) override;
  void Update() override;
  void ForceUpdateToIndex(int index) override;
  void RebuildTilesModel(int stopIndex) override;
  void AddCreateTileCondition(CreateTileCondition condition) override {
    createTileCondition = std::move(condition);
  }
  TileList GetCurrentTiles() const override { return {tiles.begin(), tiles.end()}; }
  void ClearTiles() override;
  void SaveCurrentTilesOnReel() override {}
  void RestoreCurrentTilesOnReel() override {}
  void SetAnimationConfig(const ReelSpinAnimationConfigVO& spinAnimationConfig) override;

 protected:
  // Adds to every tile's position, and retires those that have left the column.
  virtual void MoveTiles(float deltaDistance);
  // The rows that a new tile takes on the strip: its template's height, unless a game counts otherwise.
  virtual int HeightOf(const ITileView& tile, int stripIndex) const;
  int Wrap(int stripIndex) const;
  IReelsModel& Reels() const { return reelsModel; }

 private:
  void LoadAnimationConfig();
  void RefillFrom(int bottomIndex);
  void RemoveAllTiles();
  void CreateTilesIfNeeded();
  bool NeedsMoreTiles() const;
  void RetireVanishedTiles();
  void TickMovementFunction(float deltaDistance);
  float PrepareForStopFunction(float seconds);
  int RowsToBottomOfTallSymbol(int stripIndex) const;
  Core::Ref<ITileView> TileCovering(int stripIndex, int row) const;
  void OnBounceBackStarted();
  void OnSpinCompleted();
  float VanishingPoint() const { return -static_cast<float>(reelConfig.tilesCount + ReelConfigVO::BUFFER); }
  float TopPosition() const { return tiles.empty() ? VanishingPoint() : tiles.front()->Position(); }

  IReelsModel& reelsModel;
  IReelsAnimationGetter& animationGetter;
  IReelsAnimationChanger& animationChanger;
  IVisibleStoppedTilesModel& visibleStoppedTilesModel;
  IReelsGridStateModel& reelsGridsStateModel;
  IFastplayModel& fastPlayModel;
  Audio::IAudioSources& audioSources;
  Audio::IAudioClipModel& audioModel;
  const GameSymbolsSet& symbolSet;
  float reelStopSoundVolume;
  bool changesMotionOnSpinStart;

  ReelConfigVO reelConfig;
  CreateTile tileCreateMethod;
  GetMaxTilesInReels getMaxTilesInReels;
  CreateTileCondition createTileCondition;
  ReelSpinAnimationConfigVO ownAnimationConfig;
  ReelAnimationSelector animationSelector;
  // Top first.
  std::deque<Core::Ref<ITileView>> tiles;
  // Not wrapped.
  int nextTileIndex = 0;
  int reelStopIndex = 0;
  bool isSpinning = false;
};

}  // namespace Qor::Slots::Reels
