// The events feature: whether it is open to the player, whether an event runs, and its first-time tips,
// which lead the player into the events hall.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/callback.h"
#include "core/object.h"
#include "core/type_table.h"
#include "engine/scene/context.h"
#include "plinth/orchestration/task.h"

namespace Core {
class SignalBus;
}

namespace Plinth::FeatureConfig {
class IFeatureConfigModel;
}

namespace Plinth::Progressions {
class IProgressionsModel;
}

namespace Plinth::ScreenManagement {
class IPopupService;
}

namespace Qor::Modules::UI::Iris {
class IUIIrisService;
}

namespace Qor::Modules::Hud {
class IHudController;
}

namespace Qor::Modules::HostNotifications {
class IHostNotificationsService;
}

namespace Qor::Modules::BrightwellUsers {
class IBrightwellUser;
}

namespace Qor::Modules::Sublobby {
class ISublobbyActivationService;
}

namespace Qor::Brightwell::Achievements {
class CollectableEventModel;
}

namespace Qor::Modules::Events {

struct EventsConfig {
  static void Describe(Core::TypeTable<EventsConfig>& type);

  bool Enabled = false;
  std::int32_t AvailableFromLevel = 0;
};

class IEventsService {
 public:
  virtual ~IEventsService() = default;

  // The configuration is loaded and the player's level reaches it; whether it is enabled does not matter.
  virtual bool IsFeatureAvailable() const = 0;
  virtual bool CanFTUEShow() const = 0;
  virtual const std::optional<Events::EventsConfig>& EventsConfig() const = 0;
  virtual void FetchConfig() = 0;
  // `close` runs when the tip closes.
  virtual void ShowLobbyFTUE(Core::Action<> close) = 0;
  // The tip's closing takes the player to the events hall.
  virtual void ShowGameFTUE() = 0;
};

class EventsAnalyticsService final : public Core::Object {
 public:
  explicit EventsAnalyticsService(Core::SignalBus& bus) : bus(bus) {}

  void TriggerEventsEnabledSignal();

 private:
  Core::SignalBus& bus;
};

class EventsService final : public Core::Object, public IEventsService {
 public:
  static constexpr char ConfigDataModelFeatureKey[] = "events.config";
  static constexpr char HostNotificationLobbyKey[] = "events_lobby";
  static constexpr char HostNotificationGameKey[] = "events_game";
  static constexpr char GoToEvents[] = "GoToEvents";
  static constexpr float LoadDelay = 1.5f;
  static constexpr char SublobbyId[] = "events";
  static constexpr char TutorialId[] = "events";

  EventsService(HostNotifications::IHostNotificationsService& notifications,
                BrightwellUsers::IBrightwellUser& user,
                Plinth::FeatureConfig::IFeatureConfigModel& featureConfig,
                Plinth::Progressions::IProgressionsModel& progressions, UI::Iris::IUIIrisService& iris,
                Hud::IHudController& hud, Plinth::ScreenManagement::IPopupService& popups,
                Sublobby::ISublobbyActivationService& sublobbies, EventsAnalyticsService& analytics,
                Brightwell::Achievements::CollectableEventModel& eventModel);

  bool IsFeatureAvailable() const override;
  bool CanFTUEShow() const override;
  const std::optional<Events::EventsConfig>& EventsConfig() const override { return config; }
  void SetEventsConfig(std::optional<Events::EventsConfig> value) { config = value; }
  void FetchConfig() override;
  void ShowLobbyFTUE(Core::Action<> close) override;
  void ShowGameFTUE() override;

  // The configuration is enabled and an event is present.
  bool HasActiveEvent() const;
  bool IsFTUEComplete() const;
  void CompleteEventsFTUE();
  void GoToLobbyHall();

 private:
  HostNotifications::IHostNotificationsService& notifications;
  BrightwellUsers::IBrightwellUser& user;
  Plinth::FeatureConfig::IFeatureConfigModel& featureConfig;
  Plinth::Progressions::IProgressionsModel& progressions;
  UI::Iris::IUIIrisService& iris;
  Hud::IHudController& hud;
  Plinth::ScreenManagement::IPopupService& popups;
  Sublobby::ISublobbyActivationService& sublobbies;
  EventsAnalyticsService& analytics;
  Brightwell::Achievements::CollectableEventModel& eventModel;
  std::optional<Events::EventsConfig> config;
};

// The lobby's events tip as a task of its own, which completes at once; the tip's closing leads to the hall.
class ShowLobbyEventsFTUETask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  static constexpr char LobbyFTUEConditionId[] = "events_lobby";

  ShowLobbyEventsFTUETask(HostNotifications::IHostNotificationsService& notifications, IEventsService& events,
                          EventsAnalyticsService& analytics, BrightwellUsers::IBrightwellUser& user,
                          EventsService& service);

  void Execute() override;

 private:
  void OnLobbyFtueClose();

  HostNotifications::IHostNotificationsService& notifications;
  IEventsService& events;
  EventsAnalyticsService& analytics;
  BrightwellUsers::IBrightwellUser& user;
  EventsService& service;
};

class EventsInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Modules::Events
