#include "slots/installers/communications_module.h"

#include "slots/game_integration/pause.h"
#include "slots/win_presentation/scheduler.h"

namespace Qor::Slots::Installers {

void CommunicationsModuleInstaller::Describe(Core::TypeTable<CommunicationsModuleInstaller>& type) {
  using Self = CommunicationsModuleInstaller;
  type.Base<RFKConfigurationInstaller>()
      .Field("RfkGameProvider", &Self::RfkGameProvider)
      .Field("hasEmbebedMathModel", &Self::hasEmbebedMathModel)
      .Field("gameRelativeFolder", &Self::gameRelativeFolder)
      .Field("toolbarHasBalanceWidget", &Self::toolbarHasBalanceWidget)
      .Field("config", &Self::config)
      .Field("debugSpins", &Self::debugSpins)
      .Field("debugLocalSpins", &Self::debugLocalSpins)
      .Field("HasCustomGameSpecificValues", &Self::HasCustomGameSpecificValues)
      .Field("HasStepperRemoveWildsWinDataPostProcessor", &Self::HasStepperRemoveWildsWinDataPostProcessor)
      .Field("HasRandomMathModel", &Self::HasRandomMathModel)
      .Field("shouldUpdateFreeSpinsFromTask", &Self::shouldUpdateFreeSpinsFromTask)
      .Field("hasBetUp", &Self::hasBetUp);
}

void CommunicationsModuleInstaller::InstallBindings(Core::Container& container) {
  container.BindValue(hasBetUp).Id("HasBetUp");
  container.Install<GameIntegration::GameIntegrationNormalInstaller>();
  container.Bind<WinPresentation::System::AbortWinPresentationRequestedSignal>();
}

}  // namespace Qor::Slots::Installers
