/*
 * Decides whether the events feature is open to the player, shows its first-time tips and moves
 * the player into the events hall. FetchConfig has to succeed first: until it has stored a
 * configuration, the feature is closed, no event counts as active and no tip may show. After that
 * the answers combine the configuration with the player's level, the event model and the tutorial
 * record. Closing a tip completes the tutorial and fires the enabled signal. The game tip and the
 * lobby task then go on to GoToLobbyHall, while ShowLobbyFTUE runs its caller's callback instead.
 */
#include "app/events/events_service.h"

#include "app/dashboard/dashboard_state_control.h"
#include "app/events/event_data.h"
#include "app/events/event_signals.h"
#include "app/host_notifications/notifications.h"
#include "app/hud/hud_controller.h"
#include "app/sublobby/sublobby_activation.h"
#include "app/users/brightwell_user.h"
#include "core/json_mapping.h"
#include "core/signal_bus.h"
#include "core/timer.h"
#include "engine/scene/scene.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/logger/qor_log.h"
#include "plinth/progressions/progressions_model.h"
#include "plinth/screens/popup_service.h"
#include "plinth/ui/iris_service.h"

namespace Qor::Modules::Events {
namespace {

using HostNotifications::HostNotificationType;
using Plinth::QorLog;
using Plinth::Logger::QorLogChannel;

constexpr float kIrisSpeed = 0.7f;
constexpr char kHallLocation[] = "ftue";

// Built only to be logged. FetchConfig hands it to the log without throwing it, so a caller sees
// no exception when the key is missing.
struct EventsConfigMissing : std::runtime_error {
  EventsConfigMissing()
      : runtime_error(
            "EventsService::FetchConfig Could not marshal ConfigDataModelFeatureKey==events.config data as "
            "string") {}
};

}  // namespace

// The strings are the keys of the JSON text, as in {"enabled": true, "availableFromLevel": 10}.
// They follow the configuration's spelling, so a member can be renamed without touching them.
void EventsConfig::Describe(Core::TypeTable<EventsConfig>& type) {
  type.Field("enabled", &EventsConfig::Enabled)
      .Field("availableFromLevel", &EventsConfig::AvailableFromLevel);
}

void EventsAnalyticsService::TriggerEventsEnabledSignal() {
  bus.Fire(EventsEnabledAnalyticSignal{});
}

EventsService::EventsService(HostNotifications::IHostNotificationsService& notifications,
                             BrightwellUsers::IBrightwellUser& user,
                             Plinth::FeatureConfig::IFeatureConfigModel& featureConfig,
                             Plinth::Progressions::IProgressionsModel& progressions,
                             UI::Iris::IUIIrisService& iris, Hud::IHudController& hud,
                             Plinth::ScreenManagement::IPopupService& popups,
                             Sublobby::ISublobbyActivationService& sublobbies,
                             EventsAnalyticsService& analytics,
                             Brightwell::Achievements::CollectableEventModel& eventModel)
    : notifications(notifications),
      user(user),
      featureConfig(featureConfig),
      progressions(progressions),
      iris(iris),
      hud(hud),
      popups(popups),
      sublobbies(sublobbies),
      analytics(analytics),
      eventModel(eventModel) {}

bool EventsService::IsFeatureAvailable() const {
  // Also guards the dereference of `config` in the level test below.
  if (!config) return false;
  const std::optional<Plinth::Progressions::Progression> progression = progressions.GetDefaultProgression();
  // A player without a default progression counts as below the level. The bound is inclusive: with
  // AvailableFromLevel at 10, level 9 is closed and level 10 is open.
  return progression && progression->Level >= config->AvailableFromLevel;
}

bool EventsService::HasActiveEvent() const {
  // The reverse of IsFeatureAvailable: Enabled counts here and the level does not, so an event can
  // be active while the feature is still closed to this player.
  return config && config->Enabled && eventModel.Exists();
}

bool EventsService::IsFTUEComplete() const {
  return user.IsFTUEComplete(TutorialId);
}

bool EventsService::CanFTUEShow() const {
  // With a bound of 10, a player at level 12 has the feature open, yet gets no tip while Enabled
  // is false or no event exists.
  return IsFeatureAvailable() && !IsFTUEComplete() && HasActiveEvent();
}

// A text that is not an events configuration leaves the one before.
void EventsService::FetchConfig() {
  QorLog::LeaveBreadcrumbTrail();
  std::string json;
  // A missing key leaves `config` untouched, so a configuration from an earlier fetch stays in
  // force.
  if (!featureConfig.TryGetConfigValueAsString(ConfigDataModelFeatureKey, json)) {
    return QorLog::LogHandledException(EventsConfigMissing());
  }
  const QorLogChannel channel("Events");
  // Logged before parsing, so that a text which fails to parse stands in the log ahead of its
  // error.
  QorLog::LogDebug(channel, {"EventsService", "FetchConfig", "Config json is: {0}"}, json);
  try {
    // The assignment happens only once parsing has returned. An exception skips it, which is what
    // keeps the earlier configuration.
    config = Core::FromJson<Events::EventsConfig>(json);
  } catch (const std::exception& error) {
    return QorLog::LogHandledException(error);
  }
  QorLog::LogDebug(channel, {"EventsService", "FetchConfig", "Enabled is {0}"},
                   config->Enabled ? "True" : "False");
}

void EventsService::ShowLobbyFTUE(Core::Action<> close) {
  notifications.ShowNotification(HostNotificationLobbyKey, HostNotificationType::FTUE,
                                 {.FTUEId = TutorialId,
                                  .OnCloseCallback = {this,
                                                      [this, close] {
                                                        // The tutorial is completed before the caller's
                                                        // callback runs. That callback may be empty and is
                                                        // then skipped.
                                                        CompleteEventsFTUE();
                                                        if (close) close();
                                                      }},
                                  .BlockTouches = true,
                                  .AutoClose = false});
}

void EventsService::ShowGameFTUE() {
  // Closing and skipping have separate callbacks. The skip callback only completes the tutorial:
  // it fires no enabled signal and starts no trip to the hall.
  notifications.ShowComposedNotification({HostNotificationGameKey}, HostNotificationType::FTUE,
                                         {.FTUEId = TutorialId,
                                          .OnCloseCallback = {this,
                                                              [this] {
                                                                CompleteEventsFTUE();
                                                                // This only starts the trip. The modal screens close
                                                                // right after it, while the hall's load is still
                                                                // waiting for LoadDelay.
                                                                GoToLobbyHall();
                                                                popups.CloseAllModalScreens();
                                                              }},
                                          .PageShownCallback = {this, [](std::int32_t) {}},
                                          .OnSkipCallback = {this, [this] { user.CompleteFTUE(TutorialId); }},
                                          .BlockTouches = true,
                                          .ShowDynamicOverlay = true,
                                          .AutoClose = false});
}

// ShowLobbyEventsFTUETask::OnLobbyFtueClose carries out the same two steps itself, so a change
// here has to be repeated there.
void EventsService::CompleteEventsFTUE() {
  user.CompleteFTUE(TutorialId);
  analytics.TriggerEventsEnabledSignal();
}

// The hall loads only while the app may still go there when the wait is over.
void EventsService::GoToLobbyHall() {
  // The iris and the HUD change at once and only the load waits. A different iris speed does not
  // move the load; LoadDelay does.
  iris.Close(kIrisSpeed);
  hud.Hide();
  Core::After(LoadDelay, {this, [this] {
                            if (sublobbies.CanLoadSublobby())
                              sublobbies.LoadSublobby(SublobbyId, kHallLocation);
                          }});
}

ShowLobbyEventsFTUETask::ShowLobbyEventsFTUETask(HostNotifications::IHostNotificationsService& notifications,
                                                 IEventsService& events, EventsAnalyticsService& analytics,
                                                 BrightwellUsers::IBrightwellUser& user,
                                                 EventsService& service)
    : notifications(notifications), events(events), analytics(analytics), user(user), service(service) {}

void ShowLobbyEventsFTUETask::Execute() {
  TimedAbstractTask::Execute();
  Name = "ShowLobbyEventsFTUETask";
  if (events.IsFeatureAvailable() && events.CanFTUEShow()) {
    // The tip is only queued, and its closing can come well after Complete below has run. The
    // callback is therefore registered with Core::Own(this) instead of the bare `this` the service
    // uses.
    notifications.AddPendingNotification({.Condition = LobbyFTUEConditionId,
                                          .NotificationType = HostNotificationType::FTUE,
                                          .FTUEId = EventsService::TutorialId,
                                          .OnClose = {Core::Own(this), [this] { OnLobbyFtueClose(); }}});
  }
  // Reached with or without a tip, so a player who gets none does not hold up the tasks that
  // follow.
  Complete();
}

void ShowLobbyEventsFTUETask::OnLobbyFtueClose() {
  analytics.TriggerEventsEnabledSignal();
  user.CompleteFTUE(EventsService::TutorialId);
  // A scene without this control loses only the camera movement; the trip to the hall goes on.
  if (auto* control = Engine::Scene::Current().Find<UI::Dashboard::DashboardStateControl>())
    control->AnimateCamera(EventsService::GoToEvents);
  service.GoToLobbyHall();
}

}  // namespace Qor::Modules::Events
