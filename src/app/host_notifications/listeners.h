// What the host says outside the lobby's tutorials.
#pragma once

#include <string>

#include "app/events/events_service.h"
#include "app/host_notifications/notifications.h"
#include "app/host_notifications/tutorial_arrow.h"
#include "app/hud/hud_controller.h"
#include "app/users/brightwell_user.h"
#include "core/signal_bus.h"
#include "host/game_activation.h"
#include "plinth/progressions/progressions_model.h"
#include "plinth/screens/screen_model.h"

namespace Qor::Modules::HostNotifications {

// Guides a new player to the first spin of the first machine.
class HostNotificationInGame final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<HostNotificationInGame>& type);

 private:
  void Init(Games::IGameActivationModel& gameModel, BrightwellUsers::IBrightwellUser& player,
            IHostNotificationsService& notificationsService, Core::SignalBus& bus,
            Plinth::AssetLoading::IAssetLoadingService& assetLoadingService,
            Plinth::ScreenManagement::IScreenModel& screenModel, Hud::IHudController& hudController,
            Events::IEventsService& eventsService);
  void OnDestroy() override;

  bool NeedsExplanation() const;
  void OnGameStarted();
  void OnGameIdle();
  void OnLevelUp();
  // The events tip takes the player to the events hall, so it waits for a machine at rest: no spin under way,
  // no run of automatic spins, and no other popup on show.
  void ShowEventsTipAtRest();
  void BackToLobbyRequested() { backToLobbyRequested = true; }
  void PointAtSpinButton();
  void OnExplained();

  std::string gameIdToShow = "gorse_slots";
  std::string arrowId = TutorialArrow::kDefaultAssetId;
  float timeToHiddeBackButton = 0.1f;

  Core::Ref<Games::IGameActivationModel> game;
  Core::Ref<BrightwellUsers::IBrightwellUser> user;
  Core::Ref<IHostNotificationsService> notifications;
  Core::Ref<Plinth::ScreenManagement::IScreenModel> screens;
  Core::Ref<Hud::IHudController> hud;
  Core::Ref<Events::IEventsService> events;
  Core::Own<TutorialArrow> arrow;
  Core::Handle hidingBackButton;
  bool backToLobbyRequested = false;
  bool isExplaining = false;
  bool eventsTipPending = false;
  bool gameAtRest = false;
  bool autoSpinning = false;
};

// Greets the first level-up of a run, and the highest level. Bind it eagerly, with its two keys.
class HostNotificationLevelUp final : public Core::Object {
 public:
  HostNotificationLevelUp(Plinth::Progressions::IProgressionsModel& progressionsModel,
                          BrightwellUsers::IBrightwellUser& user, IHostNotificationsService& notifications,
                          const Plinth::Progressions::ProgressionsConfig& progressionsConfig,
                          std::string levelUpKey, std::string maxLevelKey);

 private:
  void OnProgressionLevelUp(const std::string& progressionID);
  void OnMaxLevelReached(const std::string& progressionID);
  void Greet(const std::string& key, const std::string& ftueId, bool dimsScreen);

  BrightwellUsers::IBrightwellUser& user;
  IHostNotificationsService& notifications;
  std::string defaultProgressionId;
  std::string levelUpKey;
  std::string maxLevelKey;
  Core::Handle levelUps;
  Core::Handle maxLevels;
};

}  // namespace Qor::Modules::HostNotifications
