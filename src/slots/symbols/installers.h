#pragma once

#include "engine/scene/context.h"
#include "slots/symbols/substitutions.h"

namespace Qor::Slots::Symbols {

// Binds the catalogue, the tile factories and the tiles' sounds. "ReelConfigType" must be bound before.
class AvailableSymbolsNormalInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit AvailableSymbolsNormalInstaller(AvailableSymbolsConfigVO config) : config(std::move(config)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  void InstallTileFactory(Core::Container& container) const;
  void InstallTileAudio(Core::Container& container) const;

  AvailableSymbolsConfigVO config;
};

// The same from a scene.
class AvailableSymbolsInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<AvailableSymbolsInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  Core::Ref<Engine::Node> tilesPoolContainer;
  Core::Own<GameSymbolsSet> symbolsSet;
  std::vector<GameSymbolPrefabMap> gamePrefabMaps;
};

// Binds the authored substitutions.
class SubstitutionSymbolNormalInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit SubstitutionSymbolNormalInstaller(SubstitutionInstallerConfigVO config)
      : config(std::move(config)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  SubstitutionInstallerConfigVO config;
};

// The same from a scene.
class SubstitutionSymbolInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<SubstitutionSymbolInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  std::vector<SubstitutionSymbol> substitutionList;
  std::vector<SubstitutionSymbol> freespinsSubstitutionList;
};

// Makes replacements and substitutions the game's symbol modifier.
void InstallSubstitutionModifier(Core::Container& container);

}  // namespace Qor::Slots::Symbols
