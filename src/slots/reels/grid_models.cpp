/*
 * Keeps what is known about the reels on screen: their spin events, their geometry and the tiles
 * they stopped on. The first two models are lookups that are filled by registration and throw when
 * asked for an entry nobody registered. The stopped tiles model gets its reel count through Init,
 * sizes itself when the first reel stops, and from then on takes one tile list per stop. Its
 * searches by symbol go through GetTilesOnReel and its searches by coordinate through
 * GetTileForCoord, so they differ in how they treat a reel that has not stopped: the former find
 * nothing, the latter throw.
 */
#include "slots/reels/grid_models.h"

#include <algorithm>

#include "core/format.h"
#include "core/numbers.h"

namespace Qor::Slots::Reels::Models {

void ReelsGridStateModel::AddOnTileCreatedEvent(const TileCreatedHandler& onTileCreated) {
  for (const auto& [index, reel] : reelsSpinEventsList) reel->OnTileCreated.Add(onTileCreated);
}

void ReelsGridStateModel::RemoveOnTileCreatedEvent(const TileCreatedHandler& onTileCreated) {
  for (const auto& [index, reel] : reelsSpinEventsList) reel->OnTileCreated.Remove(onTileCreated);
}

void ReelsGridStateModel::AddReelSpinEvents(int reelIndex, IReelSpinEventDispatcher& reelSpinEvents) {
  // Registering an index again replaces its dispatcher. Handlers added to the earlier one are not
  // carried over, and the add and remove methods above no longer reach it.
  reelsSpinEventsList.insert_or_assign(reelIndex, Core::Own(&reelSpinEvents));
}

IReelSpinEventDispatcher& ReelsGridStateModel::GetReelSpinEvents(int reelIndex) const {
  const auto found = reelsSpinEventsList.find(reelIndex);
  if (found == reelsSpinEventsList.end()) {
    throw std::out_of_range(Core::Format("There are no spin events registered for reel {0}", reelIndex));
  }
  return *found->second;
}

void TilesGridInfoModel::RegisterTileWorldPosition(GridCoord coordinates, Engine::Vec2 worldPosition) {
  // A repeated registration overwrites the position, unlike the tile count below, which refuses
  // one.
  tileWorldPositions[coordinates] = worldPosition;
}

Engine::Vec2 TilesGridInfoModel::GetTileWorldPosition(GridCoord coordinates) const {
  const auto found = tileWorldPositions.find(coordinates);
  if (found == tileWorldPositions.end()) {
    throw NoWorldPositionsForCoordinatesException(Core::Format(
        "There is no world positions for the coordinates: {0} - {1}", coordinates.x, coordinates.y));
  }
  return found->second;
}

void TilesGridInfoModel::RegisterReelCenterPointWorldPosition(int reelIndex, Engine::Vec2 centerPoint) {
  reelWorldCenterPositions[reelIndex] = centerPoint;
}

Engine::Vec2 TilesGridInfoModel::GetReelCenterPointWorldPosition(int reelIndex) const {
  const auto found = reelWorldCenterPositions.find(reelIndex);
  if (found == reelWorldCenterPositions.end()) {
    throw NoWorldPositionsForCoordinatesException(
        Core::Format("There is no center position registered for reel {0}", reelIndex));
  }
  return found->second;
}

std::vector<Engine::Vec2> TilesGridInfoModel::ConvertWinCoordsToWorldPositions(
    const GridCoords& winCoords) const {
  std::vector<Engine::Vec2> positions;
  // The result keeps the order and the duplicates of the input, so positions pair up with
  // coordinates by index. One unregistered coordinate makes the whole conversion throw.
  for (const GridCoord coord : winCoords) positions.push_back(GetTileWorldPosition(coord));
  return positions;
}

void TilesGridInfoModel::RegisterReelTileCount(int reelIndex, int tilesCount) {
  // emplace leaves an existing entry untouched and reports false, so the first count survives the
  // exception. To change a count, call UnregisterReelTileCount first.
  if (!reelTilesCount.emplace(reelIndex, tilesCount).second) {
    throw std::invalid_argument(Core::Format("Reel {0} is registered already", reelIndex));
  }
}

int TilesGridInfoModel::GetReelTilesCount(int reelIndex) const {
  const auto found = reelTilesCount.find(reelIndex);
  if (found == reelTilesCount.end()) {
    throw NoReelTilesCountRegisteredException(
        Core::Format("There is no tile count registered for reel {0}", reelIndex));
  }
  return found->second;
}

void VisibleStoppedTilesModel::Describe(Core::TypeTable<VisibleStoppedTilesModel>& type) {
  type.Inject(&VisibleStoppedTilesModel::Init);
}

// Has to run before the first reel registers its stop, because the reel count is taken from what
// is stored here.
void VisibleStoppedTilesModel::Init(IReelsModel& reels, HasLocknSpinFeature hasLocknSpinFeature,
                                    const LocknSpinConfigVO* locknSpinConfigVo) {
  reelsModel = reels;
  // The config pointer may be null. Unless the feature is on and a config is present, the count
  // stays unset and the reels model decides.
  if (hasLocknSpinFeature.value && locknSpinConfigVo != nullptr) {
    locknSpinReelCount = locknSpinConfigVo->numberOfReels;
  }
}

void VisibleStoppedTilesModel::RegisterReelInStopPosition(int reelIndex, TileList tileViewList) {
  // Sized at the first stop instead of in Init, so the reel count is read as late as possible.
  // Once sized, the list is not resized by later stops, even if the reels model reports another
  // number by then.
  if (visibleStoppedTiles.empty()) {
    const int reelCount = locknSpinReelCount ? *locknSpinReelCount : reelsModel->GetNumberOfReels();
    visibleStoppedTiles.resize(Core::Saturate<std::size_t>(reelCount));
  }
  // Valid indices end one below the count: with 5 reels, index 5 throws.
  if (reelIndex >= GetNumReels()) {
    throw InvalidReelIndexException(Core::Format(
        "The registered reel index {0} is bigger than the reel count {1}", reelIndex, GetNumReels()));
  }
  // Replaces the reel's previous list as a whole and marks it available, also when the new list is
  // empty.
  Core::At(visibleStoppedTiles, reelIndex) = {true, std::move(tileViewList)};
}

Core::Ref<ITileView> VisibleStoppedTilesModel::GetTileForCoord(GridCoord coord) const {
  // Stays null for a reel outside the grid, which lets the checks below tell "not stopped yet"
  // from "no such cell".
  const ReelVisibleTiles* reel =
      Core::HasIndex(visibleStoppedTiles, coord.x) ? &Core::At(visibleStoppedTiles, coord.x) : nullptr;
  // Before any stop the list is empty and every coordinate ends here. Later, with 5 reels, an
  // unstopped reel 3 still ends here, while reel 7 falls through to the exception below.
  if (visibleStoppedTiles.empty() || (reel != nullptr && !reel->IsAvailable)) {
    throw VisibleStoppedTilesModelNotAvailableException(
        "The model is not available, please call it after Bounce Back");
  }
  // The null test must come first, since the row check reads through the pointer.
  if (reel == nullptr || !Core::HasIndex(reel->TilesList, coord.y)) {
    throw NoTileForGridCoords(
        Core::Format("There is no visible tile for grid coord: {0}-{1}", coord.x, coord.y));
  }
  return Core::At(reel->TilesList, coord.y);
}

TileList VisibleStoppedTilesModel::GetTilesForCoords(const GridCoords& coords) const {
  TileList tiles;
  tiles.reserve(coords.size());
  // Keeps one entry per coordinate, so a tall tile appears again for each of its rows that is
  // asked for.
  for (const GridCoord coord : coords) tiles.push_back(GetTileForCoord(coord));
  return tiles;
}

std::vector<std::string> VisibleStoppedTilesModel::GetSymbolIdsForCoords(const GridCoords& coords) const {
  std::vector<std::string> ids;
  for (const GridCoord coord : coords) ids.push_back(GetTileForCoord(coord)->SymbolId());
  return ids;
}

GridCoords VisibleStoppedTilesModel::GetCoordsForTilesWithSymbolID(const std::string& symbolID) const {
  GridCoords coords;
  for (int reel = 0; reel < GetNumReels(); ++reel) {
    int row = 0;
    for (const Core::Ref<ITileView>& tile : GetTilesOnReel(reel)) {
      if (tile && tile->SymbolId() == symbolID) coords.push_back({reel, row});
      // Counts rows without a tile too, otherwise the coordinates after a gap would shift up. A
      // tall tile in rows 1 and 2 of reel 3 yields both (3, 1) and (3, 2).
      ++row;
    }
  }
  return coords;
}

TileList VisibleStoppedTilesModel::GetTilesWithSymbolID(const std::string& symbolID) const {
  TileList tiles;
  for (int reel = 0; reel < GetNumReels(); ++reel) {
    // Repeats are removed within each reel only; the lists are then joined in reel order.
    const TileList onReel = GetTilesWithSymbolIDOnReel(reel, symbolID);
    tiles.insert(tiles.end(), onReel.begin(), onReel.end());
  }
  return tiles;
}

TileList VisibleStoppedTilesModel::GetTilesWithSymbolIDOnReel(int reelIndex,
                                                              const std::string& symbolID) const {
  TileList tiles;
  for (const Core::Ref<ITileView>& tile : GetTilesOnReel(reelIndex)) {
    // The count over the tiles collected so far keeps a tall tile, which fills several rows, to a
    // single entry.
    if (tile && tile->SymbolId() == symbolID && std::ranges::count(tiles, tile) == 0) tiles.push_back(tile);
  }
  return tiles;
}

void VisibleStoppedTilesModel::Dispose() {
  // Resets the entries but keeps the list's size, so GetNumReels is unchanged. Until a reel stops
  // again, GetTileForCoord reports it as not available and GetTilesOnReel gives an empty list.
  for (ReelVisibleTiles& reel : visibleStoppedTiles) reel = {};
}

TileList VisibleStoppedTilesModel::GetTilesOnReel(int reelIndex) const {
  // Before the first stop the reel count is 0, so this check is what gives callers an empty list.
  // The list is returned as a copy, so a later stop does not disturb a caller that is still
  // looping over it.
  return reelIndex < GetNumReels() ? Core::At(visibleStoppedTiles, reelIndex).TilesList : TileList();
}

}  // namespace Qor::Slots::Reels::Models
