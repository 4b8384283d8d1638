/*
 * Registers the jackpot types and fills the container with the service, the display's presenter
 * and the signals. The installer's four string fields are described by name, and InstallBindings
 * hands them to the service, so they need their final values before it runs.
 */
#include "app/jackpots/installer.h"

#include "app/jackpots/jackpot_service.h"
#include "app/jackpots/meter_presenter.h"
#include "app/jackpots/played_bets.h"
#include "core/type_registry.h"

namespace Qor::Services::ProgressiveJackpot {

void ProgressiveJackpotServiceInstaller::Describe(Core::TypeTable<ProgressiveJackpotServiceInstaller>& type) {
  using Self = ProgressiveJackpotServiceInstaller;
  type.Base<InstallerComponent>()
      .Field("featureKey", &Self::featureKey)
      .Field("featureName", &Self::featureName)
      .Field("configKey", &Self::configKey)
      .Field("gldnJackpotKey", &Self::gldnJackpotKey);
}

void ProgressiveJackpotServiceInstaller::InstallBindings(Core::Container& container) {
  // The four strings share one type, so a swapped pair would still compile; keep them in the order
  // of the service's constructor. The binding is eager because that constructor subscribes to the
  // bet and timeout signals, and a service made later would miss the ones fired before it.
  container.Bind<ProgressiveJackpotService>()
      .As<IProgressiveJackpotService>()
      .With(featureKey, featureName, configKey, gldnJackpotKey)
      .Eager();
  container.Bind<PlayedBets>().Eager();
  Modules::UI::BindViewToPresenter<ProgressiveJackpotDisplayView, ProgressiveJackpotDisplayPresenter>(
      container);

  container.DeclareSignal<ProgressiveJackpotStatusSignal, ProgressiveJackpotTimeoutSignal,
                          ProgressiveJackpotTimeoutRecoverSignal, ProgressiveJackpotLocalWinSignal,
                          ProgressiveJackpotCelebrationSignal, ProgressiveJackpotDefaultBetSignal>();
  container.DeclareSignal<ProgressiveJackpotQualifiedSignal, ProgressiveJackpotEnabledSignal,
                          ProgressiveJackpotWinSignal, ProgressiveJackpotNoWinSignal,
                          ProgressiveJackpotSeedValueSignal>();
}

void Register(Core::TypeRegistry& registry) {
  registry
      .Add<ProgressiveJackpotServiceInstaller, ProgressiveJackpotDisplayView, AutoScrollabeJackpotWinner>();
}

}  // namespace Qor::Services::ProgressiveJackpot
