// The title's own record of the visible tiles, and its tile. The kit's reels keep their own model and tiles,
// which the title's tasks read; nothing places these on the reels.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "slots/reels/grid_models.h"
#include "slots/tiles/tile.h"

namespace Qor::Slots::Fenwick {

// What the model and its callers need of a tile: its symbol, its place along the reel, its
// visibility and its removal, apart from the component that supplies them.
class IFenwickTileView {
 public:
  virtual ~IFenwickTileView() = default;
  virtual int Index() const = 0;
  virtual const std::string& SymbolId() const = 0;
  virtual const Tiles::ReelSymbolInfoVO& Info() const = 0;
  // In tile heights along the reel.
  virtual float Position() const = 0;
  virtual void SetPosition(float position) = 0;
  virtual Engine::Vec2 GlobalPosition() const = 0;
  virtual void Visible(bool visible) = 0;
  virtual void VisibleChild(bool visible) = 0;
  virtual void Remove() = 0;
  virtual int ReelTileCount() const = 0;
  // FenwickTileView tests visibility against this count in SetPosition, so set it before placing
  // the tile; a later change takes effect at the next SetPosition.
  virtual void SetReelTileCount(int count) = 0;
  virtual ITileAnimator* TileAnimator() = 0;

  // Raised by Remove() with the tile itself.
  Core::Event<IFenwickTileView&> OnRemove;
};

using FenwickTileList = std::vector<Core::Ref<IFenwickTileView>>;

// One reel's entry. The flag tells a reel registered with no tiles from one not yet registered:
// both lists are empty, but GetTileForCoord throws a different exception for each.
struct FenwickReelVisibleTiles {
  bool IsAvailable = false;
  // Indexed by the row of a coordinate. The symbol searches allow for null references and for the
  // same tile in more than one row.
  FenwickTileList TilesList;
};

// Coordinates hold the reel in x and the row in y, both counted from zero.
class IFenwickVisibleStoppedTilesModel {
 public:
  virtual ~IFenwickVisibleStoppedTilesModel() = default;
  virtual void RegisterReelInStopPosition(int reelIndex, FenwickTileList tileViewList) = 0;
  virtual Core::Ref<IFenwickTileView> GetTileForCoord(Engine::Vec2 coord) const = 0;
  virtual FenwickTileList GetTilesForCoords(const std::vector<Engine::Vec2>& coords) const = 0;
  virtual std::vector<std::string> GetSymbolIdsForCoords(const std::vector<Engine::Vec2>& coords) const = 0;
  virtual std::vector<Engine::Vec2> GetCoordsForTilesWithSymbolID(const std::string& symbolID) const = 0;
  virtual FenwickTileList GetTilesWithSymbolID(const std::string& symbolID) const = 0;
  virtual FenwickTileList GetTilesWithSymbolIDOnReel(int reelIndex, const std::string& symbolID) const = 0;
  virtual FenwickTileList GetTilesOnReel(int reelIndex) const = 0;
  virtual int GetNumReels() const = 0;
  virtual void SaveVisibleTiles() = 0;
  virtual void RestoreSavedVisibleTiles() = 0;
};

class FenwickVisibleStoppedTilesModel final : public Core::Object,
                                              public IFenwickVisibleStoppedTilesModel,
                                              public Core::IDisposable {
 public:
  void Init(IReelsModel& reels) { reelsModel = reels; }
  void Dispose() override;

  void RegisterReelInStopPosition(int reelIndex, FenwickTileList tileViewList) override;
  Core::Ref<IFenwickTileView> GetTileForCoord(Engine::Vec2 coord) const override;
  FenwickTileList GetTilesForCoords(const std::vector<Engine::Vec2>& coords) const override;
  std::vector<std::string> GetSymbolIdsForCoords(const std::vector<Engine::Vec2>& coords) const override;
  std::vector<Engine::Vec2> GetCoordsForTilesWithSymbolID(const std::string& symbolID) const override;
  FenwickTileList GetTilesWithSymbolID(const std::string& symbolID) const override;
  FenwickTileList GetTilesWithSymbolIDOnReel(int reelIndex, const std::string& symbolID) const override;
  FenwickTileList GetTilesOnReel(int reelIndex) const override;
  // Zero until the first registration, whatever the reels model says, so loops over the reels do
  // nothing before then.
  int GetNumReels() const override { return static_cast<int>(visibleStoppedTiles.size()); }
  // Copies the lists, not the tiles, so both records refer to the same tiles and a change to a
  // tile shows in both. One save is kept; the next overwrites it.
  void SaveVisibleTiles() override { savedVisibleStoppedTiles = visibleStoppedTiles; }
  // Leaves the saved record in place, so it can be restored again. With no save before it, this
  // empties the record, and the next registration sizes it anew.
  void RestoreSavedVisibleTiles() override { visibleStoppedTiles = savedVisibleStoppedTiles; }

 private:
  std::vector<FenwickReelVisibleTiles> visibleStoppedTiles;
  std::vector<FenwickReelVisibleTiles> savedVisibleStoppedTiles;
  Core::Ref<IReelsModel> reelsModel;
};

// A tile whose position along its reel is counted in tile heights.
class FenwickTileView final : public Engine::Component, public IFenwickTileView {
 public:
  static void Describe(Core::TypeTable<FenwickTileView>& type);

  void Init(int newIndex, Tiles::ReelSymbolInfoVO info, std::string symbolId);
  // The unit of the positions. Position() and ScreenToTiles() divide by it, so it must not be
  // zero.
  void SetTileHeight(float height) { tileHeight = height; }
  float CenterOffset() const;
  // Not the positionOffset field but half of one tile height, where CenterOffset() also counts the
  // multiplier: with height 100 and multiplier 3 they give 50 and 150.
  float GetPositionOffset() const { return tileHeight * 0.5f; }
  float TilesToScreen(float position) const;
  float ScreenToTiles(float screen) const;
  FenwickTileView& GetValue() { return *this; }
  void Reset();
  void Destroy();

  int Index() const override { return index; }
  const std::string& SymbolId() const override { return symbolId; }
  const Tiles::ReelSymbolInfoVO& Info() const override { return info; }
  float Position() const override;
  void SetPosition(float position) override;
  Engine::Vec2 GlobalPosition() const override;
  void Visible(bool visible) override;
  void VisibleChild(bool) override;
  void Remove() override;
  int ReelTileCount() const override { return reelTileCount; }
  void SetReelTileCount(int count) override { reelTileCount = count; }
  // The tile keeps ownership of the animator; the pointer is null until the tile has been enabled
  // once.
  ITileAnimator* TileAnimator() override { return animator.Get(); }

  Core::Event<FenwickTileView&> ReturnToPoolRequested;

 private:
  void OnEnable() override;

  Core::Own<ITileAnimator> animator;
  int indexInReel = 0;
  // Shifts the node against its counted position, in the units of the node's y, not in tile
  // heights.
  float positionOffset = 0;
  int index = 0;
  std::string symbolId;
  Tiles::ReelSymbolInfoVO info;
  float tileHeight = 1;
  int reelTileCount = 0;
};

void RegisterGridModel(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Fenwick
