/*
 * Builds the columns of a tumbling reel and moves their tiles. Positions are in rows and grow
 * upwards, so falling lowers them towards a negative rest position. The generator places tiles,
 * lifts those that must fall and staggers their delays; Move then takes each through delay, fall
 * and bounce. A column is kept top first, and both the stagger and the gap counting rely on that
 * order.
 */
#include "slots/tumbling/tumbling_tiles.h"

#include <algorithm>

#include "core/runtime.h"

namespace Qor::Slots::Reels::Tumbling {
namespace {

// The lowest tile goes first.
void StaggerFall(TumblingColumn& falling, const TumblingReelAnimConfig& timing) {
  // Counts down from the size before each use: three tiles and a multiplier of 0.1 give delays of
  // 0.2, 0.1 and 0 seconds, top to bottom.
  float place = static_cast<float>(falling.size());
  for (TumblingTile& tile : falling) tile.DelayToMove = timing.symbolFallDelayMultiplier * --place;
}

// Lifting a whole group by its own row count keeps its spacing. With three tiles of height 1,
// rests of -1, -2 and -3 become starts at 2, 1 and 0, all above row 0.
void LiftAboveRest(TumblingTile& tile, int rows) {
  tile.TileView->SetPosition(static_cast<float>(tile.FinalPosition + rows));
  tile.Release();
}

}  // namespace

bool TumblingTile::Move(float deltaSeconds, const TumblingReelAnimConfig& timing) {
  if (!NeedToMove || IsFinished) return false;
  if (DelayToMove > 0) {
    DelayToMove -= deltaSeconds;
    return false;
  }
  const float rest = static_cast<float>(FinalPosition);
  // A view keeps its place in pixels, so a position does not read back exactly.
  constexpr float kRowTolerance = 1e-3f;
  // The IsStopped check keeps a landed tile out of this branch when its bounce lifts it above the
  // rest position.
  if (!IsStopped && TileView->Position() > rest + kRowTolerance) {
    const float step = timing.fallCurve.Evaluate(deltaSeconds) * timing.fallSpeedMultiplier;
    // The clamp keeps a long tick from carrying the tile past its row. Landing is reported by the
    // next call, not by this one.
    TileView->SetPosition(std::max(rest, TileView->Position() - step));
    return false;
  }

  // The exchange makes this true once for each drop, so the landing sound is not repeated during
  // the bounce.
  const bool lands = !std::exchange(IsStopped, true);
  if (lands) timeOfStop = Core::Time().seconds;
  const float bounced = static_cast<float>(Core::Time().seconds - timeOfStop);
  IsFinished = bounced >= timing.stopDurationSeconds;
  // Taking 1 when finished also avoids dividing by a zero duration, which finishes at once. With a
  // duration of 0.4, a tile 0.1 seconds after landing is at curve time 0.25.
  const float time = IsFinished ? 1 : bounced / timing.stopDurationSeconds;
  TileView->SetPosition(rest + timing.stopCurve.Evaluate(time) * timing.StopBounciness);
  return lands;
}

void TumblingTile::Release() {
  NeedToMove = true;
  IsStopped = false;
  IsFinished = false;
}

TumblingTile TumblingReelsTilesGenerator::CreateTileOnPosition(const std::string& symbol, int row,
                                                               int stripIndex) const {
  ITileView& view = createTile(symbol, stripIndex);
  view.SetReelTileCount(reelConfig.tilesCount);
  // A tile of height 2 in row 0 rests at -2, so the position marks its lower edge.
  const int rest = -(row + view.Info().heightMultiplier);
  view.SetPosition(static_cast<float>(rest));
  return {.TileView = view, .FinalPosition = rest};
}

TumblingColumn TumblingReelsTilesGenerator::InitializeReelsToStop(
    int stop, const Models::TileCreatedHandler& onTileCreated) const {
  TumblingColumn column;
  for (int row = 0; row < reelConfig.tilesCount; ++row) {
    const std::string symbol = reelsModel.GetSymbolOnReel(reelConfig.index, stop + row);
    column.push_back(CreateTileOnPosition(symbol, row, WrapIndex(stop + row)));
    onTileCreated(reelConfig.index, *column.back().TileView);
  }
  return column;
}

TumblingColumn TumblingReelsTilesGenerator::CreateTileListForNormalSpin(
    const TumblingReelAnimConfig& timing, int stop, const Models::TileCreatedHandler& onTileCreated) const {
  TumblingColumn column;
  for (int row = 0; row < reelConfig.tilesCount; ++row) {
    const std::string symbol = reelsModel.GetSymbolOnReel(reelConfig.index, stop + row);
    TumblingTile& tile = column.emplace_back(CreateTileOnPosition(symbol, row, WrapIndex(stop + row)));
    LiftAboveRest(tile, reelConfig.tilesCount);
    onTileCreated(reelConfig.index, *tile.TileView);
  }
  StaggerFall(column, timing);
  return column;
}

TumblingColumn TumblingReelsTilesGenerator::GenerateTileList(const TumblingColumn& presentTiles,
                                                             const TumblingReelAnimConfig& timing,
                                                             const std::vector<WinLineVO>& winLines,
                                                             int stopIndex) const {
  const int rows = static_cast<int>(presentTiles.size());
  const std::set<int> destroyed = DestroyedRows(winLines, rows);
  TumblingColumn column = CreateNewTilesThatNeedToFall(stopIndex, static_cast<int>(destroyed.size()));
  TumblingColumn staying;
  for (int row = 0; row < rows; ++row) {
    TumblingTile tile = presentTiles[row];
    // Counts the destroyed rows under this one. With rows 1 and 3 of four destroyed, row 0 drops
    // by two to row 2, and row 2 drops by one to row 3.
    const int gapsBelow = static_cast<int>(std::distance(destroyed.upper_bound(row), destroyed.end()));
    if (destroyed.contains(row)) {
      tile.TileView->Remove();
    } else if (gapsBelow > 0) {
      tile.FinalPosition -= gapsBelow;
      tile.Release();
      column.push_back(tile);
    } else {
      // Nothing below it was destroyed, so it keeps its place and must not take part in the
      // stagger, where it would delay the others.
      tile.NeedToMove = false;
      staying.push_back(tile);
    }
  }
  StaggerFall(column, timing);
  // The staying tiles lie under the lowest gap, so appending them keeps the column top first.
  // There are as many new tiles as destroyed ones, so its length is unchanged too.
  column.insert(column.end(), staying.begin(), staying.end());
  return column;
}

std::set<int> TumblingReelsTilesGenerator::DestroyedRows(const std::vector<WinLineVO>& winLines,
                                                         int rows) const {
  std::set<int> destroyed;
  for (const GridCoord cell : Services::Data::DistinctCoordinates(winLines)) {
    // Cells of other reels or outside the present column are dropped; counting them would create
    // more new tiles than there are gaps.
    if (cell.x == reelConfig.index && cell.y >= 0 && cell.y < rows) destroyed.insert(cell.y);
  }
  return destroyed;
}

TumblingColumn TumblingReelsTilesGenerator::CreateNewTilesThatNeedToFall(int stopIndex, int count) const {
  TumblingColumn column;
  for (int row = 0; row < count; ++row) {
    const std::string symbol = reelsModel.GetSymbolOnReel(reelConfig.index, stopIndex + row);
    // Lifted by the number of new tiles, not by the height of the window, so they start right
    // above the column and follow it down.
    LiftAboveRest(column.emplace_back(CreateTileOnPosition(symbol, row, stopIndex + row)), count);
  }
  return column;
}

int TumblingReelsTilesGenerator::WrapIndex(int index) const {
  return Models::WrapStripIndex(index, reelsModel.GetNumberOfSymbolsOnReel(reelConfig.index));
}

}  // namespace Qor::Slots::Reels::Tumbling
