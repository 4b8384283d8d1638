#pragma once

#include <string>
#include <vector>

#include "core/ordered_map.h"
#include "engine/audio/sound_clip.h"
#include "engine/content/template.h"
#include "slots/tiles/tile.h"

namespace Qor::Slots::Symbols {

struct GameSymbolId {
  static constexpr int UNDEFINED = -1;
  static void Describe(Core::TypeTable<GameSymbolId>& type);

  bool HasValue() const { return baseGame != UNDEFINED; }
  int Value() const { return baseGame; }
  int BonusValue() const { return bonusGame; }

  // As in strips and spin results.
  std::string id;
  std::string description;
  int baseGame = UNDEFINED;
  // In rows.
  int tileHeight = 1;
  bool isRandomizable = true;
  int bonusGame = UNDEFINED;
  int poolSize = 15;
};

// All the symbols of a game.
class GameSymbolsSet final : public Engine::Asset {
 public:
  using Map = Core::OrderedMap<std::string, GameSymbolId>;
  static void Describe(Core::TypeTable<GameSymbolsSet>& type);

  explicit GameSymbolsSet(std::vector<GameSymbolId> symbols = {}) : symbols(std::move(symbols)) {}

  const std::vector<GameSymbolId>& Symbols() const { return symbols; }
  // Throws when two symbols have one id.
  const Map& SymbolsMap() const;
  // Throws for an id that is not listed.
  bool IsBlank(const std::string& id) const { return SymbolsMap().at(id).baseGame <= 0; }

 private:
  std::vector<GameSymbolId> symbols;
  mutable Map symbolsMap;
};

using TemplateMap = Core::OrderedMap<std::string, Core::Own<Engine::Template>>;
using SymbolAudioMap = Core::OrderedMap<std::string, Core::Own<Engine::SoundClip>>;

// The template and the sound of one symbol.
struct SymbolPrefabSet {
  static void Describe(Core::TypeTable<SymbolPrefabSet>& type);

  bool HasPrefab() const { return static_cast<bool>(prefab); }
  bool HasAudio() const { return static_cast<bool>(audio); }

  Core::Own<Engine::Template> prefab;
  Core::Own<Engine::SoundClip> audio;
  std::string id;
};

// Both maps hold the entries that have a template, and throw when an id is among them twice.
struct SerializablePrefabsMap {
  static void Describe(Core::TypeTable<SerializablePrefabsMap>& type);

  TemplateMap GetPrefabsMap() const;
  SymbolAudioMap GetAudioMap() const;

  std::vector<SymbolPrefabSet> innerList;
};

// The templates of one tile set.
struct GameSymbolPrefabMap {
  static void Describe(Core::TypeTable<GameSymbolPrefabMap>& type);

  TemplateMap PrefabMap() const { return prefabs.GetPrefabsMap(); }
  SymbolAudioMap AudioMap() const { return prefabs.GetAudioMap(); }

  TileSymbolSets id = TileSymbolSets::Base;
  SerializablePrefabsMap prefabs;
};

struct AvailableSymbolsConfigVO {
  static void Describe(Core::TypeTable<AvailableSymbolsConfigVO>& type);

  Core::Own<GameSymbolsSet> symbolsSet;
  std::vector<GameSymbolPrefabMap> gamePrefabMaps;
  // The parent of parked tiles; optional.
  Core::Ref<Engine::Node> tilesPoolContainer;
};

// A title's answer to which of its symbols are special.
class ISymbolIDProvider {
 public:
  virtual ~ISymbolIDProvider() = default;
  virtual std::string GetWildSymbolID() const = 0;
  virtual std::string GetScatterSymbolID() const = 0;
};

}  // namespace Qor::Slots::Symbols

namespace Qor::Slots {
using Symbols::GameSymbolsSet;
}
