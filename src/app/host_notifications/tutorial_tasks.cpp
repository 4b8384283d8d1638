/*
 * Shows first-time tutorials in the lobby as tasks whose Execute starts the timed base task,
 * decides whether there is anything to show, and gives the message the callbacks that carry the
 * tutorial on. Closing a message typically completes a key on the user or moves the lobby camera,
 * and LeaveLobby handles the way out to a hall or a machine. The shared base holds the injected
 * services and one coin effect, which must be prepared before it can play. Progress lives in the
 * user's keys, so a tutorial that tests a key stays due until that key is completed.
 */
#include "app/host_notifications/tutorial_tasks.h"

#include "app/dashboard/dashboard_state_control.h"
#include "app/flows/states.h"
#include "app/fx/game_anchors.h"
#include "app/gilded_engine/medallions.h"
#include "app/lobby/camera_rotation.h"
#include "core/text.h"
#include "core/timer.h"
#include "engine/scene/scene.h"
#include "host/vfx_service.h"
#include "plinth/orchestration/orchestrator.h"

namespace Qor::Modules::HostNotifications {
namespace {

constexpr char kTutorialLocation[] = "ftue";
constexpr float kTutorialIrisSpeed = 0.7f;
// GoToHall starts the camera move and the closing of the iris together, and the hall is loaded
// this long after.
constexpr float kFeatureHallDelaySeconds = 1.5f;
constexpr float kTutorialPauseSeconds = 0.5f;

// A scene without the component is left as it is.
void EnableLobbyCameraRotation(bool enabled) {
  if (auto* rotation = Engine::Scene::Current().Find<AcelerometerCameraRotation>())
    rotation->SetEnabled(enabled);
}

}  // namespace

// Injection through the base type fills the shared services, so a derived task's constructor takes
// just what it needs for itself.
void LobbyTutorialTask::Describe(Core::TypeTable<LobbyTutorialTask>& type) {
  type.Base<TimedAbstractTask>().Inject(&LobbyTutorialTask::InitTutorial);
}

// The references are unset until this has run, so a derived constructor must not use them.
void LobbyTutorialTask::InitTutorial(IHostNotificationsService& notificationService,
                                     BrightwellUsers::IBrightwellUser& player,
                                     Plinth::AssetLoading::IAssetLoadingService& assetService,
                                     Plinth::ScreenManagement::IScreenModel& screenModel,
                                     UI::Iris::IUIIrisService& irisService,
                                     Hud::IHudController& hudController,
                                     Sublobby::ISublobbyActivationService& sublobbyService) {
  notifications = notificationService;
  user = player;
  assets = assetService;
  screens = screenModel;
  iris = irisService;
  hud = hudController;
  sublobbies = sublobbyService;
}

void LobbyTutorialTask::ShowTutorial(const std::string& key, NotificationSettings settings) {
  notifications->ShowNotification(key, HostNotificationType::FTUE, std::move(settings));
}

// Without a dashboard control in the scene this does nothing, and the tutorial carries on without
// the camera move.
void LobbyTutorialTask::MoveLobbyCamera(const std::string& trigger) {
  if (auto* control = Engine::Scene::Current().Find<UI::Dashboard::DashboardStateControl>())
    control->AnimateCamera(trigger);
}

// A message also closes when a logout or a restart removes it, and the lobby must not be left from there.
void LobbyTutorialTask::LeaveLobby(float delaySeconds, Core::Action<> arrive) {
  const auto isInLobby = [this] { return Orchestrator().State() == Brightwell::BrightwellState::DASHBOARD; };
  if (!isInLobby()) return;
  iris->Close(kTutorialIrisSpeed);
  hud->Hide();
  // The state is asked again because it can change during the delay, and arrive is then dropped.
  // With a delay of 1.5, a logout after one second means that no hall is loaded.
  Core::After(delaySeconds, {this, [isInLobby, arrive] {
                               if (isInLobby()) arrive();
                             }});
}

void LobbyTutorialTask::OpenHall(const std::string& sublobbyId) {
  sublobbies->LoadSublobby(sublobbyId, kTutorialLocation);
}

// A template that does not exist counts as ready, so the message still appears and PlayCoins finds
// nothing to play. Otherwise ready waits until the instance is stored.
void LobbyTutorialTask::PrepareCoins(const std::string& templateName, Core::Action<> ready) {
  if (!assets->AssetExists(templateName)) return ready();
  assets->InstantiatePrefab(templateName, {this, [this, ready](Engine::Node* instance) {
                                             coins = instance;
                                             ready();
                                           }});
}

void LobbyTutorialTask::PlayCoins() {
  constexpr float kSeconds = 1.5f;
  if (!coins) return;
  // In viewport units, where 0 to 1 spans the screen, the coins start halfway across and fly to
  // 1.1 on both axes, which is past the edge, so they end out of sight.
  coins->Require<FX::IVFX>().Play(FX::ViewportToWorld(*screens, {0.5f, 0.1f}),
                                  FX::ViewportToWorld(*screens, {1.1f, 1.1f}), kSeconds);
}

void LobbyTutorialTask::RemoveCoins() {
  if (coins) coins->Destroy();
}

void ShowHostFirstDashboardFTUETask::Execute() {
  TimedAbstractTask::Execute();
  // The messages are chosen separately: the tokens key can still be open after the first visit,
  // while the account message needs both a first visit and a connected account.
  const bool isFirstVisit = !user->IsFTUEComplete("dashboardFirst");
  showTokensFTUE = !user->IsFTUEComplete("newUserTokensReward");
  showFBFTUE = isFirstVisit && user->HasFacebook() && !user->IsFTUEComplete("fbUpgrade");

  // The order of the keys decides which page numbers OnPageShown has to test. A new player with a
  // connected account gets all three, joined as
  // "dashboard_first,upgraded_to_facebook,dashboard_first_GORSE"; one who lacks just the tokens
  // key gets dashboard_first alone.
  std::vector<std::string> keys;
  if (showTokensFTUE) keys.emplace_back("dashboard_first");
  if (showFBFTUE) keys.emplace_back("upgraded_to_facebook");
  if (isFirstVisit) keys.emplace_back("dashboard_first_GORSE");
  if (keys.empty()) return Complete();

  // The message does not wait for the coins, because they are wanted on page 1 at the earliest. If
  // they are still loading by then, PlayCoins returns.
  PrepareCoins(coinsVFXName);
  notifications->ShowComposedNotification(
      keys, HostNotificationType::FTUE,
      {.FTUEId = Core::Join(keys, ","),
       .OnCloseCallback = {this, &ShowHostFirstDashboardFTUETask::OnClosed},
       .PageShownCallback = {this, &ShowHostFirstDashboardFTUETask::OnPageShown},
       .ShowDynamicOverlay = true});
}

// A gift's key is completed as its page appears, not on close, so quitting halfway does not make
// that gift due again. With both gifts in the message, the coins play on page 2 for the tokens and
// again on page 3 for the account.
void ShowHostFirstDashboardFTUETask::OnPageShown(std::int32_t page) {
  if (showFBFTUE && page == (showTokensFTUE ? 3 : 1)) {
    PlayCoins();
    user->CompleteFTUE("fbUpgrade");
  } else if (showTokensFTUE && page == 2) {
    PlayCoins();
    user->CompleteFTUE("newUserTokensReward");
  }
}

void ShowHostFirstDashboardFTUETask::OnClosed() {
  RemoveCoins();
  // Away from the dashboard the dashboardFirst key is left open, so the welcome is still due next
  // time.
  if (Orchestrator().State() != Brightwell::BrightwellState::DASHBOARD) return;
  user->CompleteFTUE("dashboardFirst");
  MoveLobbyCamera("GoToSlots");
  LeaveLobby(loadGameDelay, {this, [this] {
                               Complete();
                               games.LoadGame(gameToLoad, kTutorialLocation, -1);
                             }});
}

void ShowHostUpgradedToFBFTUETask::Execute() {
  TimedAbstractTask::Execute();
  if (user->IsFTUEComplete("fbUpgrade") || !user->HasFacebook()) return Complete();
  // The coins here play on page 0, the first to show, so unlike the first-dashboard task this one
  // asks for the message only when they are ready.
  PrepareCoins(coinsVFXName, {this, [this] {
                                ShowTutorial(
                                    "upgraded_to_facebook",
                                    {.FTUEId = "fbUpgrade",
                                     .OnCloseCallback = {this, &ShowHostUpgradedToFBFTUETask::OnClosed},
                                     .PageShownCallback = {this, &ShowHostUpgradedToFBFTUETask::OnPageShown},
                                     .ShowDynamicOverlay = true});
                              }});
}

void ShowHostUpgradedToFBFTUETask::OnPageShown(std::int32_t page) {
  if (page != 0) return;
  PlayCoins();
  user->CompleteFTUE("fbUpgrade");
}

void ShowHostUpgradedToFBFTUETask::OnClosed() {
  user->CompleteFTUE("dashboardFirst");
  // Repeats what OnPageShown does, which covers a message that closes before its page is reported.
  user->CompleteFTUE("fbUpgrade");
  RemoveCoins();
  Complete();
}

void FTUESublobbiesTutorialController::Describe(Core::TypeTable<FTUESublobbiesTutorialController>& type) {
  type.Base<Component>().Field("revealLobbiesDirector",
                               &FTUESublobbiesTutorialController::revealLobbiesDirector);
}

void FTUESublobbiesTutorialController::RevealLobbies() {
  // A repeated call drops the earlier subscription, so one end of the clip raises
  // OnRevealCompleted once. Subscribing before Play means that the end cannot be missed.
  playing.Cancel();
  playing = revealLobbiesDirector->Finished.Add(this, [this] {
    playing.Cancel();
    OnRevealCompleted.Raise();
  });
  revealLobbiesDirector->Play();
}

void ShowHostSecondDashboardFTUETask::Execute() {
  TimedAbstractTask::Execute();
  if (user->IsFTUEComplete("dashboardSecond")) return Complete();
  // OnRevealCompleted turns rotation back on, so a new way out after this line has to go through
  // it.
  EnableLobbyCameraRotation(false);
  assets->InstantiatePrefab(sublobbyTutorialPrefab, {this, &ShowHostSecondDashboardFTUETask::OnTutorialMade});
}

void ShowHostSecondDashboardFTUETask::OnTutorialMade(Engine::Node* instance) {
  // With no instance the tutorial ends as if it had been shown: rotation returns and both keys are
  // completed. ftueController is still empty then, which is why the cleanup tests it.
  if (instance == nullptr) return OnRevealCompleted();
  ftueController = instance->Require<FTUESublobbiesTutorialController>();
  ftueController->OnRevealCompleted.Add(this, &ShowHostSecondDashboardFTUETask::OnRevealCompleted);
  Core::After(kTutorialPauseSeconds,
              {this, [this] {
                 ShowTutorial("dashboard_second",
                              {.FTUEId = "dashboardSecond",
                               .OnCloseCallback = {this, &ShowHostSecondDashboardFTUETask::Reveal},
                               .AutoClose = true});
               }});
}

void ShowHostSecondDashboardFTUETask::Reveal() {
  if (ftueController) ftueController->RevealLobbies();
}

void ShowHostSecondDashboardFTUETask::OnRevealCompleted() {
  EnableLobbyCameraRotation(true);
  if (ftueController) ftueController->GetNode().Destroy();
  user->CompleteFTUE("dashboardSecond");
  user->CompleteFTUE("champagne");
  Complete();
}

ShowHostWatchAndEarnFTUETask::ShowHostWatchAndEarnFTUETask(
    Plinth::FeatureConfig::IFeatureConfigModel& featureConfig, Ads::IAdsService& ads)
    : featureConfig(featureConfig), ads(ads) {
  Name = "ShowHostWatchAndEarnFTUETask";
}

void ShowHostWatchAndEarnFTUETask::Execute() {
  TimedAbstractTask::Execute();
  // The lookup's own result is not looked at; false is set beforehand so that a setting it does
  // not write counts as off.
  bool isEnabled = false;
  featureConfig.TryGetConfigValueAsBool("watchAndEarn.isEnabled", isEnabled);
  const bool hasVideos = ads.AdsDataModel().AdsEnabled() && ads.AdsDataModel().RewardVideoEnabled();
  if (!isEnabled || !hasVideos || user->IsFTUEComplete("watchAndEarn")) return Complete();
  Core::StartRoutine(this, ShowTheater());
}

Core::Routine ShowHostWatchAndEarnFTUETask::ShowTheater() {
  // One pause comes before the camera move and one after it, so the message appears 0.5 + 0.5 = 1
  // second after the routine starts.
  co_await Core::Seconds(kTutorialPauseSeconds);
  MoveLobbyCamera("GoToBonusTheater");
  co_await Core::Seconds(kTutorialPauseSeconds);
  ShowTutorial("bonus_theater_available", {.FTUEId = "watchAndEarn",
                                           .OnCloseCallback = {this, &ShowHostWatchAndEarnFTUETask::OnClosed},
                                           .AutoClose = true});
}

void ShowHostWatchAndEarnFTUETask::OnClosed() {
  user->CompleteFTUE("watchAndEarn");
  MoveLobbyCamera("GoToPromos");
  Core::After(1, {this, &ShowHostWatchAndEarnFTUETask::Complete});
}

void ShowHostBonusHallFTUETask::Execute() {
  TimedAbstractTask::Execute();
  MoveLobbyCamera("GoToBonus");
  // Complete sits in this action, so the task ends when the hall is opened and not when the
  // message closes.
  const Core::Action<> arrive(this, [this] {
    OpenHall("bonus");
    Complete();
  });
  ShowTutorial("bonus_hall_lobby_ftue", {.OnCloseCallback = {this, [this, arrive] { LeaveLobby(1, arrive); }},
                                         .CloseOnAnyAction = true});
}

void ShowHostGldnFTUETask::Execute() {
  TimedAbstractTask::Execute();
  auto* station = Engine::Scene::Current().Find<GildedEngine::IWhirlboxLobbyController>();
  // In these cases the station is never handed the callback, so the task has to complete itself.
  if (Orchestrator().State() != Brightwell::BrightwellState::DASHBOARD || station == nullptr)
    return Complete();
  station->TryShowFTUE({this, &ShowHostGldnFTUETask::Complete});
}

void ShowHostAdsMedallionsFTUETask::Execute() {
  TimedAbstractTask::Execute();
  ShowAdsMedallions();
}

// ShowLobbyFeaturesFTUETask calls this as its last choice. It is separate from Execute so that the
// timed base task is not started a second time.
void ShowHostAdsMedallionsFTUETask::ShowAdsMedallions() {
  if (!adsMedallions.HasAvailableMedallion() || user->IsFTUEComplete("adsMedallions")) return Complete();
  const Core::Action<> openPanel(this, [this] {
    popups.ShowModalScreen("Panel_AdsMedallions", {.enqueue = false});
    user->CompleteFTUE("adsMedallions");
    Complete();
  });
  ShowTutorial("ads_medallions_lobby", {.OnCloseCallback = openPanel});
}

ShowLobbyFeaturesFTUETask::ShowLobbyFeaturesFTUETask(
    Events::IEventsService& events, AdsTempUnlockSlotMachine::IAdsTempUnlockSlotMachineService& tempUnlock,
    AdsMedallions::IAdsMedallionsService& adsMedallions, Plinth::ScreenManagement::IPopupService& popups)
    : ShowHostAdsMedallionsFTUETask(adsMedallions, popups), events(events), tempUnlock(tempUnlock) {
  Name = "ShowLobbyFeaturesFTUETask";
}

void ShowLobbyFeaturesFTUETask::Execute() {
  TimedAbstractTask::Execute();  // NOLINT(bugprone-parent-virtual-call): the medallions come last here
  ProcessFeatures();
}

// The host shows one message at a time and answers a refused one as closed, so a second tip asked for beside
// the events' would take the player to its hall while the events' tip is still being read. The other features
// wait for a later visit to the lobby.
void ShowLobbyFeaturesFTUETask::ProcessFeatures() {
  // Complete follows directly on GoToHall, so the task is already over when the hall opens 1.5
  // seconds later.
  if (events.CanFTUEShow()) {
    return events.ShowLobbyFTUE({this, [this] {
                                   GoToHall("GoToEvents", "events");
                                   Complete();
                                 }});
  }
  if (!tempUnlock.CanFTUEShow()) return ShowAdsMedallions();
  // Skipping makes the choice again instead of going to the hall. CompleteFTUE has to come first,
  // because the new pass asks CanFTUEShow again, and the medallions get their turn only when it
  // answers no.
  const Core::Action<> skip(this, [this] {
    tempUnlock.CompleteFTUE();
    ProcessFeatures();
  });
  ShowTutorial(
      "ads_temp_unlock_slot_machine_lobby",
      {.OnCloseCallback = {this, [this] { GoToHall("GoToSlots", "slots"); }}, .OnSkipCallback = skip});
}

void ShowLobbyFeaturesFTUETask::GoToHall(const std::string& cameraTrigger, const std::string& sublobbyId) {
  MoveLobbyCamera(cameraTrigger);
  // The id is captured by value, because the caller's string may be gone when the delay ends.
  LeaveLobby(kFeatureHallDelaySeconds, {this, [this, sublobbyId] { OpenHall(sublobbyId); }});
}

}  // namespace Qor::Modules::HostNotifications
