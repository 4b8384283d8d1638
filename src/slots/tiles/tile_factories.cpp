/*
 * Supplies reel tiles from one pool per symbol, within one factory per tile set. Init builds and
 * fills the factories, then selects the base set; Create takes a parked tile, or instantiates a
 * template when the pool is empty. A tile's Remove raises ReturnToPoolRequested, which brings it
 * back to the factory that made it, even if another tile set has been selected since.
 */
#include "slots/tiles/tile_factories.h"

#include "core/format.h"

namespace Qor::Slots::Tiles::Factories {
namespace {

// Parked tiles stay active, far outside any screen.
const Engine::Vec3 kTileParkingPlace{50'000, 50'000, 0};

void InitTileFromTemplate(TileView& tile, int index, const std::string& id) {
  const auto* symbol = tile.GetNode().Get<ReelSymbolInfo>();
  if (symbol == nullptr) throw std::logic_error("Reel symbol template is missing a ReelSymbolInfo component");
  tile.Init(index, symbol->info, id);
}

}  // namespace

std::vector<std::string> ReelSymbolFactory::SymbolIDs() const {
  std::vector<std::string> ids;
  for (const auto& [id, prefab] : prefabMap) ids.push_back(id);
  return ids;
}

Engine::Node& ReelSymbolFactory::Create(const std::string& reelSymbolsId) {
  const auto found = prefabMap.find(reelSymbolsId);
  if (found == prefabMap.end()) {
    throw ReelSymbolInPrefabMapNotFoundException("Symbol ID " + reelSymbolsId + " not found in template map");
  }
  return found->second->Instantiate(nullptr, &instantiator);
}

// A refused item is left untouched, neither reset nor stored, so the caller has to dispose of it.
bool TileViewPool::Push(IPoolabe<TileView>& item) {
  if (Count() >= capacity) return false;
  item.Reset();
  items.emplace_back(item);
  return true;
}

IPoolabe<TileView>& TileViewPool::Pop() {
  if (IsEmpty()) throw ObjectPoolEmptyException("Called method Pop  on an empty tile view pool");
  const Core::Ref<IPoolabe<TileView>> oldest = std::move(items.front());
  items.pop_front();
  return *oldest;
}

TileViewFactory::TileViewFactory(Core::Own<IReelSymbolFactory> reelSymbolsFactory,
                                 Core::Ref<GameSymbolsSet> symbolSet, Core::Ref<Engine::Node> poolContainer)
    : symbolFactory(std::move(reelSymbolsFactory)),
      symbolSet(std::move(symbolSet)),
      poolContainer(std::move(poolContainer)) {}

void TileViewFactory::FillPool() {
  for (const std::string& id : symbolFactory->SymbolIDs()) {
    TileViewPool& pool = GetPool(id);
    while (pool.Count() < pool.Capacity()) {
      TileView& tile = CreateNewInstance(id, 0);
      InitTileFromTemplate(tile, 0, id);
      // Push comes before parking because its Reset detaches the tile from its parent, which would
      // undo the move under the pool container. Each push also raises Count, which ends the loop.
      pool.Push(tile);
      MoveTileOutOfScreen(tile);
    }
  }
}

// With a capacity of 15 and 16 tiles out at once, the 16th is instantiated here on demand; when
// all come back, the first 15 are parked and the last finds the pool full and is destroyed.
TileView& TileViewFactory::Create(const std::string& reelSymbolsId, int index) {
  TileViewPool& pool = GetPool(reelSymbolsId);
  TileView& tile = pool.IsEmpty() ? CreateNewInstance(reelSymbolsId, index) : pool.Pop().GetValue();
  // One subscription per loan: ReturnToPool removes it again, so a reused tile does not go back
  // twice.
  tile.ReturnToPoolRequested.Add(this, &TileViewFactory::ReturnToPool);
  InitTileFromTemplate(tile, index, reelSymbolsId);
  tile.GetNode().SetActive(true);
  return tile;
}

TileView& TileViewFactory::CreateNewInstance(const std::string& symbolId, int) {
  return symbolFactory->Create(symbolId).GetOrAdd<TileView>();
}

// Pools appear on first use. With a symbol set, an unknown ID throws and poolSize gives the
// capacity; without one, any ID gets POOL_INITIAL_SIZE.
TileViewPool& TileViewFactory::GetPool(const std::string& id) {
  if (const auto found = pools.find(id); found != pools.end()) return found->second;
  if (symbolSet && !symbolSet->SymbolsMap().contains(id)) {
    throw std::invalid_argument(Core::Format("Symbol with ID = '{0}' is not defined", id));
  }
  const int capacity = symbolSet ? symbolSet->SymbolsMap().at(id).poolSize : POOL_INITIAL_SIZE;
  return pools.try_emplace(id, capacity).first->second;
}

void TileViewFactory::ReturnToPool(IPoolabe<TileView>& item) {
  TileView& tile = item.GetValue();
  item.ReturnToPoolRequested.Remove(this, &TileViewFactory::ReturnToPool);
  if (GetPool(tile.SymbolId()).Push(item)) {
    MoveTileOutOfScreen(tile);
  } else {
    item.Destroy();
  }
}

void TileViewFactory::MoveTileOutOfScreen(TileView& tile) {
  if (poolContainer) tile.GetNode().SetParent(poolContainer.Get());
  tile.GetNode().SetPosition(kTileParkingPlace);
}

void TileViewAbstractFactory::Describe(Core::TypeTable<TileViewAbstractFactory>& type) {
  type.Inject(&TileViewAbstractFactory::Init);
}

void TileViewAbstractFactory::Init(const std::vector<Symbols::GameSymbolPrefabMap>& availableTileSets,
                                   Core::Container& instantiator, GameSymbolsSet* symbols,
                                   Engine::Node* poolContainer) {
  // Must precede CreateFactories, which hands the symbol set to each factory, whose FillPool then
  // reads the pool sizes from it.
  symbolSet = symbols;
  CreateFactories(availableTileSets, instantiator, poolContainer);
  SelectTileSet(TileSymbolSets::Base);
}

void TileViewAbstractFactory::CreateFactories(
    const std::vector<Symbols::GameSymbolPrefabMap>& availableTileSets, Core::Container& instantiator,
    Engine::Node* poolContainer) {
  for (const Symbols::GameSymbolPrefabMap& tileSet : availableTileSets) {
    const auto factory = Core::Make<TileViewFactory>(
        Core::Make<ReelSymbolFactory>(tileSet.PrefabMap(), instantiator), symbolSet, poolContainer);
    factory->FillPool();
    factories[tileSet.id] = factory;
  }
}

}  // namespace Qor::Slots::Tiles::Factories
