/*
 * Times the host's messages so that they fall between spins. PlayAtRest folds bus signals into two
 * flags and raises MayHaveRested when something that blocked play may have ended; its listeners
 * then ask Now() and act if it agrees. The in-game guide and the level-up greeter both keep what
 * they want to say as pending state and retry it on that event. The first-spin tutorial is the
 * exception: it starts straight from the idle signal.
 */
#include "app/host_notifications/listeners.h"

#include "app/analytics/lobby_signals.h"
#include "app/fx/game_anchors.h"
#include "app/levels/level_signals.h"
#include "core/timer.h"
#include "host/game_signals.h"
#include "host/play_signals.h"

namespace Qor::Modules::HostNotifications {

PlayAtRest::PlayAtRest(Core::SignalBus& bus, Plinth::ScreenManagement::IScreenModel& screens,
                       const IHostNotificationsService& notifications, bool busyUntilFirstIdle)
    : screens(screens), notifications(notifications), machineBusy(busyUntilFirstIdle) {
  // No flag changes here, because Now() asks the notifications service itself; the event just
  // prompts listeners to look again.
  bus.Subscribe<Analytics::HostClosedSignal>(this, [this] { MayHaveRested.RaiseGuarded(); });
  if (busyUntilFirstIdle)
    bus.Subscribe<Games::GameEnteredSignal>(this, [this] { Update(machineBusy, true); });
  bus.Subscribe<Games::SpinSuccessSignal>(this, [this] { Update(machineBusy, true); });
  bus.Subscribe<Games::GameIdleSignal>(this, [this] { Update(machineBusy, false); });
  // Closing clears both flags, so the event is raised twice, the first time perhaps with the
  // machine still marked busy. Listeners must therefore bear repeated calls.
  bus.Subscribe<Games::GameClosedSignal>(this, [this] {
    Update(autoSpinning, false);
    Update(machineBusy, false);
  });
  // Kept apart from machineBusy, so an idle signal in the middle of an automatic run does not
  // count as rest.
  bus.Subscribe<Games::AutoSpinsBeginSignal>(this, [this] { Update(autoSpinning, true); });
  bus.Subscribe<Games::AutoSpinsEndSignal>(this, [this] { Update(autoSpinning, false); });
  bus.Subscribe<Games::AutoSpinsCancelledSignal>(this, [this] { Update(autoSpinning, false); });
  screens.ModalStateChanged.Add(this, [this](bool isModal) {
    if (!isModal) MayHaveRested.RaiseGuarded();
  });
}

bool PlayAtRest::Now() const {
  return !machineBusy && !autoSpinning && !screens.ModalState() && !notifications.IsShowing();
}

void PlayAtRest::Update(bool& flag, bool value) {
  // The flag is set before the event, so that listeners calling Now() see the new value.
  flag = value;
  if (!value) MayHaveRested.RaiseGuarded();
}

void HostNotificationInGame::Describe(Core::TypeTable<HostNotificationInGame>& type) {
  type.Base<Component>()
      .Inject(&HostNotificationInGame::Init)
      .Field("gameIdToShow", &HostNotificationInGame::gameIdToShow)
      .Field("arrowId", &HostNotificationInGame::arrowId)
      .Field("timeToHiddeBackButton", &HostNotificationInGame::timeToHiddeBackButton);
}

void HostNotificationInGame::Init(Games::IGameActivationModel& gameModel,
                                  BrightwellUsers::IBrightwellUser& player,
                                  IHostNotificationsService& notificationsService, Core::SignalBus& bus,
                                  Plinth::AssetLoading::IAssetLoadingService& assetLoadingService,
                                  Plinth::ScreenManagement::IScreenModel& screenModel,
                                  Hud::IHudController& hudController, Events::IEventsService& eventsService) {
  game = gameModel;
  user = player;
  notifications = notificationsService;
  screens = screenModel;
  hud = hudController;
  events = eventsService;
  arrow = Core::Make<TutorialArrow>(assetLoadingService, arrowId);
  bus.Subscribe<Games::GameIdleSignal>(this, &HostNotificationInGame::OnGameIdle);
  bus.Subscribe<Games::GameEnteredSignal>(this, &HostNotificationInGame::OnGameStarted);
  bus.Subscribe<Level::LevelUpRewardedSignal>(this, &HostNotificationInGame::OnLevelUp);
  atRest = Core::Make<PlayAtRest>(bus, screenModel, notificationsService, true);
  atRest->MayHaveRested.Add(this, &HostNotificationInGame::ShowEventsTipAtRest);
  hud->BackToLobbyRequested.Add(this, &HostNotificationInGame::BackToLobbyRequested);
}

void HostNotificationInGame::OnDestroy() {
  if (arrow) arrow->Remove();
}

bool HostNotificationInGame::NeedsExplanation() const {
  return game->GameId() == gameIdToShow && !user->IsFTUEComplete("gorseEnter");
}

void HostNotificationInGame::OnGameStarted() {
  if (!NeedsExplanation()) return;
  // The handle is kept so that OnExplained can cancel a timer still running, which would otherwise
  // put the tutorial screen back after "GAME".
  hidingBackButton = Core::After(timeToHiddeBackButton, {this, [this] { hud->SetScreen("GAME_FTUE"); }});
}

void HostNotificationInGame::OnGameIdle() {
  if (backToLobbyRequested || isExplaining || !NeedsExplanation()) return;
  // The flag and the arrow come before the request, because the service may run the close callback
  // at once, for instance when it is inactive. OnExplained then clears the flag and removes the
  // arrow; in the other order both would be left behind.
  isExplaining = true;
  PointAtSpinButton();
  notifications->ShowNotification("gorse_enter", HostNotificationType::FTUE,
                                  {.OnCloseCallback = {this, &HostNotificationInGame::OnExplained},
                                   .BlockTouches = false,
                                   .AutoClose = true});
}

void HostNotificationInGame::PointAtSpinButton() {
  const std::optional<Engine::Vec2> button = FX::BetButtonInViewport(*game);
  // Without a button position there is no arrow, but the message still shows.
  if (button) arrow->PointAt(FX::ViewportToWorld(*screens, *button), nullptr);
}

void HostNotificationInGame::OnExplained() {
  isExplaining = false;
  hidingBackButton.Cancel();
  hud->SetScreen("GAME");
  user->CompleteFTUE("gorseEnter");
  user->CompleteFTUE("dashboardFirst");
  arrow->Remove();
}

void HostNotificationInGame::OnLevelUp() {
  // A flag and not a count: several level-ups before the next rest give one tip.
  eventsTipPending = true;
  ShowEventsTipAtRest();
}

void HostNotificationInGame::ShowEventsTipAtRest() {
  if (!eventsTipPending || backToLobbyRequested || !atRest->Now()) return;
  // Cleared before the check, so a tip that the events service declines is dropped until the next
  // level-up.
  eventsTipPending = false;
  if (events->CanFTUEShow()) events->ShowGameFTUE();
}

HostNotificationLevelUp::HostNotificationLevelUp(
    Plinth::Progressions::IProgressionsModel& progressionsModel, BrightwellUsers::IBrightwellUser& user,
    IHostNotificationsService& notifications,
    const Plinth::Progressions::ProgressionsConfig& progressionsConfig, Core::SignalBus& bus,
    Plinth::ScreenManagement::IScreenModel& screens, std::string levelUpKey, std::string maxLevelKey)
    : user(user),
      notifications(notifications),
      defaultProgressionId(progressionsConfig.DefaultId),
      levelUpKey(std::move(levelUpKey)),
      maxLevelKey(std::move(maxLevelKey)),
      atRest(bus, screens, notifications, false) {
  // PlayAtRest was built with false, so greetings do not wait for a first idle signal in games
  // that send none.
  levelUps = progressionsModel.ProgressionLevelUp.Add(
      this, [this](const std::string& id, const Plinth::Rewards::RewardList&) { OnProgressionLevelUp(id); });
  maxLevels = progressionsModel.MaxLevelReached.Add(this, &HostNotificationLevelUp::OnMaxLevelReached);
  atRest.MayHaveRested.Add(this, &HostNotificationLevelUp::GreetAtRest);
}

void HostNotificationLevelUp::OnProgressionLevelUp(const std::string& progressionID) {
  if (progressionID != defaultProgressionId) return;
  // One level-up of the default progression ends the subscription, even if the user was greeted in
  // the past; other progressions leave it in place.
  levelUps.Cancel();
  if (user.IsFTUEComplete("leveledUp")) return;
  pending.push_back({levelUpKey, "leveledUp", false});
  GreetAtRest();
}

void HostNotificationLevelUp::OnMaxLevelReached(const std::string& progressionID) {
  if (progressionID != defaultProgressionId) return;
  maxLevels.Cancel();
  pending.push_back({maxLevelKey, "maxLevel", true});
  GreetAtRest();
}

void HostNotificationLevelUp::GreetAtRest() {
  if (pending.empty() || !atRest.Now()) return;
  const Greeting greeting = pending.front();
  // Taken off the queue before it is shown, since closing can lead back here and would find the
  // same greeting again. With "leveledUp" and "maxLevel" both waiting, the first is shown and the
  // second goes out on a later call, once play is at rest again.
  pending.erase(pending.begin());
  notifications.ShowNotification(
      greeting.key, HostNotificationType::FTUE,
      {.FTUEId = greeting.ftueId,
       .OnCloseCallback = {this, [this, ftueId = greeting.ftueId] { user.CompleteFTUE(ftueId); }},
       .ShowDynamicOverlay = greeting.dimsScreen});
}

}  // namespace Qor::Modules::HostNotifications
