/*
 * Runs one tumbling reel from spin start to landing. Configure builds the generator and the first
 * column; StartSpin keeps or clears the column; a stop request computes the next column and its
 * timing; Tick then waits, moves the tiles and raises the closing events. The spin results decide
 * whether the old column is reused, and the present tiles are the input for the next drop.
 */
#include "slots/tumbling/tumbling_reel.h"

#include <algorithm>
#include <stdexcept>

#include "slots/reels/installers.h"

namespace Qor::Slots::Reels::Tumbling {
namespace {

// On a quick stop reel 3 waits 0.03 seconds before its bounce, so the reels settle from left to
// right by index.
constexpr float kQuickStopSecondsPerReel = 0.01f;

bool LeavesFreeSpins(const SpinResultPtr& result) {
  return result && result->GameState == "FREESPINS" && result->NextGameState == "BASEGAME";
}

bool EntersFreeSpins(const SpinResultPtr& result) {
  return result && result->GameState != "FREESPINS" && result->NextGameState == "FREESPINS";
}

}  // namespace

TumblingReelSpinningStrategy::TumblingReelSpinningStrategy(
    IReelsModel& reelsModel, IVisibleStoppedTilesModel& visibleStoppedTilesModel,
    IReelsGridStateModel& reelsGridStateModel, ISpinDataProvider& spinDataProvider,
    ITumblingAnimationGetter& animationGetter, Audio::IAnimationDrivenAudioPlayerController& audioPlayer)
    : reelsModel(reelsModel),
      stoppedTiles(visibleStoppedTilesModel),
      gridState(reelsGridStateModel),
      spinData(spinDataProvider),
      animationGetter(animationGetter),
      audioPlayer(audioPlayer) {}

void TumblingReelSpinningStrategy::Configure(const ReelConfigVO& config, CreateTile createTile,
                                             GetMaxTilesInReels) {
  reelIndex = config.index;
  gridState.AddReelSpinEvents(reelIndex, *this);
  // The generator is empty until here, and the methods that build tiles dereference it unchecked,
  // so Configure has to come first.
  generator.emplace(config, reelsModel, std::move(createTile));
  ForceUpdateToIndex(reelsModel.GetInitialSymbolIndexForReel(reelIndex));
}

void TumblingReelSpinningStrategy::StartSpin() {
  const SpinResultPtr shown = spinData.CurrentSpinResult();
  // The kept tiles are what GenerateTileList later removes winners from. After free spins the
  // column stays too, because the win that triggered them is still to be tumbled.
  const bool keepsColumn = (shown && shown->TumblingOccurs) || LeavesFreeSpins(shown);
  if (!keepsColumn) ClearTiles();
  stopPositionsCalculated = false;
}

void TumblingReelSpinningStrategy::StopSpin(int stopIndex) {
  CalculateStopPositions(stopIndex);
  SlowDownStarted.Raise(reelIndex);
}

void TumblingReelSpinningStrategy::QuickStopSpin(int stopIndex) {
  // After a normal stop request the column is already the new one. Calculating again would remove
  // the winning rows a second time, now from the replacements.
  if (!stopPositionsCalculated) CalculateStopPositions(stopIndex);
  SlowDownStarted.Raise(reelIndex);
  timeToReelStartMoving = static_cast<float>(reelIndex) * kQuickStopSecondsPerReel;
  for (TumblingTile& tile : tiles) {
    tile.DelayToMove = 0;
    // At its rest position a tile has no way left to fall, so its next Move lands it and starts
    // the bounce. The reel stays tumbling, and Tick plays that bounce out.
    tile.TileView->SetPosition(static_cast<float>(tile.FinalPosition));
  }
  BounceBackStarted.Raise(reelIndex);
  SpinCompleted.Raise(reelIndex);
}

SpinResultPtr TumblingReelSpinningStrategy::ResultToTumble() const {
  const SpinResultPtr previous = spinData.PreviousSpinResult();
  // Checked first, so the winning lines come from the result that triggered the free spins and not
  // from the last free spin. If there is no such result, the column is built afresh.
  if (LeavesFreeSpins(previous)) return spinData.PreviousSpinResultFromFreeSpinsTrigger();
  // A result that enters free spins gets a fresh column even if it tumbles.
  if (previous && previous->WinData.TumblingOccurs && !EntersFreeSpins(previous)) return previous;
  return nullptr;
}

void TumblingReelSpinningStrategy::CalculateStopPositions(int stopIndex) {
  // A copy, so changing the animation set during a drop leaves that drop's timing alone.
  timing = animationGetter.GetCurrentReelAnimationConfigForReel(reelIndex);
  timeToReelStartMoving = timing.reelFallDelaySeconds;
  if (const SpinResultPtr won = ResultToTumble()) {
    tiles = generator->GenerateTileList(tiles, timing, won->WinData.WinLines, stopIndex);
  } else {
    // A column that the flow has not cleared would otherwise stay on screen for good.
    ClearTiles();
    tiles = generator->CreateTileListForNormalSpin(timing, stopIndex, AnnounceTile());
  }
  isTumbling = true;
  // Registers the new column before it has fallen; the model gets the tiles that will be in the
  // rows, wherever their views are now.
  RegisterStoppedTiles();
  stopPositionsCalculated = true;
}

void TumblingReelSpinningStrategy::Tick(float deltaSeconds) {
  if (!isTumbling) return;
  if (timeToReelStartMoving > 0) {
    // The tick that uses up the delay moves nothing. With 0.02 seconds left and ticks of 0.016,
    // two ticks count down and the third moves the tiles.
    timeToReelStartMoving -= deltaSeconds;
  } else {
    MoveTiles(deltaSeconds);
  }
  // An empty column passes both checks, so it finishes on its first tick instead of hanging.
  if (std::ranges::all_of(tiles, &TumblingTile::IsStopped)) BounceBackStarted.Raise(reelIndex);
  if (std::ranges::all_of(tiles, &TumblingTile::IsFinished)) {
    // Cleared before the event, so that a listener asking IsSpinning gets false and a stop
    // requested from there is not undone.
    isTumbling = false;
    SpinCompleted.Raise(reelIndex);
  }
}

void TumblingReelSpinningStrategy::MoveTiles(float deltaSeconds) {
  for (TumblingTile& tile : tiles) {
    if (tile.Move(deltaSeconds, timing)) PlayLandingSound(*tile.TileView);
  }
}

void TumblingReelSpinningStrategy::PlayLandingSound(const ITileView& tile) {
  const std::vector<std::string>& sounds = tile.Info().tumblingLandSoundId;
  // The list holds one sound for each reel index. With two sounds, reels 0 and 1 play theirs and
  // reel 2 lands silently.
  if (reelIndex < std::ssize(sounds)) audioPlayer.PlayOneShotClip(sounds[reelIndex]);
}

Models::TileCreatedHandler TumblingReelSpinningStrategy::AnnounceTile() {
  return {this, [this](int reel, ITileView& tile) { OnTileCreated.Raise(reel, tile); }};
}

void TumblingReelSpinningStrategy::ForceUpdateToIndex(int index) {
  ClearTiles();
  tiles = generator->InitializeReelsToStop(index, AnnounceTile());
}

TileList TumblingReelSpinningStrategy::GetCurrentTiles() const {
  TileList views;
  for (const TumblingTile& tile : tiles) views.push_back(tile.TileView);
  return views;
}

void TumblingReelSpinningStrategy::ClearTiles() {
  // The column is emptied before the views are removed, so it does not refer to a view that has
  // been given back.
  for (const TumblingTile& tile : std::exchange(tiles, {})) tile.TileView->Remove();
}

void TumblingReelSpinningStrategy::SaveCurrentTilesOnReel() {
  savedTileIds.clear();
  for (const TumblingTile& tile : tiles) savedTileIds.push_back(tile.TileView->SymbolId());
}

void TumblingReelSpinningStrategy::RestoreCurrentTilesOnReel() {
  // Clearing first makes the growing size count the rows from 0, top first, in the order the ids
  // were saved. The ids are kept, so the same column can be restored again.
  ClearTiles();
  for (const std::string& id : savedTileIds)
    tiles.push_back(generator->CreateTileOnPosition(id, static_cast<int>(tiles.size())));
  RegisterStoppedTiles();
}

void TumblingReelSpinningStrategy::AddCreateTileCondition(CreateTileCondition) {
  throw std::logic_error("AddCreateTileCondition is not implemented for tumbling reels");
}

void TumblingReelSpinningStrategy::SetAnimationConfig(const ReelSpinAnimationConfigVO&) {
  throw std::logic_error("SetAnimationConfig is not implemented for tumbling reels");
}

void TumblingReelsInstaller::InstallBindings(Core::Container& container) {
  container.BindFactory<IReelSpinningStrategy, TumblingReelSpinningStrategy>();
  container.Bind<TumblingReelSpinningStrategy>().As<IReelSpinningStrategy, IReelSpinEventDispatcher>();
  InstallReelsContainer(container);
  // One model serves both interfaces, so that a name set through the changer is the one the getter
  // looks up.
  container.Bind<TumblingReelsAnimationModel>().As<IReelsAnimationChanger, ITumblingAnimationGetter>();
  container.BindInstance(config).As<ITumblingReelsConfig>();
}

}  // namespace Qor::Slots::Reels::Tumbling
