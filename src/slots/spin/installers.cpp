/*
 * Registers the spin pipeline's types with the dependency container. Two shared functions hold the
 * bindings that several installers need: BindSpinModels for the signals, providers and bet model,
 * and BindSpinService for the service alone. SpinService's constructor also takes a result parser,
 * a RemoteConfigVO and a GameProvider, so a game has to combine installers until these are bound
 * too. The scene components that carry settings describe them as fields and pass them on to the
 * matching plain installer.
 */
#include "slots/spin/installers.h"

#include "slots/bets/game_bet_model.h"
#include "slots/big_win/metrics.h"
#include "slots/debug/force_reel_pm.h"
#include "slots/math_model/post_processors.h"
#include "slots/math_model/slots_init_parser.h"
#include "slots/providers/data_providers.h"
#include "slots/providers/free_spins_tracker.h"
#include "slots/spin/analytics.h"
#include "slots/spin/pick_service.h"
#include "slots/spin/remote_spin_service.h"
#include "slots/spin/slots_spin_result_parser.h"
#include "slots/utils/bind_delegate.h"
#include "slots/win_presentation/scheduler.h"
#include "weft/families/slots.h"

namespace Qor::Slots::Services::Installers {

void BindSpinService(Core::Container& container) {
  // One binding answers for both interfaces. The service needs an ISpinResultParser, which both
  // callers in this file bind for themselves.
  container.Bind<SpinService>().As<ISpinService, IApex5SpinResult>();
}

void BindSpinModels(Core::Container& container, const Bets::AvailableCoinValuesConfigVO& coinValues) {
  using namespace Providers;
  container.Bind<SpinRequestedSignal>();
  container.Bind<SpinResultReceivedSignal>();
  container.Bind<RawSpinResultReceivedSignal>();
  container.Bind<WinPresentation::System::AbortWinPresentationRequestedSignal>();

  container.Bind<SpinDataProvider>().As<ISpinDataProvider>();
  // Each delegate type stands for a single method of the provider bound just before it, so a class
  // can ask for that operation without taking the whole provider.
  BindDelegate<SpinDataProviderDelegates::SaveCurrentResult>(container, &SpinDataProvider::SaveCurrentResult);
  container.Bind<WinDataProvider>().As<IWinDataProvider>();
  BindDelegate<WinDataProviderDelegates::SaveCurrentWinLines>(container,
                                                              &WinDataProvider::SaveCurrentWinLines);
  BindDelegate<WinDataProviderDelegates::RestoreSavedWinLines>(container,
                                                               &WinDataProvider::RestoreSavedWinLines);
  BindDelegate<WinDataProviderDelegates::SaveTotalWin>(container, &WinDataProvider::SaveTotalWin);
  container.Bind<FreeSpinsModel>().As<IFreeSpinsModel>();

  container.Bind<Bets::AvailableCoinValuesConfig>().As<Bets::IAvailableCoinValuesConfigVO>().With(coinValues);
  container.Bind<Bets::BetModel>().As<IBetModel>();
  container.Bind<SpinResultAnalyticsHandler>().Eager();
}

void SpinInstaller::InstallBindings(Core::Container& container) {
  using Calculator = WinPresentation::Features::BigWin::MetricsCalculateObsoleteBigWinType;
  BindSpinModels(container, coinValues);
  container.Bind<Calculator>();
  BindDelegate<CalculateMetricsBigWinType>(container, &Calculator::CalculateBigWinType);
}

void SpinMonoInstaller::Describe(Core::TypeTable<SpinMonoInstaller>& type) {
  type.Base<Engine::InstallerComponent>().Field("availableCoinValuesConfigVO",
                                                &SpinMonoInstaller::availableCoinValuesConfigVO);
}

void SpinMonoInstaller::InstallBindings(Core::Container& container) {
  container.Install<SpinInstaller>(availableCoinValuesConfigVO);
}

void DefaultSpinServiceInstaller::InstallBindings(Core::Container& container) {
  using namespace MathModel::PostProcessors;
  BindSpinService(container);
  // This installer binds no RemoteConfigVO, though SpinService and PickService both take one.
  // CommonSpinServiceInstaller supplies it.
  container.Bind<Parsers::SlotsSpinResultParser>().As<ISpinResultParser>();
  container.Bind<PickService>().As<IPickService>();
  container.Bind<DynamicMathModelParser>().As<IInitParserPostprocessor>();
  container.Bind<MysterySymbolsInitParser>().As<IInitParserPostprocessor>();
  container.Bind<CPXInitParser>().As<IInitParserPostprocessor>();
}

void CommonSpinServiceInstaller::InstallBindings(Core::Container& container) {
  // SpinService and PickService hold a reference to the bound configuration, so a change such as
  // ForceReel reaches them only when it is made to that copy, not to this installer's member.
  container.BindValue(config);
  container.Bind<Debug::ForceReelPM>().As<Debug::IForceReelPM>().With(debugSpins, debugLocalSpins);
}

void CommonSpinServiceMonoInstaller::Describe(Core::TypeTable<CommonSpinServiceMonoInstaller>& type) {
  using Self = CommonSpinServiceMonoInstaller;
  type.Base<Engine::InstallerComponent>()
      .Field("config", &Self::config)
      .Field("debugSpins", &Self::debugSpins)
      .Field("debugLocalSpins", &Self::debugLocalSpins)
      .Field("GameProvider", &Self::GameProvider);
}

void CommonSpinServiceMonoInstaller::InstallBindings(Core::Container& container) {
  container.BindValue(GameProvider);
  container.Install<CommonSpinServiceInstaller>(config, debugSpins, debugLocalSpins);
  // DefaultSpinServiceInstaller binds this post-processor as well, so a container that runs both
  // installers gets it twice.
  container.Bind<MathModel::PostProcessors::DynamicMathModelParser>().As<IInitParserPostprocessor>();
}

void SessionWinDataProviderInstaller::InstallBindings(Core::Container& container) {
  // Kept out of BindSpinModels, so SpinInstaller alone does not give a game this provider.
  container.Bind<Providers::SessionWinDataProvider>().As<ISessionWinDataProvider>();
}

void VennelContainerIntegrationMonoInstaller::InstallBindings(Core::Container& container) {
  // Unlike DefaultSpinServiceInstaller, this also binds the init parser, but no pick service and
  // no post-processors. A PickService has to come from another installer.
  container.Bind<Parser::SlotsInitParser>().As<IInitParser>();
  BindSpinService(container);
  container.Bind<Parsers::SlotsSpinResultParser>().As<ISpinResultParser>();
}

}  // namespace Qor::Slots::Services::Installers
