// What the host says outside the lobby's tutorials.
#pragma once

#include <string>
#include <vector>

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

// Whether the host may speak without getting in the way of play: no spin of a machine under way, no run of
// automatic spins, and no popup on show, hers included. With `busyUntilFirstIdle`, a game that has just
// opened counts as busy until a machine first comes to rest, which only machines report.
class PlayAtRest final : public Core::Object {
 public:
  PlayAtRest(Core::SignalBus& bus, Plinth::ScreenManagement::IScreenModel& screens,
             const IHostNotificationsService& notifications, bool busyUntilFirstIdle);

  bool Now() const;
  // Raised whenever play may have come to rest; Now() says whether it has.
  Core::Event<> MayHaveRested;

 private:
  void Update(bool& flag, bool value);

  Plinth::ScreenManagement::IScreenModel& screens;
  const IHostNotificationsService& notifications;
  bool machineBusy;
  bool autoSpinning = false;
};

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
  Core::Own<PlayAtRest> atRest;
  Core::Handle hidingBackButton;
  bool backToLobbyRequested = false;
  bool isExplaining = false;
  bool eventsTipPending = false;
};

// Greets the first level-up of a run, and the highest level. Bind it eagerly, with its two keys. A greeting
// blocks touches, so it waits until play is at rest.
class HostNotificationLevelUp final : public Core::Object {
 public:
  HostNotificationLevelUp(Plinth::Progressions::IProgressionsModel& progressionsModel,
                          BrightwellUsers::IBrightwellUser& user, IHostNotificationsService& notifications,
                          const Plinth::Progressions::ProgressionsConfig& progressionsConfig,
                          Core::SignalBus& bus, Plinth::ScreenManagement::IScreenModel& screens,
                          std::string levelUpKey, std::string maxLevelKey);

 private:
  struct Greeting {
    std::string key;
    std::string ftueId;
    bool dimsScreen = false;
  };

  void OnProgressionLevelUp(const std::string& progressionID);
  void OnMaxLevelReached(const std::string& progressionID);
  void GreetAtRest();

  BrightwellUsers::IBrightwellUser& user;
  IHostNotificationsService& notifications;
  std::string defaultProgressionId;
  std::string levelUpKey;
  std::string maxLevelKey;
  PlayAtRest atRest;
  std::vector<Greeting> pending;
  Core::Handle levelUps;
  Core::Handle maxLevels;
};

}  // namespace Qor::Modules::HostNotifications
