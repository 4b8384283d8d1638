// The states that begin or reset a player's run: bootstrap, logout and restart.
#include <span>
#include <string_view>

#include "app/announcements/announcement_service.h"
#include "app/bonus_calendar/bonus_calendar_service.h"
#include "app/censor/censor.h"
#include "app/flows/orchestration_initializer.h"
#include "app/flows/session_tasks.h"
#include "app/flows/states.h"
#include "app/games/game_tasks.h"
#include "app/hourly_bonus/hourly_bonus_service.h"
#include "app/hud/hud.h"
#include "app/legal/consent_tasks.h"
#include "app/legal/tracking.h"
#include "app/login/login_screen.h"
#include "app/messaging/messaging_tasks.h"
#include "app/prepackaged_bundles/prepackaged_bundles.h"
#include "app/upgrade/upgrade.h"
#include "plinth/analytics/signals.h"
#include "plinth/assets/bundle_cache.h"
#include "plinth/assets/bundle_tasks.h"
#include "plinth/audio/audio_manager_installer.h"
#include "plinth/authentication/account_tasks.h"
#include "plinth/bad_network/bad_network_service.h"
#include "plinth/device/device_info.h"
#include "plinth/device/device_tasks.h"
#include "plinth/device/network_devices_service.h"
#include "plinth/feature_config/fetch_service.h"
#include "plinth/feature_config/fetch_tasks.h"
#include "plinth/logs/logs_installer.h"
#include "plinth/logs/logs_service.h"
#include "plinth/screens/screen_tasks.h"
#include "plinth/ui/iris.h"
#include "plinth/ui/navigation.h"

