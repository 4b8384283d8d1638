/*
 * Describes the symbol records to the type table and derives from their lists the maps that are
 * looked up by symbol id. The lists are the described data; the map of symbols is built at the
 * first request and kept, while the maps of templates and sounds are built anew at each call. All
 * of them are filled through one helper, so a repeated id throws.
 */
#include "slots/symbols/symbol_catalogue.h"

#include <stdexcept>

namespace Qor::Slots::Symbols {
namespace {

template <class Map>
void AddSymbolOnce(Map& map, const std::string& id, typename Map::mapped_type value) {
  // The emplace leaves an entry that is already there as it was and reports false, so a repeated
  // id can't quietly replace the first.
  if (!map.emplace(id, std::move(value)).second) {
    throw std::invalid_argument("The symbol '" + id + "' is listed twice");
  }
}

template <class Asset>
auto MapOfSymbolAssets(const std::vector<SymbolPrefabSet>& entries, Asset SymbolPrefabSet::* asset) {
  Core::OrderedMap<std::string, Asset> map;
  for (const SymbolPrefabSet& entry : entries) {
    // The template decides for either asset: an entry without a sound still enters the sound map,
    // with an empty value, and one with only a sound is left out.
    if (entry.HasPrefab()) AddSymbolOnce(map, entry.id, entry.*asset);
  }
  return map;
}

}  // namespace

void GameSymbolId::Describe(Core::TypeTable<GameSymbolId>& type) {
  type.Field("id", &GameSymbolId::id)
      .Field("description", &GameSymbolId::description)
      .Field("baseGame", &GameSymbolId::baseGame)
      .Field("tileHeight", &GameSymbolId::tileHeight)
      .Field("isRandomizable", &GameSymbolId::isRandomizable)
      .Field("bonusGame", &GameSymbolId::bonusGame)
      .Field("poolSize", &GameSymbolId::poolSize);
}

void GameSymbolsSet::Describe(Core::TypeTable<GameSymbolsSet>& type) {
  type.Base<Engine::Asset>().Field("symbols", &GameSymbolsSet::symbols);
}

const GameSymbolsSet::Map& GameSymbolsSet::SymbolsMap() const {
  // An empty map means not built yet. Once it is filled, a later change to the list would not show
  // here.
  if (symbolsMap.empty()) {
    // Built aside, so that a throw halfway leaves the member empty and the next call throws again
    // instead of returning half a map.
    Map built;
    for (const GameSymbolId& symbol : symbols) AddSymbolOnce(built, symbol.id, symbol);
    symbolsMap = std::move(built);
  }
  return symbolsMap;
}

void SymbolPrefabSet::Describe(Core::TypeTable<SymbolPrefabSet>& type) {
  type.Field("prefab", &SymbolPrefabSet::prefab)
      .Field("audio", &SymbolPrefabSet::audio)
      .Field("id", &SymbolPrefabSet::id);
}

void SerializablePrefabsMap::Describe(Core::TypeTable<SerializablePrefabsMap>& type) {
  type.Field("innerList", &SerializablePrefabsMap::innerList);
}

TemplateMap SerializablePrefabsMap::GetPrefabsMap() const {
  return MapOfSymbolAssets(innerList, &SymbolPrefabSet::prefab);
}

SymbolAudioMap SerializablePrefabsMap::GetAudioMap() const {
  return MapOfSymbolAssets(innerList, &SymbolPrefabSet::audio);
}

void GameSymbolPrefabMap::Describe(Core::TypeTable<GameSymbolPrefabMap>& type) {
  type.Field("id", &GameSymbolPrefabMap::id).Field("prefabs", &GameSymbolPrefabMap::prefabs);
}

void AvailableSymbolsConfigVO::Describe(Core::TypeTable<AvailableSymbolsConfigVO>& type) {
  type.Field("symbolsSet", &AvailableSymbolsConfigVO::symbolsSet)
      .Field("gamePrefabMaps", &AvailableSymbolsConfigVO::gamePrefabMaps)
      .Field("tilesPoolContainer", &AvailableSymbolsConfigVO::tilesPoolContainer);
}

}  // namespace Qor::Slots::Symbols
