/*
 * Turns the module's settings into container bindings for spins, bets and win tiers.
 * InstallBindings first settles the dialect of the game's replies, then adds the optional features
 * whose switches are on, and then the services that do not depend on a switch. Configurations are
 * bound as values and classes behind their interfaces, so that consumers ask the container and do
 * not see this module. Describe registers the settings by name.
 */
#include "slots/installers/communications_module.h"

#include "slots/game_integration/pause.h"
#include "slots/math_model/embedded_model.h"
#include "slots/math_model/slots_init_parser.h"
#include "slots/partner/installers.h"
#include "slots/providers/data_providers.h"
#include "slots/spin/analytics.h"
#include "slots/spin/installers.h"
#include "slots/utils/bind_delegate.h"
#include "slots/win_tiers/model.h"

namespace Qor::Slots::Installers {

void CommunicationsModuleInstaller::Describe(Core::TypeTable<CommunicationsModuleInstaller>& type) {
  using Self = CommunicationsModuleInstaller;
  // The strings are the registered names and do not follow a rename of the member. Data that uses
  // a name stops matching if its string changes, so spellings such as hasEmbebedMathModel must
  // stay as they are.
  type.Base<RFKConfigurationInstaller>()
      .Field("RfkGameProvider", &Self::RfkGameProvider)
      .Field("hasEmbebedMathModel", &Self::hasEmbebedMathModel)
      .Field("gameRelativeFolder", &Self::gameRelativeFolder)
      .Field("toolbarHasBalanceWidget", &Self::toolbarHasBalanceWidget)
      .Field("config", &Self::config)
      .Field("debugSpins", &Self::debugSpins)
      .Field("debugLocalSpins", &Self::debugLocalSpins)
      .Field("mathModelXml", &Self::mathModelXml)
      .Field("replacementList", &Self::replacementList)
      .Field("availableCoinValuesConfigVO", &Self::availableCoinValuesConfigVO)
      .Field("HasCustomGameSpecificValues", &Self::HasCustomGameSpecificValues)
      .Field("HasStepperRemoveWildsWinDataPostProcessor", &Self::HasStepperRemoveWildsWinDataPostProcessor)
      .Field("stepperWildsConfiguration", &Self::stepperWildsConfiguration)
      .Field("HasRandomMathModel", &Self::HasRandomMathModel)
      .Field("RandomMathModelConfigVo", &Self::RandomMathModelConfigVo)
      .Field("shouldUpdateFreeSpinsFromTask", &Self::shouldUpdateFreeSpinsFromTask)
      .Field("autoSpinConfigVO", &Self::autoSpinConfigVO)
      .Field("hasBetUp", &Self::hasBetUp)
      .Field("betUpConfigVO", &Self::betUpConfigVO);
}

void CommunicationsModuleInstaller::InstallBindings(Core::Container& container) {
  InstallDialect(container);
  // The optional parts bind nothing when their switch is off, so their configuration cannot be
  // resolved from here either.
  if (HasStepperRemoveWildsWinDataPostProcessor) InstallStepperWilds(container);
  if (HasRandomMathModel) container.BindValue(RandomMathModelConfigVo);
  if (hasBetUp) InstallBetUp(container);
  // Bound whether true or false, so a consumer can ask for the flag in any game before it asks for
  // the bet-up classes, which exist only when it is true.
  container.BindValue(hasBetUp).Id("HasBetUp");
  container.BindValue(autoSpinConfigVO);
  container.Bind<AutoSpins::AutospinFeatureConfigModel>().As<AutoSpins::IAutospinFeatureConfigModel>();
  container.Bind<WinTiersConfig::WinTierFeatureConfigPresenter>()
      .As<WinTiersConfig::IWinTierFeatureConfigModel>();
  container.Install<Services::Installers::CommonSpinServiceInstaller>(config, debugSpins, debugLocalSpins);
  container.Install<GameIntegration::GameIntegrationNormalInstaller>();
  if (hasEmbebedMathModel) {
    // The asset may be unset even with the model switched on; the installer then receives an empty
    // text instead of a null pointer being followed.
    container.Install<MathModel::MathModelInstaller>(mathModelXml ? std::string(mathModelXml->Bytes())
                                                                  : std::string());
  }
  container.Bind<Services::Providers::SessionWinDataProvider>().As<ISessionWinDataProvider>();

  container.Bind<SkipSpinResultReceivedAnalyticsSignal>();
  container.BindValue(shouldUpdateFreeSpinsFromTask).Id("ShouldUpdateFSFromTask").For<IFreeSpinsModel>();
  // With the spin analytics, which is made at once, last.
  container.Bind<PickResultReceivedSignal>();
  container.Bind<WinTiersSystem::MetricsBigWinTypeCalculator>();
  // Consumers ask for the delegate type and need not know the calculator. The class is bound as
  // well, since the delegate calls a method on an instance of it.
  BindDelegate<Services::CalculateMetricsBigWinType>(
      container, &WinTiersSystem::MetricsBigWinTypeCalculator::CalculateBigWinType);
  Services::Installers::BindSpinModels(container, availableCoinValuesConfigVO);
}

// Picks the bindings by provider and by HasCustomGameSpecificValues. VENNEL always gets its
// provider value and init parser, and the default spin service unless the game has its own. Any
// other provider gets the Apex5 value and installers, or, with custom values, nothing at all from
// here, so the game's module must then bind the GameProvider too.
void CommunicationsModuleInstaller::InstallDialect(Core::Container& container) const {
  using Qor::GameIntegration::GameProvider;
  if (RfkGameProvider == RFKGameProvider::VENNEL) {
    container.BindValue(GameProvider::Vennel);
    container.Bind<Parser::SlotsInitParser>().As<IInitParser>();
    if (!HasCustomGameSpecificValues) container.Install<Services::Installers::DefaultSpinServiceInstaller>();
  } else if (!HasCustomGameSpecificValues) {
    container.BindValue(GameProvider::Apex5);
    container.Install<Apex5::Apex5RemoteSpinServiceInstaller>();
    // The replacement symbols matter in this branch alone; the VENNEL one does not read them.
    container.Install<Apex5::Apex5MathModelNormalInstaller>(replacementList);
  }
}

void CommunicationsModuleInstaller::InstallStepperWilds(Core::Container& container) const {
  using Postprocessor = Services::Providers::StepperWinDataRemoveWildsPostprocessor;
  container.BindValue(stepperWildsConfiguration);
  container.Bind<Postprocessor>();
  // Exposes the one method as a WinDataPostprocess, so code that handles win data can run it
  // without depending on the stepper class.
  BindDelegate<Services::Providers::WinDataPostprocess>(container, &Postprocessor::RemoveWildsPostProcess);
}

void CommunicationsModuleInstaller::InstallBetUp(Core::Container& container) const {
  container.BindValue(betUpConfigVO);
  container.Bind<Bets::DynamicGameIdModel>().As<Bets::IDynamicGameIdModel>();
  container.Bind<Bets::BetUpModel>().As<Bets::IBetUpModel>();
  // Goes in beside the dialect's own IInitParser under a separate interface, so it adds a step to
  // the parsing without replacing the parser.
  container.Bind<Bets::BetUpInitParser>().As<IInitParserPostprocessor>();
}

}  // namespace Qor::Slots::Installers
