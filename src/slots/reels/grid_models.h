// What the rest of the kit knows about the reels on screen.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "slots/lock_n_spin/config.h"
#include "slots/reels/reels_model.h"
#include "slots/spin/data.h"
#include "slots/tiles/tile.h"

namespace Qor::Slots::Reels::Models {

struct NoWorldPositionsForCoordinatesException : std::runtime_error {
  using runtime_error::runtime_error;
};
struct NoReelTilesCountRegisteredException : std::runtime_error {
  using runtime_error::runtime_error;
};
struct VisibleStoppedTilesModelNotAvailableException : std::runtime_error {
  using runtime_error::runtime_error;
};
struct NoTileForGridCoords : std::runtime_error {
  using runtime_error::runtime_error;
};
struct InvalidReelIndexException : std::runtime_error {
  using runtime_error::runtime_error;
};

using GridCoords = std::vector<GridCoord>;
using TileCreatedHandler = Core::Action<int, ITileView&>;

// The moments of one reel's spin. Each event carries the reel index.
class IReelSpinEventDispatcher {
 public:
  virtual ~IReelSpinEventDispatcher() = default;

  Core::Event<int> SpinCompleted;
  Core::Event<int> SlowDownStarted;
  // The reel's visible stopped tiles are known from here on.
  Core::Event<int> BounceBackStarted;
  Core::Event<int, ITileView&> OnTileCreated;
};

class IReelsGridStateModel {
 public:
  virtual ~IReelsGridStateModel() = default;
  // Reaches only the reels that are registered by now.
  virtual void AddOnTileCreatedEvent(const TileCreatedHandler& onTileCreated) = 0;
  virtual void RemoveOnTileCreatedEvent(const TileCreatedHandler& onTileCreated) = 0;
  virtual void AddReelSpinEvents(int reelIndex, IReelSpinEventDispatcher& reelSpinEvents) = 0;
  // Throws for a reel that never registered.
  virtual IReelSpinEventDispatcher& GetReelSpinEvents(int reelIndex) const = 0;
};

// The geometry of the grid, in world units.
class ITilesGridInfoModel {
 public:
  virtual ~ITilesGridInfoModel() = default;
  virtual void RegisterTileWorldPosition(GridCoord coordinates, Engine::Vec2 worldPosition) = 0;
  virtual Engine::Vec2 GetTileWorldPosition(GridCoord coordinates) const = 0;
  virtual void RegisterTileHeight(float tileHeight) = 0;
  virtual float GetTileHeight() const = 0;
  virtual void RegisterReelCenterPointWorldPosition(int reelIndex, Engine::Vec2 centerPoint) = 0;
  virtual Engine::Vec2 GetReelCenterPointWorldPosition(int reelIndex) const = 0;
  virtual int GetReelCount() const = 0;
  virtual void RegisterTileWidth(float tileWidth) = 0;
  virtual float GetTileWidth() const = 0;
  virtual std::vector<Engine::Vec2> ConvertWinCoordsToWorldPositions(const GridCoords& winCoords) const = 0;
  // Throws when the reel is registered already.
  virtual void RegisterReelTileCount(int reelIndex, int tilesCount) = 0;
  virtual int GetReelTilesCount(int reelIndex) const = 0;
  virtual void UnregisterTileWorldPosition(GridCoord coordinates) = 0;
  virtual void UnregisterReelCenterPointWorldPosition(int reelIndex) = 0;
  virtual void UnregisterReelTileCount(int reelIndex) = 0;
};

// The tiles on each reel's rows at its last stop. A tall tile stands in every row that it covers.
class IVisibleStoppedTilesModel {
 public:
  virtual ~IVisibleStoppedTilesModel() = default;
  virtual void RegisterReelInStopPosition(int reelIndex, TileList tileViewList) = 0;
  // Throws before the reel has stopped once, and outside the grid. Empty for a row without a tile.
  virtual Core::Ref<ITileView> GetTileForCoord(GridCoord coord) const = 0;
  virtual TileList GetTilesForCoords(const GridCoords& coords) const = 0;
  virtual std::vector<std::string> GetSymbolIdsForCoords(const GridCoords& coords) const = 0;
  virtual GridCoords GetCoordsForTilesWithSymbolID(const std::string& symbolID) const = 0;
  // These two list a tall tile once.
  virtual TileList GetTilesWithSymbolID(const std::string& symbolID) const = 0;
  virtual TileList GetTilesWithSymbolIDOnReel(int reelIndex, const std::string& symbolID) const = 0;
  // Empty before the reel has stopped once.
  virtual TileList GetTilesOnReel(int reelIndex) const = 0;
  virtual int GetNumReels() const = 0;
  virtual void RestoreSavedVisibleTiles() = 0;
  virtual void SaveVisibleTiles() = 0;
};

class ReelsGridStateModel final : public Core::Object, public IReelsGridStateModel {
 public:
  void AddOnTileCreatedEvent(const TileCreatedHandler& onTileCreated) override;
  void RemoveOnTileCreatedEvent(const TileCreatedHandler& onTileCreated) override;
  void AddReelSpinEvents(int reelIndex, IReelSpinEventDispatcher& reelSpinEvents) override;
  IReelSpinEventDispatcher& GetReelSpinEvents(int reelIndex) const override;

