/*
 * Binds the feature's services and brings its views into the game. SetupCoinPixieTask loads the
 * bundle if the asset is not there yet, instantiates the template and binds the views it finds;
 * each path that ends the task goes through Complete, so the flow moves on even when the views
 * cannot be had.
 */
#include "slots/coin_pixie/installer.h"

#include "host/game_signals.h"
#include "plinth/utils/signal_extensions.h"
#include "slots/coin_pixie/models.h"
#include "slots/coin_pixie/views.h"

namespace Qor::Slots::Features::CoinPixie {

void SetupCoinPixieTask::Execute() {
  if (assets.AssetExists(CPXConstants::COINPIXIE_ASSET_NAME)) return InstantiateViews();
  // The first callback continues after loading; the second completes the task when loading fails.
  assets.LoadBundle(CPXConstants::COINPIXIE_ASSET_NAME, {this, &SetupCoinPixieTask::InstantiateViews},
                    {this, &SetupCoinPixieTask::Complete});
}

void SetupCoinPixieTask::InstantiateViews() {
  assets.InstantiatePrefabInContext(container, CPXConstants::COINPIXIE_ASSET_NAME,
                                    Engine::DefaultParent(container),
                                    {this, &SetupCoinPixieTask::OnInstantiated});
}

void SetupCoinPixieTask::OnInstantiated(Engine::Node* instance) {
  if (instance == nullptr) return Complete();
  // Each view is bound only if found, so code that uses one must allow for its absence and resolve
  // it after this task.
  if (auto* view = instance->GetInChildren<CoinPixieTokenAwardView>()) {
    container.BindInstance(*view).As<ICoinPixieTokenAwardView>();
  }
  if (auto* view = instance->GetInChildren<CoinPixieTokenMultipierView>()) {
    container.BindInstance(*view).As<ICoinPixieTokenMultipierView>();
  }
  Complete();
}

void CoinPixieInstaller::InstallBindings(Core::Container& container) {
  container.Bind<CoinPixieConfigModel>().As<ICoinPixieConfigModel>();
  container.Bind<CoinPixieAwardModel>().As<ICoinPixieAwardModel>();
  container.Bind<CoinPixieTokenAwardPresenter>().As<ICoinPixieTokenAwardPresenter>();
  // Bound under no interface, so it is created eagerly instead of waiting for someone to ask for
  // it.
  container.Bind<CoinPixieTokenAwardController>().Eager();
  container.Bind<CoinPixieTokenMultiplierPresenter>().As<ICoinPixieTokenMultiplierPresenter>();
  container.Bind<CoinPixieAnalyticsService>().As<ICoinPixieAnalyticsService>();

  using Qor::Services::Analytics::AnalyticSignal;
  container.DeclareSignal<CoinPixieAwardTokenSignal, CoinPixieAwardMultipierSignal, AnalyticSignal>();
  Injection::QORSignalExtensions::DeclareSignal<Modules::Games::Features::CoinPixieAnalyticSignal,
                                                AnalyticSignal>(container);
}

}  // namespace Qor::Slots::Features::CoinPixie
