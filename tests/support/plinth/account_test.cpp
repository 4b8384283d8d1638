/*
 * Brings up the account services in a test's container and drives them by stepping frames.
 * StartAccounts runs the installers on one container, fills in the screen interfaces that are
 * still unbound, and only then starts it. The fixture's Start does this once and SignIn builds on
 * it. Await, Run and AwaitDialog turn callbacks into waits, which end when a flag or a queue
 * changes or when StepUntil gives up.
 */
#include "support/plinth/account_test.h"

#include "backend/services.h"
#include "engine/device/device.h"
#include "engine/net/network.h"
#include "plinth/analytics/installer.h"
#include "plinth/assets/image_loading_service.h"
#include "plinth/bad_network/bad_network_service.h"
#include "plinth/balance/balance_tasks.h"
#include "plinth/core_installer.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/screens/loading_status.h"

namespace Testing {
namespace {

void BindMissingScreens(Core::Container& container) {
  using namespace Plinth::ScreenManagement;
  // Bound even when every interface below is already taken, because Screens() resolves
  // RecordedScreens by its own type.
  auto recorded = container.Bind<RecordedScreens>();
  if (!container.Has<IScreenManager>()) recorded.As<IScreenManager>();
  if (!container.Has<IPopupService>()) recorded.As<IPopupService>();
  if (!container.Has<IReconnectDialogService>()) recorded.As<IReconnectDialogService>();
  if (!container.Has<IInfoLoadingService>()) container.Bind<InfoLoadingService>().As<IInfoLoadingService>();
  if (!container.Has<Plinth::AssetLoading::IImageLoadingService>()) {
    container.Bind<Plinth::AssetLoading::ImageLoadingService>()
        .As<Plinth::AssetLoading::IImageLoadingService>();
  }
}

}  // namespace

Plinth::Networking::WeftMonoInstaller& AddBackendInstaller(Engine::Scene& scene, LocalBackend& backend) {
  auto& installer = scene.CreateNode("Installers").Add<Plinth::Networking::WeftMonoInstaller>();
  static_cast<Weft::SDK::WeftEnvironment&>(installer.Production) = backend.Environment();
  installer.BalanceConfiguration = {{"token", {"token", "medallion", "credit", "loyalty"}}};
  installer.ProgressionsConfiguration.DefaultId = "global-bw3";
  installer.ProgressionMapsConfiguration.SupportedIds = {"global-bw3"};
  installer.LogoutTexts = {"Logged out", "Please log in again.", "Session expired",
                           "Your session has expired."};
  return installer;
}

void StartAccounts(Core::Container& container, Plinth::Networking::WeftMonoInstaller& installer) {
  Engine::Node& node = installer.GetNode();
  // A container that already has an orchestrator keeps it, and the core bindings are not installed
  // on top.
  if (!container.Has<Plinth::Orchestration::IOrchestrator>()) {
    node.Add<Plinth::PlinthCoreMonoInstaller>().InstallBindings(container);
  }
  Plinth::Analytics::DeclareFrameworkSignals(container);
  installer.InstallBindings(container);
  node.Add<Plinth::BadNetwork::BadNetworkInstaller>().InstallBindings(container);
  BindMissingScreens(container);
  container.Start();
}

// A request that is half sent would keep the backend from stopping for seconds.
AccountTest::~AccountTest() {
  Engine::Network::Current().WaitUntilIdle(5);
}

void AccountTest::Start() {
  if (std::exchange(started, true)) return;
  // A list that the test filled in is kept. An empty one gets each key that the backend's
  // configuration has at this moment, so keys added later are not requested.
  if (installer.userFeatureConfigs.empty()) {
    backend.With([&](Backend::Services& services) {
      for (const auto& [key, value] : services.data.configuration.Members())
        installer.userFeatureConfigs.push_back(key);
    });
  }
  StartAccounts(container, installer);
}

void AccountTest::SignIn() {
  Start();
  auto& users = Get<Plinth::Authentication::IUserService>();
  ASSERT_TRUE(Await([&](Core::Action<> done) {
    users.LoginFinished.Add(done);
    users.LoginAsGuest({});
  }));
  ASSERT_TRUE(Run(container.Create<Plinth::Balance::FetchAllSupportedBalancesTask>()));
}

bool AccountTest::Await(const std::function<void(Core::Action<>)>& start) {
  bool isDone = false;
  // Declared after isDone and so destroyed before it. The callback is tied to this scope, so that
  // one arriving after the wait has ended does not write to a dead local.
  Core::Scope waiting;
  start({&waiting, [&] { isDone = true; }});
  return StepUntil([&] { return isDone; });
}

bool AccountTest::Run(const Core::Own<Plinth::Orchestration::ITask>& task) {
  return Await([&](Core::Action<> done) {
    // Subscribed before Execute, so that a task that completes inside the call is noticed too.
    task->Completed.Add(&owner, [done] { done(); });
    task->Execute();
  });
}

RecordedScreens::Dialog AccountTest::AwaitDialog() {
  // The result is not checked: when no dialog came, TakeDialog throws on the empty queue.
  StepUntil([&] { return !Screens().dialogs.empty(); });
  return Screens().TakeDialog();
}

}  // namespace Testing
