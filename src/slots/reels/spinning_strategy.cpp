/*
 * Scrolls one reel as a column of tiles, measured in rows. The animation selector sets the pace:
 * it calls back with distances to move and, for a stop, asks where the column has to go. Configure
 * must come first, since the other methods read its settings and callbacks. A spin then runs from
 * StartSpin through ticks to StopSpin or QuickStopSpin, records its rows when the bounce back
 * starts, and snaps to whole rows at the end. The top tile's position and nextTileIndex together
 * hold the reel's place on the strip, so they must change together.
 */
#include "slots/reels/spinning_strategy.h"

#include <algorithm>

#include "core/numbers.h"

namespace Qor::Slots::Reels {
namespace {

// Its landing cuts off the spin sounds.
constexpr int kLastStandardReel = 4;

}  // namespace

// Both pointers may be null: the volume is then 1, and the motion is chosen at each spin start.
ReelSpinningStrategy::ReelSpinningStrategy(IReelsModel& reelsModel, IReelsAnimationGetter& animationGetter,
                                           IReelsAnimationChanger& animationChanger,
                                           IVisibleStoppedTilesModel& visibleStoppedTilesModel,
                                           IReelsGridStateModel& reelsGridsStateModel,
                                           IFastplayModel& fastPlayModel, Audio::IAudioSources& audioSources,
                                           Audio::IAudioClipModel& audioModel,
                                           const GameSymbolsSet& symbolSet, const float* reelStopSoundVolume,
                                           const ReelChangeAnimationConfig* changeAnimationConfig)
    : reelsModel(reelsModel),
      animationGetter(animationGetter),
      animationChanger(animationChanger),
      visibleStoppedTilesModel(visibleStoppedTilesModel),
      reelsGridsStateModel(reelsGridsStateModel),
      fastPlayModel(fastPlayModel),
      audioSources(audioSources),
      audioModel(audioModel),
      symbolSet(symbolSet),
      reelStopSoundVolume(reelStopSoundVolume != nullptr ? *reelStopSoundVolume : 1),
      changesMotionOnSpinStart(changeAnimationConfig == nullptr ||
                               *changeAnimationConfig == ReelChangeAnimationConfig::ChangeOnSpinStart),
      animationSelector({this, &ReelSpinningStrategy::TickMovementFunction},
                        {this, &ReelSpinningStrategy::PrepareForStopFunction}) {
  // Index() is read when the event is raised, because the reel has no configuration yet at this
  // point.
  animationSelector.SlowDownStarted.Add(this, [this] { SlowDownStarted.Raise(Index()); });
  animationSelector.BounceBackStarted.Add(this, &ReelSpinningStrategy::OnBounceBackStarted);
  animationSelector.SpinCompleted.Add(this, &ReelSpinningStrategy::OnSpinCompleted);
}

void ReelSpinningStrategy::Configure(const ReelConfigVO& config, CreateTile createTile,
                                     GetMaxTilesInReels getMaxTiles) {
  // The order matters: Index() reads reelConfig, the fill at the end calls tileCreateMethod, and
  // the grid state model must have the reel's events before that fill raises OnTileCreated.
  reelConfig = config;
  tileCreateMethod = std::move(createTile);
  getMaxTilesInReels = std::move(getMaxTiles);
  animationChanger.AnimationConfigChanged.Add(this, &ReelSpinningStrategy::LoadAnimationConfig);
  LoadAnimationConfig();
  reelsGridsStateModel.AddReelSpinEvents(Index(), *this);
  ForceUpdateToIndex(reelsModel.GetInitialSymbolIndexForReel(Index()));
}

void ReelSpinningStrategy::StartSpin() {
  isSpinning = true;
  // The motion is settled before the selector starts. Otherwise the set in force is kept.
  if (changesMotionOnSpinStart) {
    animationChanger.ChangeAnimationConfig(fastPlayModel.IsEnabled() ? ReelAnimationConfig::FAST_PLAY
                                                                     : ReelAnimationConfig::REGULAR);
  }
  animationSelector.StartSpin();
}

void ReelSpinningStrategy::StopSpin(int stopIndex) {
  // Stored before the selector is told, since PrepareForStopFunction works from it.
  reelStopIndex = stopIndex;
  animationSelector.StopSpin();
}

void ReelSpinningStrategy::QuickStopSpin(int stopIndex) {
  reelStopIndex = stopIndex;
  animationSelector.QuickStopSpin();
}

void ReelSpinningStrategy::Tick(float deltaSeconds) {
  if (reelsModel.HasReelGridSet()) animationSelector.Tick(deltaSeconds);
}

void ReelSpinningStrategy::Update() {
  RefillFrom(reelsModel.GetInitialSymbolIndexForReel(Index()));
}

void ReelSpinningStrategy::ForceUpdateToIndex(int index) {
  // The fill starts with the row just below the window. With 3 tiles, an offset of 1 and index 10
  // that is 12, which leaves 9, 10 and 11 in view and the stop in row 1.
  RefillFrom(index + reelConfig.tilesCount - reelConfig.reelStopTargetOffset);
}

void ReelSpinningStrategy::RebuildTilesModel(int stopIndex) {
  TileList rows;
  for (int row = 0; row < reelConfig.tilesCount; ++row) {
    // A tall tile is entered once for each row it covers, and a row without a match gets null.
    rows.push_back(TileCovering(stopIndex + row - reelConfig.reelStopTargetOffset, row));
  }
  visibleStoppedTilesModel.RegisterReelInStopPosition(Index(), std::move(rows));
}

void ReelSpinningStrategy::ClearTiles() {
  RemoveAllTiles();
}

void ReelSpinningStrategy::RemoveAllTiles() {
  // The member is emptied first, so code that runs during Remove finds no half-cleared column.
  for (const Core::Ref<ITileView>& tile : std::exchange(tiles, {})) {
    if (tile) tile->Remove();
  }
}

void ReelSpinningStrategy::SetAnimationConfig(const ReelSpinAnimationConfigVO& spinAnimationConfig) {
  ownAnimationConfig = spinAnimationConfig;
  animationSelector.SetAnimationConfig(ownAnimationConfig);
}

void ReelSpinningStrategy::MoveTiles(float deltaDistance) {
  // By index: a tile that leaves the window reports its animation, and a listener may refill the reel.
  for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i]->SetPosition(tiles[i]->Position() + deltaDistance);
  RetireVanishedTiles();
}

