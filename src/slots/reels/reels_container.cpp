/*
 * Drives a spin across all registered reels. Init announces that reels may register; Start sets
 * every strategy spinning, RequestStop passes on the stops of the result, and Tick moves the reels
 * until the last one reports completion, which raises Completed. A quick stop can come before or
 * after the result: before it, the wish is only remembered, and after it, the stored stops are
 * sent again as quick stops. Registration also publishes the position of each visible cell to the
 * grid info model.
 */
#include "slots/reels/reels_container.h"

#include <algorithm>

#include "core/numbers.h"

namespace Qor::Slots::Reels {

// A null useFreeSpinsSounds counts as false. The flag is read once here, so a later change to the
// bool it points to has no effect.
ReelsContainerPM::ReelsContainerPM(ITilesGridInfoModel& tilesGridInfoModel,
                                   Core::Factory<IReelSpinningStrategy> strategyFactory, QorTime::ITime& time,
                                   IReelsGridStateModel& reelGridStateModel,
                                   IReelsAnimationChanger& animModel, Audio::IAudioClipModel& audioModel,
                                   Audio::IAudioSources& audioSources,
                                   Modules::Games::PublishSlamStopEvent publishSlamStop,
                                   IReelsModel& reelsModel, const bool* useFreeSpinsSounds,
                                   ISpinDataProvider& spinData, Models::HasLocknSpinFeature hasLocknSpin)
    : tilesGridInfoModel(tilesGridInfoModel),
      strategyFactory(std::move(strategyFactory)),
      time(time),
      reelGridStateModel(reelGridStateModel),
      animModel(animModel),
      audioModel(audioModel),
      audioSources(audioSources),
      publishSlamStop(std::move(publishSlamStop)),
      reelsModel(reelsModel),
      useFreeSpinsSounds(useFreeSpinsSounds != nullptr && *useFreeSpinsSounds),
      spinData(spinData),
      hasLocknSpin(hasLocknSpin.value) {}

std::vector<TileList> ReelsContainerPM::GetCurrentTilesInReels() const {
  std::vector<TileList> columns;
  for (const auto& [index, reel] : strategies) columns.push_back(reel->GetCurrentTiles());
  return columns;
}

void ReelsContainerPM::RegisterReel(const ReelConfigVO& reelConfig, Engine::Vec2 reelPosition,
                                    CreateTile createTileMethod) {
  // The reel position is the top of the column with its buffer, so the buffer rows count towards
  // the height and the centre lies half of that height below the position.
  const float columnHeight =
      TileHeightOf(reelConfig) * static_cast<float>(reelConfig.tilesCount + ReelConfigVO::BUFFER);
  tilesGridInfoModel.RegisterReelTileCount(reelConfig.index, reelConfig.tilesCount);
  for (int row = 0; row < reelConfig.tilesCount; ++row)
    RegisterTileWorldPosition(reelConfig, row, reelPosition);
  tilesGridInfoModel.RegisterReelCenterPointWorldPosition(
      reelConfig.index, {reelPosition.x, reelPosition.y - columnHeight / 2});

  const Core::Own<IReelSpinningStrategy> reel = strategyFactory.Create();
  strategies.emplace(reelConfig.index, reel);
  // The callback reads maxTilesInReel when it is called, not now. If a reel of 3 tiles registers
  // before one of 5, the first reel gets 5 from then on.
  reel->Configure(reelConfig, std::move(createTileMethod), {this, [this] { return maxTilesInReel; }});
  maxTilesInReel = std::max(maxTilesInReel, reelConfig.tilesCount);
  reelGridStateModel.GetReelSpinEvents(reelConfig.index)
      .SpinCompleted.Add(this, &ReelsContainerPM::OnReelSpinCompleted);
}

void ReelsContainerPM::RegisterTileConfig(const Tiles::TileConfigVO& tileConfigVO) {
  tileConfig = tileConfigVO;
  tilesGridInfoModel.RegisterTileWidth(tileConfigVO.tileWidth);
  tilesGridInfoModel.RegisterTileHeight(tileConfigVO.tileHeight);
}

// Reaches the reels registered at the time of the call; a reel registered later does not get the
// condition.
void ReelsContainerPM::RegisterCreateTileConditionWithReels(CreateTileCondition condition) {
  for (const auto& [index, reel] : strategies) reel->AddCreateTileCondition(condition);
}

void ReelsContainerPM::UnregisterReel(const ReelConfigVO& reelConfig) {
  const int index = reelConfig.index;
  // An unknown reel is ignored, so unregistering twice does no harm to the grid info.
  if (!strategies.contains(index)) return;
  tilesGridInfoModel.UnregisterReelTileCount(index);
  tilesGridInfoModel.UnregisterReelCenterPointWorldPosition(index);
  // Takes the row count from the given config, which must therefore have the same tilesCount as at
  // registration, or positions are left behind.
  for (int row = 0; row < reelConfig.tilesCount; ++row)
    tilesGridInfoModel.UnregisterTileWorldPosition({index, row});
  strategies.at(index)->ClearTiles();
  strategies.erase(index);
  reelGridStateModel.GetReelSpinEvents(index).SpinCompleted.RemoveAll(this);
}

void ReelsContainerPM::RegisterTileWorldPosition(const ReelConfigVO& reelConfig, int tileGridYIndex,
                                                 Engine::Vec2 reelPosition) {
  // Below the top buffer, to the middle of the row.
  const float depth = TileHeightOf(reelConfig) * (static_cast<float>(tileGridYIndex) + 1.5f);
  // With a tile height of 2 and the reel at y = 10, row 0 is registered at 10 - 3 = 7 and row 1 at
  // 10 - 5 = 5.
  tilesGridInfoModel.RegisterTileWorldPosition({reelConfig.index, tileGridYIndex},
                                               {reelPosition.x, reelPosition.y - depth});
}

void ReelsContainerPM::Init() {
  // Set before the event, so listeners that register their reels from it already find the
  // container ready.
  isReadyToRegister = true;
  isSpinning = false;
  quickStopRequested = false;
  ReadyToRegister.Raise();
}

void ReelsContainerPM::Start() {
  for (const auto& reel : AllReels()) {
    reel->StartSpin();
    PlaySpinSound(reel->Index());
  }
  isSpinning = true;
  Started.Raise();
}

void ReelsContainerPM::RequestStop(const SpinResultVO& spinResult) {
  // Reset here rather than at the end of the spin, so that WasQuickStopRequested still answers for
  // the finished spin.
  wasQuickStopRequested = false;
  requestedStops = spinResult.ReelStops;
  // The player's quick stop came before the result: skip the ordinary stop and go straight to the
  // quick one, now that the stops are known.
  if (quickStopRequested) {
    QuickStopReels();
    return;
  }
  stopRequested = true;
  SendStops(&IReelSpinningStrategy::StopSpin, requestedStops);
}

void ReelsContainerPM::RequestQuickStop() {
  if (!isSpinning) return;
  quickStopRequested = true;
  QuickStopRequested.Raise();
  // Without a result there are no stops to send yet; RequestStop picks up the flag when they
  // arrive.
  if (stopRequested) QuickStopReels();
}

void ReelsContainerPM::ForceReelStops(const std::vector<int>& reelStops) {
  SendStops(&IReelSpinningStrategy::ForceUpdateToIndex, reelStops);
}

void ReelsContainerPM::RestoreTilesModel(const std::vector<int>& reelStops) {
  SendStops(&IReelSpinningStrategy::RebuildTilesModel, reelStops);
}

void ReelsContainerPM::ClearTiles() {
  for (const auto& reel : AllReels()) reel->ClearTiles();
}

void ReelsContainerPM::SaveCurrentTilesOnReels() {
  for (const auto& reel : AllReels()) reel->SaveCurrentTilesOnReel();
}

void ReelsContainerPM::RestoreSavedCurrentTilesOnReels() {
  for (const auto& reel : AllReels()) reel->RestoreCurrentTilesOnReel();
}

// Over a copy, since a reel's tick may register or unregister reels. The copy's storage is kept for the next
// frame; a tick within a tick takes a fresh one.
void ReelsContainerPM::Tick() {
  const float deltaSeconds = time.GetTimeDeltaInSeconds();
  std::vector<Core::Own<IReelSpinningStrategy>> reels = std::move(ticking);
  for (const auto& [index, reel] : strategies) reels.push_back(reel);
  // Aliveness is asked again before each reel: once a tick has ended the container's life, the
  // remaining reels are skipped and the member is not written.
  for (const auto& reel : reels) {
    if (IsAlive()) reel->Tick(deltaSeconds);
  }
  reels.clear();
  if (IsAlive()) ticking = std::move(reels);
}

void ReelsContainerPM::Dispose() {
  Started.Clear();
  Completed.Clear();
  ReadyToRegister.Clear();
  QuickStopRequested.Clear();
}

std::vector<Core::Own<IReelSpinningStrategy>> ReelsContainerPM::AllReels() const {
  std::vector<Core::Own<IReelSpinningStrategy>> reels;
  reels.reserve(strategies.size());
  for (const auto& [index, reel] : strategies) reels.push_back(reel);
  return reels;
}

// A lock-and-spin reel beyond the strips is a single cell, some rows down the strip of its column.
void ReelsContainerPM::SendStops(void (IReelSpinningStrategy::*operation)(int), std::vector<int> reelStops) {
  for (const auto& reel : AllReels()) {
    // With 5 strips, lock-and-spin reel 12 gets row 12 / 5 = 2 and column 12 - 2 * 5 = 2, so it
    // stops at reelStops[2] + 2. In other games the row is 0 and each reel uses its own entry.
    const int row =
        hasLocknSpin ? static_cast<int>(Core::Divide(reel->Index(), reelsModel.GetNumberOfReels())) : 0;
    const int column = reel->Index() - row * reelsModel.GetNumberOfReels();
    ((*reel).*operation)(Core::At(reelStops, column) + row);
  }
}

float ReelsContainerPM::TileHeightOf(const ReelConfigVO& reelConfig) const {
  // Checked first, so even a reel with a custom height needs the tile config.
  if (!tileConfig) throw NoTileConfigSetupException("You need to setup the tile config befor register reels");
  return reelConfig.TileHeightOr(tileConfig->tileHeight);
}

void ReelsContainerPM::QuickStopReels() {
  wasQuickStopRequested = true;
  // Outside a spin neither the slam stop is published nor the animation changed.
  if (!isSpinning) return;
  publishSlamStop();
  animModel.ChangeAnimationConfig(ReelAnimationConfig::QUICKSTOP);
  SendStops(&IReelSpinningStrategy::QuickStopSpin, requestedStops);
}

void ReelsContainerPM::PlaySpinSound(int reelIndex) {
  // A reel index without a spin sound id stays silent. The free spins clip needs both the flag and
  // a next state of FREESPINS.
  if (!HasReelSoundId<ReelSFXSpin>(reelIndex)) return;
  const auto clip = useFreeSpinsSounds && spinData.NextGameState() == "FREESPINS"
                        ? audioModel.GetAudioClip(static_cast<FSReelSFXSpin>(reelIndex))
                        : audioModel.GetAudioClip(static_cast<ReelSFXSpin>(reelIndex));
  if (clip) audioSources.SoundEffects().PlayOneShot(clip);
}

void ReelsContainerPM::OnReelSpinCompleted() {
  // Runs once for each reel that completes, but gets past this loop only when no reel is spinning
  // any more.
  for (const auto& [index, reel] : strategies) {
    if (reel->IsSpinning()) return;
  }
  // The flags are cleared before the event, so a listener of Completed may start the next spin at
  // once.
  isSpinning = false;
  quickStopRequested = false;
  stopRequested = false;
  Completed.Raise();
}

}  // namespace Qor::Slots::Reels
