#pragma once

#include <optional>

#include "slots/audio/animation_driven_audio.h"
#include "slots/providers/providers.h"
#include "slots/tumbling/tumbling_tiles.h"

namespace Qor::Slots::Reels::Tumbling {

// A reel whose tiles drop into their rows: a whole new column on an ordinary spin, and after a win that
// tumbles, only as many as have won. Nothing moves until the stop is requested.
class TumblingReelSpinningStrategy : public Core::Object,
                                     public IReelSpinningStrategy,
                                     public IReelSpinEventDispatcher {
 public:
  TumblingReelSpinningStrategy(IReelsModel& reelsModel, IVisibleStoppedTilesModel& visibleStoppedTilesModel,
                               IReelsGridStateModel& reelsGridStateModel, ISpinDataProvider& spinDataProvider,
                               ITumblingAnimationGetter& animationGetter,
                               Audio::IAnimationDrivenAudioPlayerController& audioPlayer);

  int Index() const override { return reelIndex; }
  bool IsSpinning() const override { return isTumbling; }
  void StartSpin() override;
  void StopSpin(int stopIndex) override;
  void QuickStopSpin(int stopIndex) override;
  void Tick(float deltaSeconds) override;
  void Configure(const ReelConfigVO& config, CreateTile createTile, GetMaxTilesInReels) override;
  void Update() override {}
  void ForceUpdateToIndex(int index) override;
  void RebuildTilesModel(int) override { RegisterStoppedTiles(); }
  TileList GetCurrentTiles() const override;
  void ClearTiles() override;
  void SaveCurrentTilesOnReel() override;
  void RestoreCurrentTilesOnReel() override;
  // Tumbling reels do not support these two, which throw.
  void AddCreateTileCondition(CreateTileCondition) override;
  void SetAnimationConfig(const ReelSpinAnimationConfigVO&) override;

 private:
  void CalculateStopPositions(int stopIndex);
  // The result whose winning symbols the next drop replaces; empty when a fresh column is due.
  SpinResultPtr ResultToTumble() const;
  void MoveTiles(float deltaSeconds);
  void PlayLandingSound(const ITileView& tile);
  void RegisterStoppedTiles() { stoppedTiles.RegisterReelInStopPosition(reelIndex, GetCurrentTiles()); }
  Models::TileCreatedHandler AnnounceTile();

  IReelsModel& reelsModel;
  IVisibleStoppedTilesModel& stoppedTiles;
  IReelsGridStateModel& gridState;
  ISpinDataProvider& spinData;
  ITumblingAnimationGetter& animationGetter;
  Audio::IAnimationDrivenAudioPlayerController& audioPlayer;

  int reelIndex = 0;
  std::optional<TumblingReelsTilesGenerator> generator;
  TumblingColumn tiles;
  std::vector<std::string> savedTileIds;
  // Of the drop in progress.
  TumblingReelAnimConfig timing;
  float timeToReelStartMoving = 0;
  bool isTumbling = false;
  bool stopPositionsCalculated = false;
};

class TumblingReelsInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit TumblingReelsInstaller(TumblingReelsConfig& config) : config(config) {}
  void InstallBindings(Core::Container& container) override;

 private:
  TumblingReelsConfig& config;
};

}  // namespace Qor::Slots::Reels::Tumbling
