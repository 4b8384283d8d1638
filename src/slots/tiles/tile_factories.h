// Where tiles come from. Instantiating a template is the costly step, so tiles are made up front and reused.
#pragma once

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/container.h"
#include "slots/symbols/symbol_catalogue.h"
#include "slots/tiles/tile_view.h"

namespace Qor::Slots::Tiles::Factories {

struct TileSymbolSetNotFoundException : std::runtime_error {
  TileSymbolSetNotFoundException()
      : runtime_error(
            "Attempted to switch to a Tile Set that either doesn't exist or was never registered.") {}
};
struct ReelSymbolInPrefabMapNotFoundException : std::runtime_error {
  using runtime_error::runtime_error;
};
struct ObjectPoolEmptyException : std::runtime_error {
  using runtime_error::runtime_error;
};

class IReelSymbolFactory {
 public:
  virtual ~IReelSymbolFactory() = default;
  virtual std::vector<std::string> SymbolIDs() const = 0;
  virtual Engine::Node& Create(const std::string& reelSymbolsId) = 0;
};

class ITileViewFactory {
 public:
  virtual ~ITileViewFactory() = default;
  // The tile is the caller's to parent and place, until its Remove.
  virtual TileView& Create(const std::string& reelSymbolsId, int index) = 0;
};

// Instantiates symbol templates through the game's container.
class ReelSymbolFactory final : public Core::Object, public IReelSymbolFactory {
 public:
  ReelSymbolFactory(Symbols::TemplateMap prefabMap, Core::Container& instantiator)
      : prefabMap(std::move(prefabMap)), instantiator(instantiator) {}

  std::vector<std::string> SymbolIDs() const override;
  Engine::Node& Create(const std::string& reelSymbolsId) override;

 private:
  Symbols::TemplateMap prefabMap;
  Core::Container& instantiator;
};

// The parked tiles of one symbol, oldest first.
class TileViewPool {
 public:
  explicit TileViewPool(int capacity) : capacity(capacity) {}

  bool IsEmpty() const { return items.empty(); }
  int Count() const { return static_cast<int>(items.size()); }
  int Capacity() const { return capacity; }
  // Resets and keeps the item, unless the pool is full.
  bool Push(IPoolabe<TileView>& item);
  IPoolabe<TileView>& Pop();

 private:
  int capacity;
  std::deque<Core::Ref<IPoolabe<TileView>>> items;
};

// The tiles of one tile set.
class TileViewFactory : public Core::Object, public ITileViewFactory {
 public:
  static constexpr int POOL_INITIAL_SIZE = 15;

  // The symbol set and the container are optional.
  TileViewFactory(Core::Own<IReelSymbolFactory> reelSymbolsFactory, Core::Ref<GameSymbolsSet> symbolSet,
                  Core::Ref<Engine::Node> poolContainer);

  // Makes the tiles ahead of the first spin. Not part of construction, so that CreateNewInstance can differ.
  void FillPool();
  TileView& Create(const std::string& reelSymbolsId, int index) override;

 protected:
  virtual TileView& CreateNewInstance(const std::string& symbolId, int index);

  Core::Own<IReelSymbolFactory> symbolFactory;

 private:
  TileViewPool& GetPool(const std::string& id);
  void ReturnToPool(IPoolabe<TileView>& item);
  void MoveTileOutOfScreen(TileView& tile);

  std::map<std::string, TileViewPool> pools;
  Core::Ref<GameSymbolsSet> symbolSet;
  Core::Ref<Engine::Node> poolContainer;
};

// One factory for each tile set, and the choice among them.
template <class Factory>
class TileSetFactories : public Core::Object, public ITileSetModel, public ITileSetSelector {
 public:
  TileSymbolSets GetCurrentTileSymbolSet() const override { return currentTileSet; }
  void SelectTileSet(TileSymbolSets setId) override {
    if (!factories.contains(setId)) throw TileSymbolSetNotFoundException();
    currentTileSet = setId;
    OnSelectedTileSet.Raise();
  }

 protected:
  Factory& CurrentFactory() const { return *factories.at(currentTileSet); }

  std::map<TileSymbolSets, Core::Own<Factory>> factories;

 private:
  TileSymbolSets currentTileSet = TileSymbolSets::Base;
};

// Hands out tiles of the current tile set.
class TileViewAbstractFactory : public TileSetFactories<ITileViewFactory>, public ITileViewFactory {
 public:
  static void Describe(Core::TypeTable<TileViewAbstractFactory>& type);
  // The sets must include Base.
  void Init(const std::vector<Symbols::GameSymbolPrefabMap>& availableTileSets, Core::Container& instantiator,
            GameSymbolsSet* symbols, Engine::Node* poolContainer);

  TileView& Create(const std::string& reelSymbolsId, int index) override {
    return CurrentFactory().Create(reelSymbolsId, index);
  }

 protected:
  virtual void CreateFactories(const std::vector<Symbols::GameSymbolPrefabMap>& availableTileSets,
                               Core::Container& instantiator, Engine::Node* poolContainer);

  Core::Ref<GameSymbolsSet> symbolSet;
};

}  // namespace Qor::Slots::Tiles::Factories

namespace Qor::Slots {
using Tiles::Factories::ITileViewFactory;
}
