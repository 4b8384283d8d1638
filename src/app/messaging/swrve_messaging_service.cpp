/*
 * Runs the marketing SDK for the app, from set-up through in-app events to the end of the session.
 * Setup reads the configuration, starts the SDK and arms a timer; CampaignReadiness then polls
 * until the campaigns are loaded and reports them as on time or late. Raised events wait in a
 * queue, from which Dispatch takes one whenever the screen is free and holds it in activeEvent
 * while its message is up. InAppClosed or the show timer ends that event through CompleteActive.
 * InvalidateSession destroys the SDK and resets this state, after which Setup can run again.
 */
#include "app/messaging/swrve_messaging_service.h"

#include <algorithm>

#include "app/analytics/marketing_signals.h"
#include "app/messaging/sdk_listeners.h"
#include "core/conversion_error.h"
#include "core/json_mapping.h"
#include "core/runtime.h"
#include "core/timer.h"

namespace Qor::Services::Messaging::Swrve {

// The field names are the keys that Setup expects in the JSON text of the configuration.
void SwrveConfigSettings::Describe(Core::TypeTable<SwrveConfigSettings>& type) {
  type.Field("swrveAppID", &SwrveConfigSettings::swrveAppID)
      .Field("swrveAppKey", &SwrveConfigSettings::swrveAppKey);
}

}  // namespace Qor::Services::Messaging::Swrve