namespace Qor::Common::Orchestration {
namespace {

// One bundle to load at start-up: the id it is loaded by, the name its load task carries, and the
// progress set once it has loaded.
struct StartupBundle {
  const char* id;
  const char* taskName;
  float progressAfter;
};

// The bundles load in this order. The progress values have to rise along it, between the 0.2 set
// before the first load and the 1 set after the last, or the shown progress would go back. The
// first entry must stay first: it is left out of the preparation, and the Iris call hangs on its
// load.
constexpr StartupBundle kStartupBundles[] = {
    {"coreuiassets", "loadCoreAssetBundle", 0.3f},
    {"casino_environment", "loadEnvironmentAssetBundle", 0.35f},
    {"game_icons", "loadGameIconsAssetBundle", 0.4f},
    {"sublobby_halls", "loadSublobbyHallsAssetBundle", 0.45f},
    {"sublobby_machine_videos", "loadSublobyMachineVideosAssetBundle", 0.5f},
    {"sublobby_machines_bingo", "loadBingoMachinesAssetBundle", 0.6f},
    {"sublobby_machines_cards", "loadCardsMachinesAssetBundle", 0.7f},
    {"sublobby_machines_slots", "loadSlotsMachinesAssetBundle", 0.8f},
    {"host_notifications", "loadHostNotificationsAssetBundle", 0.9f},
};
// The bundle of the dashboard screen, on which the login is shown.
constexpr std::string_view kDashboardBundle = "casino_environment";

}  // namespace

// The start-up bundles are loaded one after another. As the step before them ends, the versions of all but
// the first are asked for at once, and their cached files opened side by side, so that each load finds its
// part done or under way. The first is loaded at once, after the unpacking, which may tell its version.
OrchestrationInitializer::Task OrchestrationInitializer::PrepareStartupBundles(Task before) {
  // The work is hooked onto the step and the same step is handed back, so that a call of this
  // method can stand in a task list in the place of the step itself.
  before->Completed.Add(this, [this](ITask&) {
    std::vector<std::string> ids;
    // Skipping one entry leaves eight ids, from casino_environment to host_notifications.
    for (const StartupBundle& bundle : std::span(kStartupBundles).subspan(1)) ids.emplace_back(bundle.id);
    container.Resolve<Plinth::AssetLoading::IAssetLoadingService>().PrepareBundles(ids);
  });
  return before;
}

// Builds a sequence that is itself one step of the bootstrap: the unpacking, then a load and a
// progress step for each entry of the table.
OrchestrationInitializer::Sequence OrchestrationInitializer::CreateStartupBundleSequence() {
  const Sequence bundles = CreateSequence("bootstrapSequence");
  Task last = bundles->AddTask(CreateTask<Modules::PrepackagedBundles::UnpackPrepackagedBundlesTask>());
  for (const StartupBundle& bundle : kStartupBundles) {
    const Task load =
        CreateNamedTask<Plinth::AssetLoading::LoadBundleDuringInfoScreenTask>(bundle.taskName, bundle.id);
    // The end of this link becomes the start of the next, so a load begins only after the progress
    // of the one before: 0.3 is set before casino_environment starts to load.
    last = Chain(bundles, last, {load, SetProgress(bundle.progressAfter)});
    // Comparing addresses picks out the first entry alone. The Iris call hangs on that load beside
    // the chain, so the second load does not wait for it.
    if (&bundle == kStartupBundles) {
      Fork(bundles, load,
           {CreateTask<Modules::UI::Iris::IrisCallTask>(Modules::UI::Iris::IrisMethod::Instantiate)});
    }
    // The dashboard screen, with the login, is shown once the rest have loaded. Its pictures decode
    // meanwhile rather than hold it back: the rest were opened ahead, so their loads wait for no decoding.
    if (std::string_view(bundle.id) == kDashboardBundle) {
      load->Completed.Add(this, [this](ITask&) {
        container.Resolve<Plinth::AssetLoading::IAssetLoadingService>().PreparePictures("Dashboard_screen");
      });
    }
  }
  // The duration is read inside the handler, since it is not known while the flow is still being
  // built.
  bundles->Completed.Add(this, [this, timed = Core::Ref(bundles)] {
    bus.Fire(Plinth::Analytics::BundlesDownloadedSignal{timed->LastExecutionMiliseconds});
  });
  return bundles;
}

// The path to a logged-in player: a long chain up to the login screen, then two branches from
// there, one that clears the loading screen away and one that waits for the login. The end of the
// sequence leads on to the dashboard.
void OrchestrationInitializer::ConfigureBootstrapState() {
  using namespace Brightwell;
  using namespace Modules;
  using namespace Plinth::ScreenManagement;
  using Plinth::BadNetwork::AllowBadNetworkRetryTask;

  // Made ahead of the list so that its failure handler can be attached before the flow runs. In
  // the list it is paired with a condition, and is run only if that feature is enabled.
  const auto prebootstrap = CreateTask<Plinth::Authentication::CompletePrebootstrapTask>();
  prebootstrap->OnFail.Add(this, &OrchestrationInitializer::OnPrebootstrapFailed);

  const Sequence bootstrap = CreateSequence("bootstrapSequence");
  // With nullptr before it, the chain starts with the sequence. Chain returns its last task, here
  // the load of the dashboard screen, and both later branches hang on that. The order inside
  // matters: the legal terms, for one, are retrieved before the steps that evaluate them.
  const Task loginScreenShown = Chain(
      bootstrap, nullptr,
      {
          CreateNamedTask<AllowBadNetworkRetryTask>("allowBadNetworkRetry", true),
          CreateTask<ShowLoadingScreenTask>(),
          CreateNamedTask<Plinth::Device::EnableGuestModeIfNeededTask>("enableGuestIfNeeded"),
          SetProgress(0.1f),
          CreateNamedTask<Plinth::AudioManager::InitAudioManagerServiceTask>("audioManagerInit"),
          CreateNamedTask<Plinth::FeatureConfig::FetchCommonFeatureConfigsTask>("fetchCommonFeatureConfigs"),
          CreateTask<Plinth::AssetLoading::CleanLegacyBundlesTask>(),
          CreateTask<PlayerSupport::InitPlayerSupportTask>(),
          PrepareStartupBundles(SetProgress(0.2f)),
          CreateStartupBundleSequence(),
          SetProgress(1),
          {prebootstrap, container.Create<IsFeatureEnabledCondition>("weftPrebootstrap.isEnabled")},
          // It is given nothing to abort: that would end in the lobby with nobody logged in.
          CreateTask<ForceUpgrade::ForceUpgradeTask>(),
          Retried(CreateTask<Legal::RetrieveLegalTermsTask>()),
          CreateNamedTask<Legal::FetchLegalConfigTask>("fetchLegalConfigTask"),
          CreateNamedTask<Legal::EvaluateGDPRTask>("evaluateGDPR"),
          CreateNamedTask<Legal::EvaluateTermsOfServiceTask>("evaluateTermsOfService"),
          CreateNamedTask<Legal::LegalOptTask>("legalOpt"),
          CreateNamedTask<Plinth::Device::SendDeviceInfoToWeftTask>("sendDeviceInfoToWeft"),
          CreateTask<ScreenLoadTask>("Dashboard_screen"),
      });
  // These hang on the shown screen and not on the login, so the loading screen is gone while the
  // player has yet to log in. The retry that was allowed as the first step of the chain is
  // switched back here.
  Fork(bootstrap, loginScreenShown,
       {CreateTask<HideLoadingScreenTask>(),
        CreateNamedTask<AllowBadNetworkRetryTask>("overruleBadNetworkRetry", false)});
  // The steps after the wait start only once the login is through. Setting the location to LOGIN
  // does not move the state machine, which stays in BOOTSTRAP until LOAD_DASHBOARD is fired.
  Chain(bootstrap, loginScreenShown,
        {
            CreateTask<UI::LoginScreen::WaitForLoginTask>(),
            CreateTask<Legal::EvaluateCPRARegionTask>(),
            CreateTask<Logs::LogsCloudWatchFetchConfigsTask>(),
            CreateTask<Navigation::SetLocationTask>(BrightwellState::LOGIN),
            CreateTask<Censor::InitCensorTask>(),
        });
  bootstrap->Completed.Add(this, [this] { orchestrator.Fire(BrightwellTrigger::LOAD_DASHBOARD); });

  // LOAD_DASHBOARD is the one permitted way out. RESTART and LOGOUT are ignored, so neither can
  // break into a start that is under way.
  ConfigureState(BrightwellState::BOOTSTRAP, OrchestrationCrashAnalyticsFlow::Bootstrap, "Bootstrap")
      .Permit(BrightwellTrigger::LOAD_DASHBOARD, BrightwellState::LOADING_DASHBOARD)
      .Ignore(BrightwellTrigger::RESTART)
      .Ignore(BrightwellTrigger::LOGOUT)
      .OnEntry(Run(bootstrap));
}

// Ends one session and waits for the next login. Effects stop first, then the messaging session
// ends, then the dashboard screen loads; the wait for a login begins only after the loading screen
// is hidden.
void OrchestrationInitializer::ConfigureLogoutState() {
  using namespace Brightwell;
  using namespace Modules;
  using namespace Plinth::ScreenManagement;

  const Sequence logout = CreateSequence();
  const Task effectsStopped = logout->AddTask(StopEffects());
  // Kept in a variable because one call places it in the flow and two later ones hang their steps
  // on it.
  const Task screenShown = CreateTask<ScreenLoadTask>("Dashboard_screen");
  // The marketing session ends before the login screen shows, so that no new login can come first.
  const Task messagingEnded =
      Chain(logout, effectsStopped, {CreateTask<Modules::Messaging::InvalidateMessagingSessionTask>()});
  // The HUD step starts together with the screen load, and no later step hangs on it.
  Fork(logout, messagingEnded, {CreateTask<Hud::HandleHudTask>(false), screenShown});
  // Chain returns the last task of its list, so sessionEnded stands for the hiding of the loading
  // screen.
  const Task sessionEnded = Chain(logout, screenShown, {CreateTask<HideLoadingScreenTask>()});
  Fork(logout, screenShown, {CreateTask<HideSpinnerTask>()});
  const Task loggedIn = CreateTask<UI::LoginScreen::WaitForLoginTask>();
  // The three start side by side, so the location is already LOGIN while the login is awaited. In
  // the bootstrap it is set only after the login.
  Fork(logout, sessionEnded,
       {CreateTask<ClearSessionDataTask>(), loggedIn,
        CreateTask<Navigation::SetLocationTask>(BrightwellState::LOGIN)});
  Fork(logout, loggedIn, {CreateTask<Legal::EvaluateCPRARegionTask>()});
  logout->Completed.Add(this, [this] { orchestrator.Fire(BrightwellTrigger::LOAD_DASHBOARD); });

  // A further LOGOUT is ignored while this state is active, so it cannot start the flow over.
  ConfigureState(BrightwellState::LOGOUT, OrchestrationCrashAnalyticsFlow::Logout)
      .Permit(BrightwellTrigger::LOAD_DASHBOARD, BrightwellState::LOADING_DASHBOARD)
      .Ignore(BrightwellTrigger::RESTART)
      .Ignore(BrightwellTrigger::LOGOUT)
      .OnEntry(Run(logout));
}

// Loads the configuration and services again without asking for a login: no step here waits for
// one, and the way out is LOADING_DASHBOARD_INTERNAL instead of LOADING_DASHBOARD.
void OrchestrationInitializer::ConfigureReloadAppState() {
  using namespace Brightwell;
  using namespace Modules;
  using namespace Plinth::FeatureConfig;
  using namespace Plinth::ScreenManagement;

  const Sequence reload = CreateSequence();
  // The tasks handed the sequence itself can abort it, which is possible here because an abort has
  // its own ending, set below. The messaging session is invalidated before messaging is set up
  // again.
  const Task reloaded = Chain(
      reload, nullptr,
      {
          CreateTask<ClearSessionDataTask>(),
          CreateTask<HideSpinnerTask>(),
          CreateTask<ShowLoadingScreenTask>(),
          Retried(
              CreateNamedTask<FetchCommonFeatureConfigsOnReloadTask>("fetchCommonFeatureConfigsOnReload")),
          CreateTask<ForceUpgrade::ForceUpgradeTask>(reload),
          CreateNamedTask<FetchUserFeatureConfigsTask>("fetchUserFeatureConfigTaskOnReload", reload),
          Retried(CreateNamedTask<HourlyBonus::FetchHourlyTask>("fetchHourly", "true")),
          CreateTask<BonusCalendar::FetchBonusCalendarTask>(),
          Retried(CreateTask<Games::FetchGameConfigsTask>()),
          CreateTask<Modules::Messaging::InvalidateMessagingSessionTask>(),
          CreateTask<Modules::Messaging::SetupMessagingServiceTask>(reload),
          CreateTask<Modules::Messaging::Announcements::SetupAnnouncementsTask>(reload),
      });
  // The way out is a step of the flow itself, hung on the end of the chain, where the bootstrap
  // and logout states use a Completed handler.
  Fork(reload, reloaded,
       {MarkSecondLobbyLoad(),
        FireTrigger("LoadDashboardInternal", BrightwellTrigger::LOAD_DASHBOARD_INTERNAL)});
  // An aborted reload ends in a logout. For that to take effect this state must permit LOGOUT,
  // which the bootstrap and logout states ignore.
  reload->ExecuteOnAbort(CreateTask<Plinth::Authentication::LogoutTask>());

  // The trigger for the internal dashboard is fired from within the sequence, so the exit to that
  // state must not stop it. An exit by LOGOUT does stop what is left of the reload.
  ConfigureState(BrightwellState::RESTART, OrchestrationCrashAnalyticsFlow::Reload)
      .Permit(BrightwellTrigger::LOGOUT, BrightwellState::LOGOUT)
      .Permit(BrightwellTrigger::LOAD_DASHBOARD_INTERNAL, BrightwellState::LOADING_DASHBOARD_INTERNAL)
      .Ignore(BrightwellTrigger::RESTART)
      .OnEntry(Run(reload))
      .OnExit(StopUnless(reload, BrightwellState::LOADING_DASHBOARD_INTERNAL));
}

}  // namespace Qor::Common::Orchestration