void ReelSpinningStrategy::LoadAnimationConfig() {
  animationSelector.SetAnimationConfig(animationGetter.GetCurrentReelAnimationConfigForReel(Index()));
}

void ReelSpinningStrategy::RefillFrom(int bottomIndex) {
  // Only an empty column puts TopPosition() at the vanishing point, from where the fill builds
  // upward.
  RemoveAllTiles();
  nextTileIndex = bottomIndex;
  CreateTilesIfNeeded();
}

void ReelSpinningStrategy::CreateTilesIfNeeded() {
  while (NeedsMoreTiles()) {
    ITileView& tile =
        tileCreateMethod(reelsModel.GetSymbolOnReel(Index(), nextTileIndex), Wrap(nextTileIndex));
    const int height = HeightOf(tile, Wrap(nextTileIndex));
    // Strip indexes fall as the column grows. With the top at -1 and next index 7, a tile of
    // height 2 gets index 7 and position 1, and the next index is 5.
    nextTileIndex -= height;
    tile.SetReelTileCount(reelConfig.tilesCount);
    tile.SetPosition(TopPosition() + static_cast<float>(height));
    tiles.emplace_front(tile);
    OnTileCreated.Raise(Index(), tile);
  }
}

int ReelSpinningStrategy::HeightOf(const ITileView& tile, int) const {
  // At least 1, or the fill would add tiles without ever getting higher.
  return std::max(tile.Info().heightMultiplier, 1);
}

bool ReelSpinningStrategy::NeedsMoreTiles() const {
  // The condition is asked first and can build the column beyond the window; the fill goes on
  // until it returns false.
  return (createTileCondition && createTileCondition(Index(), Wrap(nextTileIndex))) || TopPosition() < 0;
}

void ReelSpinningStrategy::RetireVanishedTiles() {
  while (!tiles.empty() && tiles.back()->Position() < VanishingPoint()) {
    const Core::Ref<ITileView> tile = std::move(tiles.back());
    tiles.pop_back();
    tile->Remove();
  }
}

void ReelSpinningStrategy::TickMovementFunction(float deltaDistance) {
  // A longer move could retire the top tile, and the column would lose its place.
  const auto longestMove = static_cast<float>(std::max(reelConfig.tilesCount, 1));
  for (; deltaDistance > longestMove; deltaDistance -= longestMove) {
    MoveTiles(-longestMove);
    CreateTilesIfNeeded();
  }
  MoveTiles(-deltaDistance);
  CreateTilesIfNeeded();
}

