#include "support/app/game_host_test.h"

#include "app/analytics/installer.h"
#include "app/analytics/location_util.h"
#include "app/game_integration/installer.h"
#include "app/games/game_tasks.h"
#include "app/games/installer.h"
#include "app/games/register.h"
#include "app/jackpots/installer.h"
#include "app/messaging/non_analytic_signals.h"
#include "app/store/installer.h"
#include "engine/register.h"
#include "host/register.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/purchases/installer.h"
#include "plinth/register.h"
#include "slots/register.h"
#include "support/app/idle_gilded_engine.h"

namespace Testing {
namespace {

void RegisterHostTypes(Core::TypeRegistry& registry) {
  Engine::Register(registry);
  Plinth::Register(registry);
  Qor::Host::Register(registry);
  Qor::Slots::Register(registry);
  Qor::Modules::RegisterGameHosting(registry);
}

}  // namespace

GameHostTest::GameHostTest() : AccountTest({.registerTypes = RegisterHostTypes}) {
  using namespace Qor::Modules;
  backend.AddTestMachines();
  installer.BindDefaultStoreService = false;
  container.Bind<RecordedLobby>()
      .As<Hud::IHudController, RateUs::IRateUsService, Sublobby::ISublobbyActivationModel,
          Sublobby::ISublobbyActivationService>();
  container.Bind<Analytics::LocationUtil>();

  Engine::Node& node = installer.GetNode();
  node.Add<Plinth::Purchases::PurchasesMonoInstaller>().InstallBindings(container);
  node.Add<Purchases::BrightwellStoreInstaller>().InstallBindings(container);
  container.DeclareSignal<Promotions::OnTriggerProcessedSignal>();
  node.Add<NonAnalyticSignals::NonAnalyticSignalsInstaller>().InstallBindings(container);
  container.Bind<UnshownPromotions>().As<Promotions::IPromotionEvents>();
  container.Bind<SilentMessaging>().As<Messaging::IMessagingService>();
  container.Bind<GildedEngine::IdleGildedEngineService>().As<GildedEngine::IGildedEngineService>();
  container.Bind<FreeMedallions::IdleFreeMedallions>().As<FreeMedallions::IFreeMedallionsService>();
  node.Add<Analytics::AnalyticsSignalsInstaller>().InstallBindings(container);
  node.Add<Qor::Services::ProgressiveJackpot::ProgressiveJackpotServiceInstaller>().InstallBindings(
      container);
  node.Add<Games::GameModuleMonoInstaller>().InstallBindings(container);
  node.Add<RFKIntegration::RFKIntegrationInstaller>().InstallBindings(container);
}

void GameHostTest::EnterLobby() {
  SignIn();
  Get<Plinth::Orchestration::AppOrchestrator>().Configure("INIT").Permit("LOAD_GAME", "GAME");
  Run(container.Create<Qor::Modules::Games::GetSupportedGamesTask>());
}

}  // namespace Testing