namespace Qor::Modules::Messaging::Swrve {
namespace {

using Plinth::Logger::QorLog;
using Services::Messaging::Swrve::SwrveConfigSettings;
namespace Signals = Analytics;

// The count already includes the current raise. With a value of 2, TriggerXTimes lets raises 1 and
// 2 through and stops the third, while SkipXTimes stops 1 and 2 and lets the third through.
bool Acts(TriggerEventExecution execution, std::int32_t count, std::int32_t value) {
  switch (execution) {
    case TriggerEventExecution::TriggerXTimes:
      return count <= value;
    case TriggerEventExecution::SkipXTimes:
      return count > value;
    default:
      return true;
  }
}

Engine::MarketingPayload ToSdk(const std::optional<InAppPayload>& payload) {
  Engine::MarketingPayload result;
  if (payload) {
    for (const auto& [key, value] : *payload) result[key] = value;
  }
  return result;
}

}  // namespace

// The base class is initialised before the members, so featureEnabledKey is read before keys is
// moved from.
SwrveMessagingService::SwrveMessagingService(MessagingServiceKeys keys, Core::SignalBus& bus,
                                             Core::Container& container,
                                             Plinth::ScreenManagement::IScreenModel& screenModel,
                                             Plinth::ScreenManagement::ISubScreenSelector& subScreens,
                                             Engine::MarketingMessages& sdk)
    : Feature(keys.featureEnabledKey, "Messaging"),
      keys(std::move(keys)),
      bus(bus),
      container(container),
      screenModel(screenModel),
      subScreens(subScreens),
      sdk(sdk) {}

SwrveMessagingService::~SwrveMessagingService() = default;

// This and the next three getters return null until ConfigureSdk has run with in-app messages
// switched on, and again once Destruction has finished, so callers have to check the result.
SwrveTriggeredMessageListener* SwrveMessagingService::TriggeredMessageListener() const {
  return triggeredListener.Get();
}
SwrveMessageListener* SwrveMessagingService::MessageListener() const {
  return messageListener.Get();
}
SwrveInAppButtonListener* SwrveMessagingService::ButtonListener() const {
  return buttonListener.Get();
}
SwrveInstallListener* SwrveMessagingService::InstallListener() const {
  return installListener.Get();
}

// The result of the lookup is ignored: active starts as false, so a missing key counts as switched
// off.
bool SwrveMessagingService::IsIamActive() const {
  bool active = false;
  FeatureConfigs().TryGetConfigValueAsBool(keys.inAppEnabledKey, active);
  return active;
}

bool SwrveMessagingService::IsPushActive() const {
  bool active = false;
  FeatureConfigs().TryGetConfigValueAsBool(keys.pushEnabledKey, active);
  return active;
}

// Includes raises that the execution limits turned away, but not those made while the feature was
// off. Invalidating the session clears the counts.
std::int32_t SwrveMessagingService::EventCount(const std::string& eventName) const {
  const auto found = eventCounts.find(eventName);
  return found == eventCounts.end() ? 0 : found->second;
}

void SwrveMessagingService::Setup(const std::string& userID) {
  // Raises the event within the call, so a caller must subscribe beforehand. The failures below
  // raise it too, since a flow that waits for set-up has to go on without messages.
  if (!IsActive() || initialised) return SetupCompleted.Raise();
  std::string text;
  if (!FeatureConfigs().TryGetConfigValueAsString(keys.sdkConfigurationKey, text)) {
    QorLog::LogError("Unable to find Swrve configuration values in key '{0}'", keys.sdkConfigurationKey);
    return SetupCompleted.Raise();
  }
  SwrveConfigSettings settings;
  try {
    settings = Core::FromJson<SwrveConfigSettings>(text);
  } catch (const std::exception&) {
    QorLog::LogError("Unable to parse Swrve Configuration Settings value");
    QorLog::LogHandledException(Core::ConversionError("Unable to parse Swrve Configuration Settings value"));
    return SetupCompleted.Raise();
  }
  // The configuration answers 0 for a key that it lacks.
  std::int32_t seconds = 0;
  if (!FeatureConfigs().TryGetConfigValueAsInt(keys.setupTimeoutKey, seconds))
    seconds = DefaultSetupTimeoutPeriod;
  // Armed before the SDK starts, so the limit covers the whole start and the loading of the
  // campaigns.
  timeoutTimer = Core::After(seconds, {this, &SwrveMessagingService::OnSetupTimeOut});
  subscreenSubscription = subScreens.SubscreenChanged.Add(this, [](const std::string&) {});
  // From here on, a further Setup call reports completion at once instead of starting the SDK a
  // second time.
  initialised = true;
  try {
    ConfigureSdk(settings);
    sdk.Start(userID);
  } catch (const std::exception& error) {
    // The marketing service refused its set-up: the lobby goes on without messages.
    QorLog::LogError("Unable to start the marketing service: {0}", error.what());
    // The timer has to go as well, or SetupTimeOut would follow a set-up that has already been
    // reported as completed.
    CleanTimeout();
    initialised = false;
    SetupCompleted.Raise();
  }
}

void SwrveMessagingService::ConfigureSdk(const SwrveConfigSettings& settings) {
  // Drops the listeners of an earlier set-up first, so a feature that has since been switched off
  // leaves null here and not an old listener.
  pushListener = nullptr;
  triggeredListener = nullptr;
  messageListener = nullptr;
  buttonListener = nullptr;
  installListener = nullptr;
  Engine::MarketingConfig config;
  if (IsPushActive()) {
    config.pushEnabled = true;
    config.pushProvider = "CloudMessaging";
    pushListener = container.Create<SwrvePushNotificationListener>();
    // The SDK's callbacks hold a reference that is tested before use, so a callback arriving after
    // the listener was released does nothing.
    Core::Ref<SwrvePushNotificationListener> push = pushListener.Get();
    config.pushOpened = [push](const Engine::MarketingPayload& payload) {
      if (push) push->OnOpenedFromPushNotification(payload);
    };
    config.pushReceived = [push](const Engine::MarketingPayload& payload) {
      if (push) push->OnNotificationReceived(payload);
    };
  }
  if (IsIamActive()) {
    triggeredListener = container.Create<SwrveTriggeredMessageListener>(*this);
    messageListener = container.Create<SwrveMessageListener>();
    // Both listeners report to InAppClosed: this one passes false for a dismissal, the button
    // listener passes true once its link has completed.
    messageListener->InAppNotificationClosed.Add(this, &SwrveMessagingService::InAppClosed);
    messageListener->InAppNotificationOpened.Add(this, &SwrveMessagingService::InAppOpened);
    buttonListener = container.Create<SwrveInAppButtonListener>();
    buttonListener->InAppNotificationClosed.Add(this, &SwrveMessagingService::InAppClosed);
    buttonListener->ButtonPressed.Add(this, &SwrveMessagingService::InAppDeepLinkClick);
    installListener = container.Create<SwrveInstallListener>();
    Core::Ref<SwrveTriggeredMessageListener> triggered = triggeredListener.Get();
    config.messageTriggered = [triggered](const Engine::MarketingMessagePtr& message) {
      if (triggered) triggered->OnMessageTriggered(message);
    };
  }
  // Initialising and starting are separate steps: Setup hands the user's id to the SDK in Start,
  // after this method has returned.
  config.managedStart = true;
  Core::Ref<SwrveMessagingService> self = this;
  config.resourcesUpdated = [self] {
    if (self) self->ResourcesUpdated();
  };
  sdk.Init(settings.swrveAppID, settings.swrveAppKey, std::move(config));
}

void SwrveMessagingService::OnSetupTimeOut() {
  Core::PrintLog(Core::LogLevel::Error, "SwrveMessagingService: Timeout when loading swrve campaigns");
  // The readiness routine keeps running; this flag makes it report the campaigns as delayed when
  // they do arrive.
  timeoutTriggered = true;
  bus.Fire(Signals::SwrveStartupTimeoutSignal{});
  SetupTimeOut.Raise();
}

void SwrveMessagingService::CleanTimeout() {
  timeoutTriggered = false;
  timeoutTimer.Cancel();
}

void SwrveMessagingService::ResourcesUpdated() {
  // A new update restarts the polling, so two routines don't both report the same set-up.
  readinessRoutine.Cancel();
  readinessRoutine = Core::StartRoutine(this, CampaignReadiness());
}

Core::Routine SwrveMessagingService::CampaignReadiness() {
  const auto ready = [this] {
    return sdk.IsInitialised() &&
           std::ranges::all_of(sdk.Campaigns(), [](const auto& campaign) { return campaign.assetsReady; });
  };
  bool isReady = ready();
  // Leaves at least a tenth of a second between the call and the report, even when everything is
  // ready at the first check.
  co_await Core::Seconds(0.1);
  while (!isReady) {
    isReady = ready();
    co_await Core::Seconds(0.1);
  }
  // The flag must be read before CleanTimeout resets it. After a time-out the set-up task has
  // already ended, so late campaigns are announced by an event of their own.
  if (timeoutTriggered) {
    Core::PrintLog(Core::LogLevel::Error, "SwrveMessagingService: Swrve campaigns downloaded after timeout");
    DelayedCampaignsCompleted.Raise();
  } else {
    Core::PrintLog(Core::LogLevel::Error, "SwrveMessagingService: Swrve campaigns download on time");
    SetupCompleted.Raise();
  }
  CleanTimeout();
}

// Raises no SetupCompleted; the caller hears of the end through SessionInvalidated.
void SwrveMessagingService::AbortSetup() {
  readinessRoutine.Cancel();
  InvalidateSession();
}

void SwrveMessagingService::InvalidateSession() {
  QorLog::LeaveBreadcrumbTrail("Invalidating the marketing session");
  readinessRoutine.Cancel();
  CleanTimeout();
  // With a running SDK, SessionInvalidated comes later, from Destruction. Otherwise it is raised
  // below, within this call, so listeners must subscribe first.
  if (IsActive() && sdk.IsInitialised()) {
    sdk.SessionEnd();
    sdk.Destroy();
    // A repeated call replaces the earlier wait, so the event isn't raised once for each of them.
    destructionRoutine.Cancel();
    destructionRoutine = Core::StartRoutine(this, Destruction());
    return;
  }
  // A set-up that never brought the service up leaves nothing to destroy, but must not stop the next one.
  if (initialised && !sdk.IsInitialised()) {
    initialised = false;
    eventCounts.clear();
    queue.clear();
  }
  SessionInvalidated.Raise();
}

Core::Routine SwrveMessagingService::Destruction() {
  while (!sdk.IsDestroyed()) co_await Core::Seconds(0.1);
  // The state is reset after the SDK reports that it is destroyed and before SessionInvalidated is
  // raised, so a handler that calls Setup straight away finds initialised false and no old
  // listeners.
  eventCounts.clear();
  queue.clear();
  activeEvent.reset();
  showTimer.Cancel();
  initialised = false;
  triggeredListener = nullptr;
  messageListener = nullptr;
  buttonListener = nullptr;
  installListener = nullptr;
  pushListener = nullptr;
  SessionInvalidated.Raise();
}

void SwrveMessagingService::TriggerInappEvent(const std::string& eventName, const InAppPayload& payload,
                                              const InAppEventOptions& options) {
  TriggerInappEvent(eventName, payload, options.immediate, options.locations, options.execution,
                    options.executionValue, options.onComplete);
}

void SwrveMessagingService::TriggerInappEvent(const std::string& eventName,
                                              std::optional<InAppPayload> payload, bool immediate,
                                              std::optional<std::vector<std::string>> locations,
                                              TriggerEventExecution execution, std::int32_t executionValue,
                                              Core::Action<InAppCompleteStatus> onComplete) {
  // Checked before counting, so raises made while the feature is off don't use up the limits.
  if (!IsActive() || !IsIamActive()) {
    QorLog::LeaveBreadcrumbTrail("Inapp Events disabled");
    if (onComplete) onComplete(InAppCompleteStatus::FeatureDisabled);
    return;
  }
  // Operator[] starts a new name at 0, so its first raise counts as 1.
  const std::int32_t count = ++eventCounts[eventName];
  if (!Acts(execution, count, executionValue)) {
    QorLog::LeaveBreadcrumbTrail("Ignored inapp message " + eventName + " due to skip limits");
    if (onComplete) onComplete(InAppCompleteStatus::EventExecutionProhibited);
    return;
  }
  SwrveMessagingEvent event{eventName, std::move(payload), std::move(locations), std::move(onComplete)};
  // An immediate event goes ahead of the waiting ones, but it doesn't interrupt the event already
  // being shown.
  if (immediate) {
    queue.push_front(std::move(event));
  } else {
    queue.push_back(std::move(event));
  }
  StartDispatch();
}

void SwrveMessagingService::StartDispatch() {
  // A running routine loops until the queue is empty, so it picks up the new event by itself.
  if (dispatchRoutine.IsActive()) return;
  QorLog::LeaveBreadcrumbTrail("Dispatching inapp events");
  dispatchRoutine = Core::StartRoutine(this, Dispatch());
}

bool SwrveMessagingService::ScreenBusy() const {
  return sdk.IsMessageDisplaying() || screenModel.ModalState() || screenModel.SpinnerActive() ||
         !screenModel.CurrentQueuedPopupId().empty() || screenModel.AreModalScreensWaiting() ||
         screenModel.IsShowingLoadingScreen();
}

// Without a list the event may run anywhere; with an empty list it may run nowhere. The screen is
// looked up at dispatch, so what counts is where the player is then, not where the event was
// raised.
bool SwrveMessagingService::LocationAllowed(const SwrveMessagingEvent& event) const {
  if (!event.ExecutionLocation) return true;
  const std::vector<std::string>& places = *event.ExecutionLocation;
  const auto holds = [&](const std::string& place) {
    return std::ranges::find(places, place) != places.end();
  };
  return holds(MessagingAppLocations::AnyLocation) || holds(screenModel.CurrentScreenId());
}

Core::Routine SwrveMessagingService::Dispatch() {
  while (!queue.empty()) {
    while (ScreenBusy()) co_await Core::NextFrame();
    // The queue may have been cleared during the wait, for example by Destruction, so it is tested
    // again before front is read.
    if (queue.empty()) break;
    activeEvent = std::move(queue.front());
    queue.pop_front();
    SwrveMessagingEvent& event = *activeEvent;
    const bool allowed = LocationAllowed(event);
    const Engine::MarketingPayload payload = ToSdk(event.Payload);
    const Engine::MarketingMessagePtr message = sdk.MessageFor(event.EventName, payload);
    if (allowed) {
      if (message) {
        const std::int32_t campaign = message->landscape.campaignId;
        bus.Fire(Signals::SwrvePopupTriggeredSignal{{campaign}});
        QorLog::LeaveBreadcrumbTrail("Trigger inapp message {0}, campaign: {1}", event.EventName, campaign);
      }
      // Sent for an allowed event even if no message was found for it. Such an event then ends
      // below with ProhibitedLocation, as does one raised for another screen.
      sdk.NamedEvent(event.EventName, payload);
      if (message) {
        // A message that the service reported but never brought up must not hold the event for ever.
        showTimer = Core::After(kMessageShowSeconds,
                                {this, [this, campaign = message->landscape.campaignId] {
                                   // The event may have ended in the meantime, and CompleteActive
                                   // reads activeEvent without a check.
                                   if (!activeEvent) return;
                                   QorLog::LogWarning(
                                       "The marketing message of campaign "
                                       "{0} was never shown",
                                       campaign);
                                   CompleteActive(InAppCompleteStatus::ProhibitedLocation, campaign);
                                 }});
        // Skips the completion below and leaves activeEvent set, so that InAppClosed or the timer
        // can end it.
        continue;
      }
    }
    QorLog::LeaveBreadcrumbTrail("Ignored inapp message trigger " + event.EventName);
    // The action is moved out and the event cleared before the call, because the handler may raise
    // another event. The reference named event is invalid after the reset.
    Core::Action<InAppCompleteStatus> done = std::move(event.OnComplete);
    activeEvent.reset();
    if (done) done(InAppCompleteStatus::ProhibitedLocation);
  }
}

void SwrveMessagingService::InAppOpened(const Engine::MarketingFormat& format) {
  // The message did come up, so the limit for showing it no longer applies; a click left over from
  // an earlier message is forgotten too.
  showTimer.Cancel();
  deepLinkClicked = false;
  QorLog::LeaveBreadcrumbTrail("Inapp message opened. Campaign id: {0}", format.campaignId);
  bus.Fire(Signals::SwrvePopupShownSignal{{format.campaignId}});
}

void SwrveMessagingService::InAppClosed(bool fromDeepLink, std::int32_t campaign) {
  QorLog::LeaveBreadcrumbTrail("Inapp message closed. From deep link: {0}, campaign: {1}", fromDeepLink,
                               campaign);
  // While a click is pending, the dismissal of the pop-up doesn't end the event. For campaign 7, a
  // close with false returns here, and the later close with true clears the flag and completes the
  // event.
  if (deepLinkClicked && !fromDeepLink) return;
  deepLinkClicked = false;
  if (!activeEvent) return;
  bus.Fire(Signals::SwrvePopupClosedSignal{{campaign}});
  CompleteActive(InAppCompleteStatus::Success, campaign);
}

// Needs activeEvent to be set, which both callers check. For a status other than Success it also
// tells the SDK to dismiss the campaign.
void SwrveMessagingService::CompleteActive(InAppCompleteStatus status, std::int32_t campaign) {
  showTimer.Cancel();
  if (status != InAppCompleteStatus::Success) sdk.Dismiss({.campaignId = campaign});
  Core::Action<InAppCompleteStatus> done = std::move(activeEvent->OnComplete);
  // Cleared before the action runs, so the handler sees no active event and whatever it starts
  // isn't wiped afterwards.
  activeEvent.reset();
  if (done) done(status);
}

void MessagingServiceInstaller::Describe(Core::TypeTable<MessagingServiceInstaller>& type) {
  using Self = MessagingServiceInstaller;
  type.Base<Engine::InstallerComponent>()
      .Field("featureEnabledKey", &Self::featureEnabledKey)
      .Field("pushEnabledKey", &Self::pushEnabledKey)
      .Field("inAppEnabledKey", &Self::inAppEnabledKey)
      .Field("sdkConfigurationKey", &Self::sdkConfigurationKey)
      .Field("setupTimeoutKey", &Self::setupTimeoutKey)
      .Field("popupName", &Self::popupName);
}

void MessagingServiceInstaller::InstallBindings(Core::Container& container) {
  // Binds the service under both its messaging interface and the feature model. The keys are
  // passed by position, so their order has to follow MessagingServiceKeys.
  container.Bind<SwrveMessagingService>()
      .As<IMessagingService, Plinth::FeatureConfig::IFeatureModel>()
      .With(MessagingServiceKeys{featureEnabledKey, pushEnabledKey, inAppEnabledKey, sdkConfigurationKey,
                                 setupTimeoutKey, popupName})
      .Eager();
}

}  // namespace Qor::Modules::Messaging::Swrve