// Jumps to the place on the strip from which a whole number of tiles brings the stop onto its row.
float ReelSpinningStrategy::PrepareForStopFunction(float seconds) {
  const ReelSpinAnimationConfigVO& motion = animationSelector.AnimationConfig();
  const int topHeight = tiles.empty() ? 1 : tiles.front()->Info().heightMultiplier;
  // Braking evenly to a halt covers half of speed times time: 20 tiles a second over 0.5 seconds
  // take 5. If clearing the old tiles from the window takes longer, that distance is used.
  const int braking = Core::Saturate<int>(motion.SpinningTilesPerSecond() * seconds * 0.5f);
  const int clearingTheWindow = 2 * getMaxTilesInReels() + ReelConfigVO::BUFFER - topHeight;
  const int distance = std::max(braking, clearingTheWindow);

  nextTileIndex = distance + reelStopIndex - reelConfig.reelStopTargetOffset - ReelConfigVO::BUFFER;
  const int extraRows = RowsToBottomOfTallSymbol(nextTileIndex);
  // The extra rows go into both the index and the distance, so the stop keeps its row.
  // TopPosition() takes up the fraction already scrolled, while the slow-down offset is in the
  // distance alone.
  nextTileIndex += extraRows;
  return TopPosition() + static_cast<float>(distance + extraRows) + motion.SlowDownTileOffset();
}

// A tall tile is made for its bottom row, and a run of them is counted from the run's end.
int ReelSpinningStrategy::RowsToBottomOfTallSymbol(int stripIndex) const {
  const std::string symbol = reelsModel.GetSymbolOnReel(Index(), stripIndex);
  const auto entry = symbolSet.SymbolsMap().find(symbol);
  if (entry == symbolSet.SymbolsMap().end() || entry->second.tileHeight < 2) return 0;

  const int stripLength = reelsModel.GetNumberOfSymbolsOnReel(Index());
  int below = 0;
  while (below < stripLength && reelsModel.GetSymbolOnReel(Index(), stripIndex + below + 1) == symbol)
    ++below;
  // For a height of 3 and 4 more of the symbol below, 4 % 3 = 1: the tile over this index ends one
  // row down. The loop's bound covers a strip of a single symbol.
  return below % entry->second.tileHeight;
}

// On a strip no longer than the column, several tiles share an index: the one in the row is meant.
Core::Ref<ITileView> ReelSpinningStrategy::TileCovering(int stripIndex, int row) const {
  const float middle = -static_cast<float>(row) - 1.5f;
  // A tile carries the index of its bottom row, so the search goes downward until it meets the
  // tile that reaches up to this row.
  for (int below = 0; below <= reelConfig.tilesCount; ++below) {
    const int wanted = Wrap(stripIndex + below);
    Core::Ref<ITileView> first;
    for (const Core::Ref<ITileView>& tile : tiles) {
      if (tile->Index() != wanted) continue;
      const float bottom = tile->Position() - static_cast<float>(std::max(tile->Info().heightMultiplier, 1));
      if (tile->Position() > middle && bottom < middle) return tile;
      if (!first) first = tile;
    }
    if (first) return first;
  }
  return nullptr;
}

void ReelSpinningStrategy::OnBounceBackStarted() {
  // Must come before this reel's own stop sound, which it would cut off too.
  if (Index() == kLastStandardReel) audioSources.SoundEffects().Stop();
  // Recorded before the event, so its listeners find the new rows.
  RebuildTilesModel(reelStopIndex);
  BounceBackStarted.Raise(Index());
  if (!HasReelSoundId<ReelSFXStop>(Index())) return;
  audioSources.SoundEffects().PlayOneShot(audioModel.GetAudioClip(static_cast<ReelSFXStop>(Index())),
                                          reelStopSoundVolume);
}

void ReelSpinningStrategy::OnSpinCompleted() {
  for (const Core::Ref<ITileView>& tile : GetCurrentTiles()) {
    // Takes out the rounding error of the scroll, such as -2.998 for -3, before it can carry into
    // the next spin.
    tile->SetPosition(static_cast<float>(Core::RoundHalfToEven(tile->Position())));
  }
  RetireVanishedTiles();
  // Cleared before the event, so a listener sees the reel at rest.
  isSpinning = false;
  SpinCompleted.Raise(Index());
}

int ReelSpinningStrategy::Wrap(int stripIndex) const {
  return Models::WrapStripIndex(stripIndex, reelsModel.GetNumberOfSymbolsOnReel(Index()));
}

}  // namespace Qor::Slots::Reels
