/*
 * Keeps wilds in place between spins by laying overlay nodes over their cells.
 * StickAllPresentWildsTask creates the overlays and the model stores them by coordinate; the other
 * tasks hide, show or destroy what is stored. Hiding leaves an overlay in the model, so it can be
 * shown again, while removal empties the model. The tasks share one IStickyWildsModel, which is
 * the only link between them.
 */
#pragma once

#include <map>
#include "core/container.h"
#include "engine/content/template.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/reel_tasks.h"

namespace Qor::Slots::GameFeatures::StickyWilds {

struct StickyWildsConfig {
  static void Describe(Core::TypeTable<StickyWildsConfig>& type) {
    type.Field("symbolId", &StickyWildsConfig::symbolId)
        .Field("stickyWildPrefab", &StickyWildsConfig::stickyWildPrefab);
  }

  std::string symbolId;
  Core::Own<Engine::Template> stickyWildPrefab;
};

// The overlays that hold wilds on their cells from spin to spin.
class IStickyWildsModel {
 public:
  virtual ~IStickyWildsModel() = default;
  // Expects a cell without an overlay. A second one for the same cell is not stored, so Clear
  // would not destroy it; check ContainsWildAt first.
  virtual void SaveStickyWild(GridCoord wildCoords, Engine::Node& overlay) = 0;
  virtual bool ContainsWildAt(GridCoord wildCoords) const = 0;
  // The cell must hold an overlay: the model's map lookup throws std::out_of_range otherwise.
  virtual Engine::Node& GetWildAtCoord(GridCoord wildCoords) const = 0;
  // Destroys the overlays.
  virtual void Clear() = 0;
  virtual void ShowAll() = 0;
};

class StickyWildsModel final : public Core::Object, public IStickyWildsModel {
 public:
  void SaveStickyWild(GridCoord wildCoords, Engine::Node& overlay) override {
    storedStickies.emplace(wildCoords, overlay);
  }
  bool ContainsWildAt(GridCoord wildCoords) const override { return storedStickies.contains(wildCoords); }
  Engine::Node& GetWildAtCoord(GridCoord wildCoords) const override { return *storedStickies.at(wildCoords); }
  void Clear() override {
    // The map is emptied before the first overlay is destroyed, so anything that asks the model
    // meanwhile finds no wild.
    for (const auto& [coord, overlay] : std::exchange(storedStickies, {})) overlay->Destroy();
  }
  void ShowAll() override {
    for (const auto& [coord, overlay] : storedStickies) overlay->SetActive(true);
  }

 private:
  // Clear and ShowAll use each stored reference without a check, so an overlay must not be
  // destroyed elsewhere while it is listed here.
  std::map<GridCoord, Core::Ref<Engine::Node>> storedStickies;
};

class StickAllPresentWildsTask final : public Sequences::AbstractTask {
 public:
  StickAllPresentWildsTask(IStickyWildsModel& model, const StickyWildsConfig& config,
                           IVisibleStoppedTilesModel& tiles, ITilesGridInfoModel& grid,
                           Core::Container& instantiator)
      : model(model), config(config), tiles(tiles), grid(grid), instantiator(instantiator) {}
  void Execute() override {
    for (const GridCoord coord : tiles.GetCoordsForTilesWithSymbolID(config.symbolId)) {
      // Keeps overlays from piling up over several spins. With an overlay at (1,0) and wilds
      // visible at (1,0) and (2,1), a single new one is made, at (2,1).
      if (model.ContainsWildAt(coord)) continue;
      Engine::Node& overlay = config.stickyWildPrefab->Instantiate(nullptr, &instantiator);
      overlay.SetPosition(Engine::Vec3(grid.GetTileWorldPosition(coord), 0));
      model.SaveStickyWild(coord, overlay);
    }
    Complete();
  }

 private:
  IStickyWildsModel& model;
  // A copy, so the task keeps its own symbol and prefab handle whatever happens to the config it
  // was given.
  StickyWildsConfig config;
  IVisibleStoppedTilesModel& tiles;
  ITilesGridInfoModel& grid;
  Core::Container& instantiator;
};

// Avoids drawing two wilds on one cell when a real one has landed under an overlay. Overlays on
// other cells are left as they are.
class HideStickyWildsIfWildUnderneathTask final : public Sequences::AbstractTask {
 public:
  HideStickyWildsIfWildUnderneathTask(IStickyWildsModel& model, const StickyWildsConfig& config,
                                      IVisibleStoppedTilesModel& tiles)
      : model(model), symbolId(config.symbolId), tiles(tiles) {}
  void Execute() override {
    for (const GridCoord coord : tiles.GetCoordsForTilesWithSymbolID(symbolId)) {
      if (model.ContainsWildAt(coord)) model.GetWildAtCoord(coord).SetActive(false);
    }
    Complete();
  }

 private:
  IStickyWildsModel& model;
  std::string symbolId;
  IVisibleStoppedTilesModel& tiles;
};

// Shows every stored overlay, including those over a real wild, so it undoes
// HideStickyWildsIfWildUnderneathTask completely.
struct ShowAllStickyWildsTask final
    : Reels::Tasks::ServiceCallTask<IStickyWildsModel, &IStickyWildsModel::ShowAll> {
  using ServiceCallTask::ServiceCallTask;
};

// Destroys the overlays as well as forgetting them; wilds that should stick afterwards need
// StickAllPresentWildsTask again.
struct RemoveStickyWildsTask final
    : Reels::Tasks::ServiceCallTask<IStickyWildsModel, &IStickyWildsModel::Clear> {
  using ServiceCallTask::ServiceCallTask;
};

}  // namespace Qor::Slots::GameFeatures::StickyWilds
