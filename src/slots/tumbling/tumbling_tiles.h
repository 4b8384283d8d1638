// The column of a tumbling reel: one tile for each row, top first. A tile of height h rests at -(row + h).
#pragma once

#include <set>
#include <vector>

#include "slots/reels/grid_models.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/tumbling/tumbling_config.h"

namespace Qor::Slots::Reels::Tumbling {

// Waits, falls to its row and bounces. The reel, not the tile, gives the view back.
struct TumblingTile {
  // Returns whether the tile landed in this call.
  bool Move(float deltaSeconds, const TumblingReelAnimConfig& timing);
  // Makes it take part in the next drop.
  void Release();

  Core::Ref<ITileView> TileView;
  int FinalPosition = 0;
  float DelayToMove = 0;
  bool NeedToMove = false;
  bool IsStopped = true;
  bool IsFinished = true;
  // On the game clock.
  double timeOfStop = 0;
};

using TumblingColumn = std::vector<TumblingTile>;

// Builds the columns of one reel. A stop is the strip index of the symbol that comes to row 0.
class TumblingReelsTilesGenerator {
 public:
  TumblingReelsTilesGenerator(ReelConfigVO reelConfig, IReelsModel& reelsModel, CreateTile createTile)
      : reelConfig(std::move(reelConfig)), reelsModel(reelsModel), createTile(std::move(createTile)) {}

  // At rest.
  TumblingColumn InitializeReelsToStop(int stop, const Models::TileCreatedHandler& onTileCreated) const;
  // Above the window, to fall in bottom row first.
  TumblingColumn CreateTileListForNormalSpin(const TumblingReelAnimConfig& timing, int stop,
                                             const Models::TileCreatedHandler& onTileCreated) const;
  // Removes this reel's winning tiles. Those above the gaps fall, and new ones follow them.
  TumblingColumn GenerateTileList(const TumblingColumn& presentTiles, const TumblingReelAnimConfig& timing,
                                  const std::vector<WinLineVO>& winLines, int stopIndex) const;
  TumblingTile CreateTileOnPosition(const std::string& symbol, int row, int stripIndex = 0) const;

 private:
  std::set<int> DestroyedRows(const std::vector<WinLineVO>& winLines, int rows) const;
  TumblingColumn CreateNewTilesThatNeedToFall(int stopIndex, int count) const;
  int WrapIndex(int index) const;

  ReelConfigVO reelConfig;
  IReelsModel& reelsModel;
  CreateTile createTile;
};

}  // namespace Qor::Slots::Reels::Tumbling
