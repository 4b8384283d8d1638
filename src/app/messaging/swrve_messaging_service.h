// The marketing-messages service: set up for the signed-in user, it queues the app's named events and hands
// them to the marketing service one at a time, never over another modal screen, and tells each raiser how
// its event ended.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/messaging/messaging_service.h"
#include "core/container.h"
#include "core/routine.h"
#include "core/signal_bus.h"
#include "engine/device/marketing_messages.h"
#include "engine/scene/context.h"
#include "plinth/feature_config/feature.h"
#include "plinth/logger/qor_log.h"
#include "plinth/screens/screen_model.h"
#include "plinth/screens/subscreens.h"

namespace Qor::Services::Messaging::Swrve {

// A fresh instance holds app ID 0, which stands until something writes it.
struct SwrveConfigSettings {
  static void Describe(Core::TypeTable<SwrveConfigSettings>& type);

  std::int32_t swrveAppID = 0;
  std::string swrveAppKey;
};

}  // namespace Qor::Services::Messaging::Swrve

namespace Qor::Modules::Messaging {
// The name alone is enough here, since the service holds this listener through an owning handle.
// It belongs to the outer Messaging namespace, unlike the four listeners declared further down.
class SwrvePushNotificationListener;
}

namespace Qor::Modules::Messaging::Swrve {

// Each flow is built from the text in its braces, and that text does not always mirror the
// member's name: AnnouncementsShow carries SHOW_ANNOUNCEMENTS. Search for the text, not the
// member, when matching a report to the code.
struct MessagingCrashAnalyticsFlow {
  static constexpr Plinth::Logger::CrashAnalytics::CrashAnalyticsFlow MessagingSetup{"MESSAGING_SETUP"};
  static constexpr Plinth::Logger::CrashAnalytics::CrashAnalyticsFlow IamEvent{"IAM_EVENT"};
  static constexpr Plinth::Logger::CrashAnalytics::CrashAnalyticsFlow IappPopup{"INAPP_POPUP"};
  static constexpr Plinth::Logger::CrashAnalytics::CrashAnalyticsFlow AnnouncementSetup{"ANNOUNCEMENT_SETUP"};
  static constexpr Plinth::Logger::CrashAnalytics::CrashAnalyticsFlow AnnouncementsShow{"SHOW_ANNOUNCEMENTS"};
};

class SwrveTriggeredMessageListener;
class SwrveMessageListener;
class SwrveInAppButtonListener;
class SwrveInstallListener;

// The members match the fields of MessagingServiceInstaller below in name and order. All six are
// strings, so a swapped pair in a positional initialiser would still compile.
struct MessagingServiceKeys {
  std::string featureEnabledKey;
  std::string pushEnabledKey;
  std::string inAppEnabledKey;
  std::string sdkConfigurationKey;
  std::string setupTimeoutKey;
  std::string popupName;
};

// Events wait in `queue`, and the one in progress sits in `activeEvent`. The listeners report
// through the public InApp methods, and the routines and timers are held as handles, so their
// lifetime is bound up with the service's.
class SwrveMessagingService final : public Plinth::FeatureConfig::Feature, public IMessagingService {
 public:
  // Counted in seconds, like the installer's default key for the timeout, which ends in
  // "setupTimeoutSeconds".
  static constexpr std::int32_t DefaultSetupTimeoutPeriod = 10;
  // An event whose message never came up is given up after this long, so that its raiser goes on.
  static constexpr double kMessageShowSeconds = 5;

  // The event holds its own strings and callback, so it can wait in the queue after the raiser's
  // arguments are gone. An absent payload or location list stays distinct from an empty one.
  struct SwrveMessagingEvent {
    std::string EventName;
    std::optional<InAppPayload> Payload;
    std::optional<std::vector<std::string>> ExecutionLocation;
    Core::Action<InAppCompleteStatus> OnComplete;
  };

  // The keys are taken by value, but the other arguments are kept as references and must outlive
  // the service.
  SwrveMessagingService(MessagingServiceKeys keys, Core::SignalBus& bus, Core::Container& container,
                        Plinth::ScreenManagement::IScreenModel& screenModel,
                        Plinth::ScreenManagement::ISubScreenSelector& subScreens,
                        Engine::MarketingMessages& sdk);
  ~SwrveMessagingService() override;

