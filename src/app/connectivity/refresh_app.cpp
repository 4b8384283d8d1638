/*
 * Watches the network with timed probes and takes the app back through start-up when a run has
 * grown stale. The monitor's routine sleeps while answers keep arriving, probes when they stop,
 * and raises Disconnected once its failures reach the limit. The refresh service turns that event,
 * an account upgrade, a timer and the return from the background into a single waiting restart
 * routine. That routine holds until the orchestrator is in an allowed state, then resets its times
 * and the screen before it fires RESTART.
 */
#include "app/connectivity/refresh_app.h"

#include <algorithm>
#include <cmath>

#include "app/flows/states.h"
#include "app/hud/hud_controller.h"
#include "core/timer.h"
#include "engine/device/device.h"
#include "engine/net/web_request.h"
#include "plinth/authentication/signals.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/networking/weft_tools.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"

namespace Qor::Modules::RefreshAppService {
namespace {

class InternetMonitoringService final : public Core::Object, public IInternetMonitoringService {
 public:
  InternetMonitoringService(Plinth::Orchestration::IOrchestrator& orchestrator,
                            Plinth::FeatureConfig::IFeatureConfigModel& featureConfig,
                            Core::Named<std::string, "PingAddress"> pingAddress,
                            Core::Named<std::string, "LastResortPingAddress"> lastResortPingAddress)
      : orchestrator(orchestrator),
        featureConfig(featureConfig),
        pingAddress(pingAddress.value),
        lastResortPingAddress(lastResortPingAddress.value) {}

  bool IsConnected() const override { return isConnected; }

  // Stops the probes and the listeners but leaves isConnected as it was. Initialize calls it
  // first, so that calling that twice does not double the listeners.
  void Reset() override {
    failedPingRequestsCount = 0;
    monitoring.Cancel();
    listening.Clear();
  }

  void Initialize() override {
    using Plinth::Networking::WEFTTools;
    Reset();
    isConnected = true;
    monitoring = Core::StartRoutine(this, MonitorInternet());
    WEFTTools::GoodNetworkConnection().Add(&listening, [this] { RegisterSuccessfulRequest(); });
    WEFTTools::BadNetworkConnection().Add(&listening, [this] { OnBadNetworkConnection(); });
  }

 private:
  static constexpr double kInternetCheckInterval = 15;
  static constexpr double kFailedPingPause = 2;
  static constexpr double kPingTimeout = 20;
  static constexpr int kMaxFailedPingRequestsCount = 3;

  // After a disconnection the routine has ended; a good answer takes the watch up again.
  void RegisterSuccessfulRequest() {
    lastResponseTime = Core::RealTime();
    failedPingRequestsCount = 0;
    isConnected = true;
    if (!monitoring.IsActive()) monitoring = Core::StartRoutine(this, MonitorInternet());
    // Raised for each good answer, not just for the first after an outage, so listeners must bear
    // repeats.
    Connected.Raise();
  }

  // A bad report stands in for the first failed probe, so two more failures disconnect instead of
  // three. While failures are already counted, or once the limit is reached, further reports
  // change nothing.
  void OnBadNetworkConnection() {
    if (failedPingRequestsCount != 0) return;
    failedPingRequestsCount = 1;
    monitoring.Cancel();
    monitoring = Core::StartRoutine(this, MonitorInternet());
  }

  bool IsMonitoredState() const {
    using namespace Brightwell::BrightwellState;
    const std::string& state = orchestrator.State();
    return state != RESTART && state != INIT && state != BOOTSTRAP && state != LOGIN;
  }

  Core::Routine MonitorInternet();

  Plinth::Orchestration::IOrchestrator& orchestrator;
  Plinth::FeatureConfig::IFeatureConfigModel& featureConfig;
  std::string pingAddress;
  std::string lastResortPingAddress;
  bool isConnected = true;
  int failedPingRequestsCount = 0;
  double lastResponseTime = 0;
  Core::Handle monitoring;
  Core::Scope listening{this};
};

// Runs until the failures reach the limit, then raises Disconnected and ends. With the constants
// above, an outage in which each probe times out takes about 20 + 2 + 20 + 2 + 20 = 64 seconds
// from the first probe to the event.
Core::Routine InternetMonitoringService::MonitorInternet() {
  co_await Core::Until([this] { return IsMonitoredState(); });
  std::string configured;
  if (featureConfig.TryGetConfigValueAsString("device.internetCheckAddress", configured) &&
      !configured.empty()) {
    lastResortPingAddress = configured;
  }
  while (true) {
    // A failed probe leaves lastResponseTime alone, so after the first failure this wait passes at
    // once and the pause below sets the pace.
    co_await Core::Until([this] { return Core::RealTime() - lastResponseTime > kInternetCheckInterval; });
    // With a limit of 3 the count is 2 on the last try: earlier probes use the main address and
    // this one the last resort.
    const bool isLastTry = failedPingRequestsCount == kMaxFailedPingRequestsCount - 1;
    Engine::WebRequest probe("HEAD", isLastTry ? lastResortPingAddress : pingAddress);
    probe.timeoutSeconds = kPingTimeout;
    probe.Send();
    co_await Core::Finished(probe);
    // Any HTTP status, even an error, shows that the network carried an answer; 0 means that none
    // came.
    if (probe.Status() != 0) {
      RegisterSuccessfulRequest();
      continue;
    }
    isConnected = false;
    // The count goes up inside this log call; without it the loop would not reach its limit.
    Core::LogWarning(Core::Format("Internet Failed = {0}/{1} @{2}", ++failedPingRequestsCount,
                                  kMaxFailedPingRequestsCount, Core::RealTime()));
    if (failedPingRequestsCount >= kMaxFailedPingRequestsCount) break;
    co_await Core::Seconds(kFailedPingPause);
  }
  Disconnected.Raise();
}

// Restarts after a day, a long pause, a changed clock, a lost connection or the linking of an account.
class RefreshAppService final : public Core::Object, public IRefreshAppService {
 public:
  RefreshAppService(Plinth::Orchestration::IOrchestrator& orchestrator,
                    Plinth::ScreenManagement::IPopupService& popups, Hud::IHudController& hud,
                    IInternetMonitoringService& monitor, Plinth::ScreenManagement::IScreenManager& screens,
                    Core::SignalBus& bus, Engine::Device& device, RefreshSettings settings)
      : orchestrator(orchestrator),
        popups(popups),
        hud(hud),
        screens(screens),
        settings(std::move(settings)) {
    // The parameter has been moved from by now, so the member is read. By default this is 1 * 60 =
    // 60 seconds.
    Core::Every(this->settings.CheckRestartMinutes * 60.0, {this, &RefreshAppService::CheckAge},
                Core::Clock::Real);
    device.PauseChanged.Add(this, &RefreshAppService::OnPauseChanged);
    monitor.Initialize();
    monitor.Disconnected.Add(this, &RefreshAppService::ForceRestart);
    bus.Subscribe<Plinth::Authentication::UserFBUpgradeSignal>(this, &RefreshAppService::ForceRestart);
  }