 private:
  // Shared, so that listeners can still let go of a reel that has unregistered.
  Core::OrderedMap<int, Core::Own<IReelSpinEventDispatcher>> reelsSpinEventsList;
};

class TilesGridInfoModel final : public Core::Object, public ITilesGridInfoModel {
 public:
  void RegisterTileWorldPosition(GridCoord coordinates, Engine::Vec2 worldPosition) override;
  Engine::Vec2 GetTileWorldPosition(GridCoord coordinates) const override;
  void RegisterTileHeight(float height) override { tileHeight = height; }
  float GetTileHeight() const override { return tileHeight; }
  void RegisterReelCenterPointWorldPosition(int reelIndex, Engine::Vec2 centerPoint) override;
  Engine::Vec2 GetReelCenterPointWorldPosition(int reelIndex) const override;
  int GetReelCount() const override { return static_cast<int>(reelWorldCenterPositions.size()); }
  void RegisterTileWidth(float width) override { tileWidth = width; }
  float GetTileWidth() const override { return tileWidth; }
  std::vector<Engine::Vec2> ConvertWinCoordsToWorldPositions(const GridCoords& winCoords) const override;
  void RegisterReelTileCount(int reelIndex, int tilesCount) override;
  int GetReelTilesCount(int reelIndex) const override;
  void UnregisterTileWorldPosition(GridCoord coordinates) override { tileWorldPositions.erase(coordinates); }
  void UnregisterReelCenterPointWorldPosition(int reelIndex) override {
    reelWorldCenterPositions.erase(reelIndex);
  }
  void UnregisterReelTileCount(int reelIndex) override { reelTilesCount.erase(reelIndex); }

 private:
  std::map<int, int> reelTilesCount;
  std::map<GridCoord, Engine::Vec2> tileWorldPositions;
  std::map<int, Engine::Vec2> reelWorldCenterPositions;
  float tileHeight = 0;
  float tileWidth = 0;
};

struct ReelVisibleTiles {
  bool IsAvailable = false;
  TileList TilesList;
};

class VisibleStoppedTilesModel final : public Core::Object,
                                       public IVisibleStoppedTilesModel,
                                       public Core::IDisposable {
 public:
  static void Describe(Core::TypeTable<VisibleStoppedTilesModel>& type);
  void Init(IReelsModel& reels, HasLocknSpinFeature hasLocknSpinFeature,
            const LocknSpinConfigVO* locknSpinConfigVo);

  void RegisterReelInStopPosition(int reelIndex, TileList tileViewList) override;
  Core::Ref<ITileView> GetTileForCoord(GridCoord coord) const override;
  TileList GetTilesForCoords(const GridCoords& coords) const override;
  std::vector<std::string> GetSymbolIdsForCoords(const GridCoords& coords) const override;
  GridCoords GetCoordsForTilesWithSymbolID(const std::string& symbolID) const override;
  TileList GetTilesWithSymbolID(const std::string& symbolID) const override;
  TileList GetTilesWithSymbolIDOnReel(int reelIndex, const std::string& symbolID) const override;
  TileList GetTilesOnReel(int reelIndex) const override;
  int GetNumReels() const override { return static_cast<int>(visibleStoppedTiles.size()); }
  void RestoreSavedVisibleTiles() override { visibleStoppedTiles = savedVisibleStoppedTiles; }
  void SaveVisibleTiles() override { savedVisibleStoppedTiles = visibleStoppedTiles; }
  // Lets go of every tile. The reels stay counted, none of them available.
  void Dispose() override;

 private:
  std::vector<ReelVisibleTiles> visibleStoppedTiles;
  std::vector<ReelVisibleTiles> savedVisibleStoppedTiles;
  Core::Ref<IReelsModel> reelsModel;
  std::optional<int> locknSpinReelCount;
};

}  // namespace Qor::Slots::Reels::Models

namespace Qor::Slots {
using Reels::Models::IReelsGridStateModel;
using Reels::Models::IReelSpinEventDispatcher;
using Reels::Models::ITilesGridInfoModel;
using Reels::Models::IVisibleStoppedTilesModel;
}  // namespace Qor::Slots
