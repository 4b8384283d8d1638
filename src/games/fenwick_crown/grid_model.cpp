/*
 * Keeps a record, reel by reel, of the tiles that stopped in view, answers lookups on it, and
 * moves and shows a single tile along its reel. Reels are handed in one at a time, each marking
 * its own entry as available, and the queries read those entries: a bad coordinate throws, while a
 * bad or unregistered reel gives an empty list. The model needs its reels model before the first
 * registration, which sizes the record. A tile gets its animator when first enabled, takes its
 * content from Init, and asks to go back to its pool through Remove.
 */
#include "games/fenwick_crown/grid_model.h"

#include <algorithm>
#include "core/format.h"
#include "core/type_registry.h"
#include "slots/tiles/tile_animators.h"

namespace Qor::Slots::Fenwick {
namespace {

using Reels::Models::InvalidReelIndexException;
using Reels::Models::NoTileForGridCoords;
using Reels::Models::VisibleStoppedTilesModelNotAvailableException;

constexpr char kNotAvailable[] = "The model is not available, please call it after Bounce Back";

}  // namespace

// Resets the entries but keeps their number, so GetNumReels() stays the same, symbol and reel
// queries come back empty and GetTileForCoord throws as for a reel not yet registered.
void FenwickVisibleStoppedTilesModel::Dispose() {
  for (FenwickReelVisibleTiles& reel : visibleStoppedTiles) reel = {};
}

void FenwickVisibleStoppedTilesModel::RegisterReelInStopPosition(int reelIndex,
                                                                 FenwickTileList tileViewList) {
  // A registration that finds the record empty sizes it from the reels model; otherwise the
  // present size stands. With 5 reels, indices 0 to 4 pass and 5 throws.
  if (visibleStoppedTiles.empty())
    visibleStoppedTiles.resize(static_cast<std::size_t>(reelsModel->GetNumberOfReels()));
  if (reelIndex < 0 || reelIndex >= GetNumReels())
    throw InvalidReelIndexException(Core::Format(
        "The registered reel index {0} is bigger than the reel count {1}", reelIndex, GetNumReels()));
  visibleStoppedTiles[static_cast<std::size_t>(reelIndex)] = {true, std::move(tileViewList)};
}

Core::Ref<IFenwickTileView> FenwickVisibleStoppedTilesModel::GetTileForCoord(Engine::Vec2 coord) const {
  if (visibleStoppedTiles.empty()) throw VisibleStoppedTilesModelNotAvailableException(kNotAvailable);
  const int reel = static_cast<int>(coord.x);
  const int row = static_cast<int>(coord.y);
  // Availability is tested before the row, since an unregistered reel has an empty list and would
  // otherwise be reported as a wrong coordinate.
  if (reel >= 0 && reel < GetNumReels() && !visibleStoppedTiles[static_cast<std::size_t>(reel)].IsAvailable)
    throw VisibleStoppedTilesModelNotAvailableException(kNotAvailable);
  if (reel < 0 || reel >= GetNumReels() || row < 0 ||
      row >= static_cast<int>(visibleStoppedTiles[static_cast<std::size_t>(reel)].TilesList.size()))
    throw NoTileForGridCoords(
        Core::Format("There is no visible tile for grid coord: {0}-{1}", coord.x, coord.y));
  return visibleStoppedTiles[static_cast<std::size_t>(reel)].TilesList[static_cast<std::size_t>(row)];
}

FenwickTileList FenwickVisibleStoppedTilesModel::GetTilesForCoords(
    const std::vector<Engine::Vec2>& coords) const {
  FenwickTileList tiles;
  for (const Engine::Vec2& coord : coords) tiles.push_back(GetTileForCoord(coord));
  return tiles;
}

std::vector<std::string> FenwickVisibleStoppedTilesModel::GetSymbolIdsForCoords(
    const std::vector<Engine::Vec2>& coords) const {
  std::vector<std::string> ids;
  // A null tile gives an empty id instead of being skipped, so ids[i] still belongs to coords[i].
  for (const Core::Ref<IFenwickTileView>& tile : GetTilesForCoords(coords))
    ids.push_back(tile ? tile->SymbolId() : "");
  return ids;
}

std::vector<Engine::Vec2> FenwickVisibleStoppedTilesModel::GetCoordsForTilesWithSymbolID(
    const std::string& symbolID) const {
  std::vector<Engine::Vec2> coords;
  for (int reel = 0; reel < GetNumReels(); ++reel) {
    const FenwickReelVisibleTiles& tiles = visibleStoppedTiles[static_cast<std::size_t>(reel)];
    if (!tiles.IsAvailable) continue;
    for (std::size_t row = 0; row < tiles.TilesList.size(); ++row) {
      // Repeats are kept: a tile listed in rows 1 and 2 gives both coordinates, where
      // GetTilesWithSymbolIDOnReel returns it once.
      if (tiles.TilesList[row] && tiles.TilesList[row]->SymbolId() == symbolID)
        coords.emplace_back(static_cast<float>(reel), static_cast<float>(row));
    }
  }
  return coords;
}

FenwickTileList FenwickVisibleStoppedTilesModel::GetTilesWithSymbolID(const std::string& symbolID) const {
  FenwickTileList tiles;
  for (int reel = 0; reel < GetNumReels(); ++reel) {
    // Repeats are removed within one reel, so a tile listed on two reels comes out twice.
    const FenwickTileList onReel = GetTilesWithSymbolIDOnReel(reel, symbolID);
    tiles.insert(tiles.end(), onReel.begin(), onReel.end());
  }
  return tiles;
}

FenwickTileList FenwickVisibleStoppedTilesModel::GetTilesWithSymbolIDOnReel(
    int reelIndex, const std::string& symbolID) const {
  if (reelIndex < 0 || reelIndex >= GetNumReels()) return {};
  const FenwickReelVisibleTiles& tiles = visibleStoppedTiles[static_cast<std::size_t>(reelIndex)];
  if (!tiles.IsAvailable) return {};
  FenwickTileList found;
  for (const Core::Ref<IFenwickTileView>& tile : tiles.TilesList) {
    if (tile && tile->SymbolId() == symbolID && std::ranges::find(found, tile) == found.end())
      found.push_back(tile);
  }
  return found;
}

FenwickTileList FenwickVisibleStoppedTilesModel::GetTilesOnReel(int reelIndex) const {
  if (reelIndex < 0 || reelIndex >= GetNumReels()) return {};
  const FenwickReelVisibleTiles& tiles = visibleStoppedTiles[static_cast<std::size_t>(reelIndex)];
  return tiles.IsAvailable ? tiles.TilesList : FenwickTileList{};
}

void FenwickTileView::Describe(Core::TypeTable<FenwickTileView>& type) {
  using Self = FenwickTileView;
  type.Base<Component>()
      .Field("indexInReel", &Self::indexInReel)
      .Field("positionOffset", &Self::positionOffset)
      .Field("index", &Self::index)
      .Field("SymbolId", &Self::symbolId)
      .Field("Info", &Self::info)
      .Field("tileHeight", &Self::tileHeight)
      .Field("ReelTileCount", &Self::reelTileCount);
}

void FenwickTileView::Init(int newIndex, Tiles::ReelSymbolInfoVO newInfo, std::string newSymbolId) {
  index = newIndex;
  indexInReel = newIndex;
  info = std::move(newInfo);
  symbolId = std::move(newSymbolId);
  // Before the first OnEnable there is no animator to enable; OnEnable then creates and enables
  // it.
  if (animator) animator->Enable();
}

void FenwickTileView::OnEnable() {
  if (!animator) animator = Tiles::BaseTileAnimator::CreateAnimator(GetNode());
  animator->Enable();
}

float FenwickTileView::Position() const {
  const float m = static_cast<float>(info.heightMultiplier);
  return (positionOffset + GetNode().LocalPosition().y + tileHeight * m * 0.5f) / tileHeight;
}

// Position() undoes this calculation. With tileHeight 100, multiplier 1 and no offset, position -2
// gives y = -200 - 50 = -250, and Position() gives (-250 + 50) / 100 = -2 again.
void FenwickTileView::SetPosition(float position) {
  const float m = static_cast<float>(info.heightMultiplier);
  Engine::Vec3 local = GetNode().LocalPosition();
  local.y = tileHeight * position - tileHeight * m * 0.5f - positionOffset;
  GetNode().SetLocalPosition(local);
  const float now = Position();
  // With reelTileCount 3, a tile of multiplier 1 is shown between -4 and 0 and one of multiplier 2
  // between -4 and 1, ends excluded. An oversized tile is shown at any position.
  const bool shown = info.oversized || (now > -(static_cast<float>(reelTileCount) + 1) && now - m + 1 < 0);
  Visible(shown);
}

Engine::Vec2 FenwickTileView::GlobalPosition() const {
  return Engine::Vec2(GetNode().Position());
}

void FenwickTileView::Visible(bool visible) {
  if (!animator) return;
  if (visible) {
    animator->Enable();
  } else {
    animator->Disable();
  }
}

void FenwickTileView::VisibleChild(bool) {
  GetNode().SetActive(false);
}

void FenwickTileView::Remove() {
  // OnRemove goes out first, so its listeners are told before the pool is asked to take the tile
  // back.
  OnRemove.Raise(*this);
  ReturnToPoolRequested.Raise(*this);
}

float FenwickTileView::CenterOffset() const {
  return tileHeight * static_cast<float>(info.heightMultiplier) * 0.5f;
}

float FenwickTileView::TilesToScreen(float position) const {
  return tileHeight * (position - static_cast<float>(info.heightMultiplier / 2));
}

float FenwickTileView::ScreenToTiles(float screen) const {
  return screen / tileHeight + static_cast<float>(info.heightMultiplier / 2);
}

// Detaches the tile and quiets its animator for reuse. Index, symbol and info stay until the next
// Init, and event listeners stay until Destroy.
void FenwickTileView::Reset() {
  GetNode().SetParent(nullptr);
  if (animator) {
    animator->Reset();
    animator->Disable();
  }
}

void FenwickTileView::Destroy() {
  OnRemove.Clear();
  ReturnToPoolRequested.Clear();
  GetNode().Destroy();
}

void RegisterGridModel(Core::TypeRegistry& registry) {
  registry.Add<FenwickTileView>();
}

}  // namespace Qor::Slots::Fenwick