  // Stays true after the app comes back, until a restart clears it.
  bool AppEnteredBackgroundMode() const override { return enteredBackground; }

  // By default true after more than 60 minutes in the background, or once 1440 minutes have passed
  // since the last restart or the creation of this service.
  bool AppShouldRestart() const override {
    return (backgroundEnded - backgroundStarted).TotalMinutes() > settings.RestartFromBackgroundMinutes ||
           !HasAppBeenRestarted();
  }

  void ForceRestart() override {
    if (!restarting.IsActive()) restarting = Core::StartRoutine(this, ProcessAppRestart());
  }

  // Unlike a forced restart, one that is already waiting starts its wait again.
  void RestartApp() {
    restarting.Cancel();
    restarting = Core::StartRoutine(this, ProcessAppRestart());
  }

 private:
  bool HasAppBeenRestarted() const {
    return (Core::UtcNow() - applicationRestarted).TotalMinutes() < settings.ForcedRestartMinutes;
  }

  // Measures the pause by the calendar and by the running timer. If the calendar says 3610 seconds
  // and the timer 10, the gap of 3600 exceeds the default tolerance of 0.5; abs catches a clock
  // that was set back as well.
  bool UserChangedDate() const {
    const double byCalendar = (backgroundEnded - backgroundStarted).TotalSeconds();
    return std::abs(byCalendar - (Core::RealTime() - lastApplicationPauseTime)) >
           settings.DateChangeTolerance;
  }

  void CheckAge() {
    if (!HasAppBeenRestarted()) RestartApp();
  }

  void OnPauseChanged(bool isPaused) {
    if (isPaused) {
      enteredBackground = true;
      lastApplicationPauseTime = Core::RealTime();
      backgroundStarted = Core::UtcNow();
    } else {
      backgroundEnded = Core::UtcNow();
      if (AppShouldRestart() || UserChangedDate()) RestartApp();
    }
  }

  Core::Routine ProcessAppRestart();

  Plinth::Orchestration::IOrchestrator& orchestrator;
  Plinth::ScreenManagement::IPopupService& popups;
  Hud::IHudController& hud;
  Plinth::ScreenManagement::IScreenManager& screens;
  RefreshSettings settings;
  Core::DateTime applicationRestarted = Core::UtcNow();
  Core::DateTime backgroundStarted = applicationRestarted;
  Core::DateTime backgroundEnded = applicationRestarted;
  double lastApplicationPauseTime = Core::RealTime();
  bool enteredBackground = false;
  Core::Handle restarting;
};

// With an empty AllowedRestartStates this waits for ever.
Core::Routine RefreshAppService::ProcessAppRestart() {
  co_await Core::Until(
      [this] { return std::ranges::count(settings.AllowedRestartStates, orchestrator.State()) > 0; });
  RestartAppTriggeredEvent.Raise();
  // Without new times CheckAge would ask for another restart at its next turn, and a long pause
  // would still count in AppShouldRestart.
  applicationRestarted = backgroundStarted = backgroundEnded = Core::UtcNow();
  enteredBackground = false;
  popups.CloseAllModalScreens();
  screens.HideSpinner();
  screens.HideLoadingScreen();
  screens.AllowTouches();
  hud.Hide();
  hud.SetScreen(settings.MainHUDState);
  orchestrator.Fire(Brightwell::BrightwellTrigger::RESTART);
}

}  // namespace

void RefreshAppServiceInstaller::Describe(Core::TypeTable<RefreshAppServiceInstaller>& type) {
  type.Base<Component>()
      .Field("RestartFromBackgroundMinutes", &RefreshSettings::RestartFromBackgroundMinutes)
      .Field("ForcedRestartMinutes", &RefreshSettings::ForcedRestartMinutes)
      .Field("CheckRestartMinutes", &RefreshSettings::CheckRestartMinutes)
      .Field("DateChangeTolerance", &RefreshSettings::DateChangeTolerance)
      .Field("AllowedRestartStates", &RefreshSettings::AllowedRestartStates)
      .Field("MainHUDState", &RefreshSettings::MainHUDState);
}

void RefreshAppServiceInstaller::InstallBindings(Core::Container& container) {
  container.Bind<InternetMonitoringService>().As<IInternetMonitoringService>();
  // The service gets its own copy of the settings part of this installer.
  container.Bind<RefreshAppService>().As<IRefreshAppService>().With(RefreshSettings(*this)).Eager();
}

}  // namespace Qor::Modules::RefreshAppService
