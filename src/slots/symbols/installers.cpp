/*
 * Binds the symbol catalogue, the tile factories, the tile sounds and the substitution services
 * into a container. The scene components only pack their described fields into a config and
 * install the plain installer that does the binding. InstallSubstitutionModifier stands apart, yet
 * its ReelsReplacementModel is injected with the SubstitutionConfigProvider that
 * SubstitutionSymbolNormalInstaller binds, so a game using it needs both.
 */
#include "slots/symbols/installers.h"

#include "slots/audio/tile_audio.h"
#include "slots/reels/reel_config.h"
#include "slots/stepper/stepper_tiles.h"
#include "slots/tiles/tile_factories.h"

namespace Qor::Slots::Symbols {

void AvailableSymbolsNormalInstaller::InstallBindings(Core::Container& container) {
  // The pointer is dereferenced without a check, so a symbol set must be assigned.
  container.BindInstance(*config.symbolsSet);
  // Both branches bind ITileSetModel and ITileSetSelector, so their users work with either reel
  // type. Only the view factory interface differs.
  if (container.Resolve<ReelConfigType>("ReelConfigType") == ReelConfigType::STEPPER) {
    container.Bind<Tiles::Stepper::TileStepperViewAbstractFactory>()
        .As<Tiles::Stepper::ITileStepperViewFactory, ITileSetModel, ITileSetSelector>()
        .With(config.gamePrefabMaps);
  } else {
    InstallTileFactory(container);
  }
  InstallTileAudio(container);
}

void AvailableSymbolsNormalInstaller::InstallTileFactory(Core::Container& container) const {
  auto factory = container.Bind<Tiles::Factories::TileViewAbstractFactory>();
  factory.As<ITileViewFactory, ITileSetModel, ITileSetSelector>().With(config.gamePrefabMaps);
  // The pool node is optional and is handed over only when set. Stepper reels do not use it.
  if (config.tilesPoolContainer) factory.With(config.tilesPoolContainer);
}

void AvailableSymbolsNormalInstaller::InstallTileAudio(Core::Container& container) const {
  // Captures a copy of the tile sets instead of this, so the function does not depend on the
  // installer still existing when the container calls it.
  const auto create = [tileSets = config.gamePrefabMaps](Core::Container& self) {
    Core::Own<Audio::TileAudioModel> model = self.Create<Audio::TileAudioModel>();
    // Registers the sounds of each set under its id before the model is handed out, so its users
    // find them in place.
    for (const GameSymbolPrefabMap& tileSet : tileSets)
      model->RegisterTileAudioSet(tileSet.id, tileSet.AudioMap());
    return model;
  };
  container.BindMethod<Audio::TileAudioModel>(create).As<Audio::ITileAudioModel, Audio::ITileAudioProvider>();
}

void AvailableSymbolsInstaller::Describe(Core::TypeTable<AvailableSymbolsInstaller>& type) {
  type.Base<Engine::InstallerComponent>()
      .Field("tilesPoolContainer", &AvailableSymbolsInstaller::tilesPoolContainer)
      .Field("symbolsSet", &AvailableSymbolsInstaller::symbolsSet)
      .Field("gamePrefabMaps", &AvailableSymbolsInstaller::gamePrefabMaps);
}

void AvailableSymbolsInstaller::InstallBindings(Core::Container& container) {
  // The fields are copied into the config, so the component keeps its own values.
  container.Install<AvailableSymbolsNormalInstaller>(
      AvailableSymbolsConfigVO{symbolsSet, gamePrefabMaps, tilesPoolContainer});
}

void SubstitutionSymbolNormalInstaller::InstallBindings(Core::Container& container) {
  // The provider's constructor also takes an IFreeSpinsModel, which the container has to supply.
  container.Bind<SubstitutionConfigProvider>().With(config);
}

void SubstitutionSymbolInstaller::Describe(Core::TypeTable<SubstitutionSymbolInstaller>& type) {
  type.Base<Engine::InstallerComponent>()
      .Field("substitutionList", &SubstitutionSymbolInstaller::substitutionList)
      .Field("freespinsSubstitutionList", &SubstitutionSymbolInstaller::freespinsSubstitutionList);
}

void SubstitutionSymbolInstaller::InstallBindings(Core::Container& container) {
  container.Install<SubstitutionSymbolNormalInstaller>(
      SubstitutionInstallerConfigVO{substitutionList, freespinsSubstitutionList});
}

// Binds the two models under their interfaces, and the modifier that reads IReelsReplacementModel.
void InstallSubstitutionModifier(Core::Container& container) {
  container.Bind<ReelsReplacementModel>().As<IReelsReplacementModel>();
  container.Bind<SubstitutionModel>().As<ISubstitutionModel>();
  BindSymbolIDModifier<SubstitutionAndReplacementSymbolIDModifier>(container);
}

}  // namespace Qor::Slots::Symbols
