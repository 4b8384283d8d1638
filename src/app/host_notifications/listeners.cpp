#include "app/host_notifications/listeners.h"

#include "app/fx/game_anchors.h"
#include "app/levels/level_signals.h"
#include "core/timer.h"
#include "host/game_signals.h"
#include "host/play_signals.h"

namespace Qor::Modules::HostNotifications {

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
  bus.Subscribe<Games::SpinSuccessSignal>(this, [this] { gameAtRest = false; });
  bus.Subscribe<Games::AutoSpinsBeginSignal>(this, [this] { autoSpinning = true; });
  bus.Subscribe<Games::AutoSpinsEndSignal>(this, [this] { autoSpinning = false; });
  bus.Subscribe<Games::AutoSpinsCancelledSignal>(this, [this] {
    autoSpinning = false;
    ShowEventsTipAtRest();
  });
  screens->ModalStateChanged.Add(this, [this](bool isModal) {
    if (!isModal) ShowEventsTipAtRest();
  });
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
  hidingBackButton = Core::After(timeToHiddeBackButton, {this, [this] { hud->SetScreen("GAME_FTUE"); }});
}

void HostNotificationInGame::OnGameIdle() {
  gameAtRest = true;
  ShowEventsTipAtRest();
  if (backToLobbyRequested || isExplaining || !NeedsExplanation()) return;
  isExplaining = true;
  PointAtSpinButton();
  notifications->ShowNotification("gorse_enter", HostNotificationType::FTUE,
                                  {.OnCloseCallback = {this, &HostNotificationInGame::OnExplained},
                                   .BlockTouches = false,
                                   .AutoClose = true});
}

void HostNotificationInGame::PointAtSpinButton() {
  const std::optional<Engine::Vec2> button = FX::BetButtonInViewport(*game);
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
  eventsTipPending = true;
  ShowEventsTipAtRest();
}

void HostNotificationInGame::ShowEventsTipAtRest() {
  if (!eventsTipPending || !gameAtRest || autoSpinning || backToLobbyRequested || screens->ModalState())
    return;
  eventsTipPending = false;
  if (events->CanFTUEShow()) events->ShowGameFTUE();
}

HostNotificationLevelUp::HostNotificationLevelUp(
    Plinth::Progressions::IProgressionsModel& progressionsModel, BrightwellUsers::IBrightwellUser& user,
    IHostNotificationsService& notifications,
    const Plinth::Progressions::ProgressionsConfig& progressionsConfig, std::string levelUpKey,
    std::string maxLevelKey)
    : user(user),
      notifications(notifications),
      defaultProgressionId(progressionsConfig.DefaultId),
      levelUpKey(std::move(levelUpKey)),
      maxLevelKey(std::move(maxLevelKey)) {
  levelUps = progressionsModel.ProgressionLevelUp.Add(
      this, [this](const std::string& id, const Plinth::Rewards::RewardList&) { OnProgressionLevelUp(id); });
  maxLevels = progressionsModel.MaxLevelReached.Add(this, &HostNotificationLevelUp::OnMaxLevelReached);
}

void HostNotificationLevelUp::OnProgressionLevelUp(const std::string& progressionID) {
  if (progressionID != defaultProgressionId) return;
  levelUps.Cancel();
  if (!user.IsFTUEComplete("leveledUp")) Greet(levelUpKey, "leveledUp", false);
}

void HostNotificationLevelUp::OnMaxLevelReached(const std::string& progressionID) {
  if (progressionID != defaultProgressionId) return;
  maxLevels.Cancel();
  Greet(maxLevelKey, "maxLevel", true);
}

void HostNotificationLevelUp::Greet(const std::string& key, const std::string& ftueId, bool dimsScreen) {
  notifications.ShowNotification(key, HostNotificationType::FTUE,
                                 {.FTUEId = ftueId,
                                  .OnCloseCallback = {this, [this, ftueId] { user.CompleteFTUE(ftueId); }},
                                  .ShowDynamicOverlay = dimsScreen});
}

}  // namespace Qor::Modules::HostNotifications