  void Setup(const std::string& userID) override;
  void AbortSetup() override;
  void InvalidateSession() override;
  bool IsIamActive() const override;
  bool IsPushActive() const override;
  // The base is named on purpose: a plain IsActive() here would call itself without end. The same
  // goes for FeatureName.
  bool IsActive() const override { return Feature::IsActive(); }
  std::string FeatureName() const override { return Feature::FeatureName(); }
  // Calls with two or three arguments can only mean this overload, because the longer one has no
  // defaults and needs all seven.
  void TriggerInappEvent(const std::string& eventName, const InAppPayload& payload = {},
                         const InAppEventOptions& options = {}) override;
  // The form whose payload and locations may be absent.
  void TriggerInappEvent(const std::string& eventName, std::optional<InAppPayload> payload, bool immediate,
                         std::optional<std::vector<std::string>> locations, TriggerEventExecution execution,
                         std::int32_t executionValue, Core::Action<InAppCompleteStatus> onComplete);

  // What the marketing service's listeners report.
  void InAppOpened(const Engine::MarketingFormat& format);
  void InAppClosed(bool fromDeepLink, std::int32_t campaign);
  // Only notes the click. No event is completed here, so the flag has to be read elsewhere to
  // matter.
  void InAppDeepLinkClick() { deepLinkClicked = true; }
  void ResourcesUpdated();

  const std::string& SwrvePopupName() const { return keys.popupName; }
  // The service is const here but the SDK is not: the member is a reference, so callers may change
  // the SDK through it.
  Engine::MarketingMessages& Sdk() const { return sdk; }
  bool IsInitialised() const { return initialised; }
  std::int32_t EventCount(const std::string& eventName) const;
  // This and the next three lend plain pointers. Ownership stays with the Core::Own members below,
  // so callers must not delete them.
  SwrveTriggeredMessageListener* TriggeredMessageListener() const;
  SwrveMessageListener* MessageListener() const;
  SwrveInAppButtonListener* ButtonListener() const;
  SwrveInstallListener* InstallListener() const;

 private:
  void OnSetupTimeOut();
  void CleanTimeout();
  bool ScreenBusy() const;
  bool LocationAllowed(const SwrveMessagingEvent& event) const;
  void StartDispatch();
  // Each of these three routines has one handle below, which leaves room to track a single running
  // instance of each.
  Core::Routine Dispatch();
  Core::Routine CampaignReadiness();
  Core::Routine Destruction();
  void ConfigureSdk(const Services::Messaging::Swrve::SwrveConfigSettings& settings);
  void CompleteActive(InAppCompleteStatus status, std::int32_t campaign);

  MessagingServiceKeys keys;
  Core::SignalBus& bus;
  Core::Container& container;
  Plinth::ScreenManagement::IScreenModel& screenModel;
  Plinth::ScreenManagement::ISubScreenSelector& subScreens;
  Engine::MarketingMessages& sdk;

  // EventCount is const, so it cannot read this with operator[], which would insert a zero for an
  // unknown name.
  std::map<std::string, std::int32_t> eventCounts;
  std::deque<SwrveMessagingEvent> queue;
  // Empty when no event is in progress. Being a single optional, it can hold one event at most.
  std::optional<SwrveMessagingEvent> activeEvent;
  bool initialised = false;
  bool deepLinkClicked = false;
  bool timeoutTriggered = false;
  // Members are destroyed in reverse order, so these handles go before the queue, the active event
  // and the flags above. Keep them below that state.
  Core::Handle dispatchRoutine;
  Core::Handle readinessRoutine;
  Core::Handle destructionRoutine;
  Core::Handle timeoutTimer;
  Core::Handle showTimer;
  Core::Handle subscreenSubscription;

  Core::Own<SwrvePushNotificationListener> pushListener;
  Core::Own<SwrveTriggeredMessageListener> triggeredListener;
  Core::Own<SwrveMessageListener> messageListener;
  Core::Own<SwrveInAppButtonListener> buttonListener;
  Core::Own<SwrveInstallListener> installListener;
};

class MessagingServiceInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<MessagingServiceInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  // Defaults that stand unless something overwrites them. The first five are dotted keys under
  // "messaging."; popupName is a name, not a key.
  std::string featureEnabledKey = "messaging.isEnabled";
  std::string pushEnabledKey = "messaging.push.isEnabled";
  std::string inAppEnabledKey = "messaging.inApp.isEnabled";
  std::string sdkConfigurationKey = "messaging.sdk.config";
  std::string setupTimeoutKey = "messaging.setupTimeoutSeconds";
  std::string popupName = "MessagingCampaignPopup";
};

}  // namespace Qor::Modules::Messaging::Swrve
