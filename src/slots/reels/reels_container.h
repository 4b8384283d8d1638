/*
 * Declares the container that registers reels for the views and schedules their spins for the
 * game. Reels must be registered after the tile config, and each gets its own strategy, stored
 * under the reel index. Spin requests are fanned out to those strategies, while three flags record
 * how far the current spin has come: whether it runs, whether ordinary stops were sent and whether
 * a quick stop was asked for.
 */
#pragma once

#include <optional>
#include <stdexcept>
#include <vector>

#include "host/game_events.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"
#include "slots/providers/providers.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/time/timers.h"

namespace Qor::Slots::Reels {

// Thrown when a reel or a tile position is registered before RegisterTileConfig.
struct NoTileConfigSetupException : std::runtime_error {
  using runtime_error::runtime_error;
};

// The spin scheduler of scrolling and tumbling reels. It owns one strategy for each reel and drives them all.
class ReelsContainerPM final : public Core::Object,
                               public IReelsContainerPM,
                               public ISpinScheduler,
                               public Core::ITickable,
                               public Core::IDisposable {
 public:
  // The models, time and audio sources are kept as references and must outlive the container.
  ReelsContainerPM(ITilesGridInfoModel& tilesGridInfoModel,
                   Core::Factory<IReelSpinningStrategy> strategyFactory, QorTime::ITime& time,
                   IReelsGridStateModel& reelGridStateModel, IReelsAnimationChanger& animModel,
                   Audio::IAudioClipModel& audioModel, Audio::IAudioSources& audioSources,
                   Modules::Games::PublishSlamStopEvent publishSlamStop, IReelsModel& reelsModel,
                   const bool* useFreeSpinsSounds, ISpinDataProvider& spinData,
                   Models::HasLocknSpinFeature hasLocknSpin);

  bool IsReadyToRegister() const override { return isReadyToRegister; }
  const ReelStrategyMap& ReelSpinningStrategies() const override { return strategies; }
  std::vector<TileList> GetCurrentTilesInReels() const override;
  void RegisterReel(const ReelConfigVO& reelConfig, Engine::Vec2 reelPosition,
                    CreateTile createTileMethod) override;
  // The reel must be registered, since its strategy is looked up without a check.
  void RefreshReel(const ReelConfigVO& reelConfig) override { strategies.at(reelConfig.index)->Update(); }
  void RegisterTileConfig(const Tiles::TileConfigVO& tileConfigVO) override;
  void RegisterCreateTileConditionWithReels(CreateTileCondition condition) override;
  void NotifyReelsRegistered() override { ReelsRegistered.Raise(); }
  void UnregisterReel(const ReelConfigVO& reelConfig) override;
  void RegisterTileWorldPosition(const ReelConfigVO& reelConfig, int tileGridYIndex,
                                 Engine::Vec2 reelPosition) override;

  void Init() override;
  void Start() override;
  void RequestStop(const SpinResultVO& spinResult) override;
  void RequestQuickStop() override;
  void ForceReelStops(const std::vector<int>& reelStops) override;
  void RestoreTilesModel(const std::vector<int>& reelStops) override;
  bool IsSpinning() const override { return isSpinning; }
  // True from the request until the last reel has stopped, whether or not the stops are known yet.
  bool IsQuickStopRequested() const override { return quickStopRequested; }
  void ClearTiles() override;
  void SaveCurrentTilesOnReels() override;
  void RestoreSavedCurrentTilesOnReels() override;
  // True once quick stops were issued for the latest result; it keeps its value after the spin,
  // until the next RequestStop.
  bool WasQuickStopRequested() const override { return wasQuickStopRequested; }

  void Tick() override;
  // Lets go of every listener but those of ReelsRegistered.
  void Dispose() override;

 private:
  // A copy, since a reel's listeners may register and unregister reels.
  std::vector<Core::Own<IReelSpinningStrategy>> AllReels() const;
  // Takes the stops by value: a request made from within the loop may replace requestedStops
  // without changing the stops being sent.
  void SendStops(void (IReelSpinningStrategy::*operation)(int), std::vector<int> reelStops);
  float TileHeightOf(const ReelConfigVO& reelConfig) const;
  void QuickStopReels();
  void PlaySpinSound(int reelIndex);
  void OnReelSpinCompleted();

  ITilesGridInfoModel& tilesGridInfoModel;
  Core::Factory<IReelSpinningStrategy> strategyFactory;
  QorTime::ITime& time;
  IReelsGridStateModel& reelGridStateModel;
  IReelsAnimationChanger& animModel;
  Audio::IAudioClipModel& audioModel;
  Audio::IAudioSources& audioSources;
  Modules::Games::PublishSlamStopEvent publishSlamStop;
  IReelsModel& reelsModel;
  bool useFreeSpinsSounds;
  ISpinDataProvider& spinData;
  bool hasLocknSpin;

  ReelStrategyMap strategies;
  // Empty between frames.
  std::vector<Core::Own<IReelSpinningStrategy>> ticking;
  // Empty until RegisterTileConfig; its tile height is the standard for reels without their own.
  std::optional<Tiles::TileConfigVO> tileConfig;
  // The stops of the latest result, kept so that a quick stop during the ordinary stopping can
  // send them again.
  std::vector<int> requestedStops;
  // Only grows; unregistering the tallest reel does not lower it.
  int maxTilesInReel = 0;
  bool isReadyToRegister = false;
  bool isSpinning = false;
  // Set when ordinary stops go out. It stays false if the quick stop was asked for first, so
  // asking again does not send the stops a second time.
  bool stopRequested = false;
  bool quickStopRequested = false;
  bool wasQuickStopRequested = false;
};

}  // namespace Qor::Slots::Reels
