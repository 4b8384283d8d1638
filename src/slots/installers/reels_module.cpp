#include "slots/installers/reels_module.h"

#include "slots/autoplay/autoplay.h"
#include "slots/debug/bootstrap.h"

namespace Qor::Slots::Installers {

void ReelsModuleInstaller::Describe(Core::TypeTable<ReelsModuleInstaller>& type) {
  using Self = ReelsModuleInstaller;
  type.Base<RFKConfigurationInstaller>()
      .Field("reelConfigType", &Self::reelConfigType)
      .Field("NumberOfReels", &Self::NumberOfReels)
      .Field("NumberOfTilesPerReel", &Self::NumberOfTilesPerReel)
      .Field("HasLocknSpin", &Self::HasLocknSpin)
      .Field("HasFastPlay", &Self::HasFastPlay)
      .Field("HasAnticipation", &Self::HasAnticipation)
      .Field("HasAttention", &Self::HasAttention)
      .Field("HasSymbolSubstitution", &Self::HasSymbolSubstitution)
      .Field("HasQuickStop", &Self::HasQuickStop)
      .Field("HasFreeSpins", &Self::HasFreeSpins)
      .Field("FreeSpinsHasItsOwnSounds", &Self::FreeSpinsHasItsOwnSounds)
      .Field("HasStackedSymbols", &Self::HasStackedSymbols)
      .Field("HasSuperStacks", &Self::HasSuperStacks)
      .Field("HasGameSpecificSubstitutionSystem", &Self::HasGameSpecificSubstitutionSystem)
      .Field("ShouldNotChangeAnimationConfigOnSpinStart", &Self::ShouldNotChangeAnimationConfigOnSpinStart)
      .Field("HasRandomMathModelSymbolSubstitution", &Self::HasRandomMathModelSymbolSubstitution)
      .Field("HasCustomSymbolIdModifier", &Self::HasCustomSymbolIdModifier)
      .Field("HasFasterAutoSpins", &Self::HasFasterAutoSpins)
      .Field("CustomSymbolIdModifierStrategy", &Self::CustomSymbolIdModifierStrategy);
}

void ReelsModuleInstaller::InstallBindings(Core::Container& container) {
  container.Bind<Debug::DebugBootstrap>();
  container.BindValue(reelConfigType).Id("ReelConfigType");

  GameFeatures::GameFeaturesInstaller::InstallFastplay(container);
  GameFeatures::GameFeaturesInstaller::InstallAutoplay(container);
  container.BindValue(NumberOfReels).Id("NumberOfReels");
  container.BindValue(NumberOfTilesPerReel).Id("NumberOfTilesPerReel");
  container.BindValue(HasLocknSpin).Id("HasLocknSpinFeature");
}

}  // namespace Qor::Slots::Installers
