// What the marketing service calls back: a message is due, shown or dismissed, a button's action, a store
// link, and a push notification that opened the app.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/connectivity/refresh_app.h"
#include "app/deep_links/deep_links.h"
#include "core/event.h"
#include "core/signal_bus.h"
#include "engine/device/device.h"
#include "engine/device/marketing_messages.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"

namespace Qor::Modules::Messaging {

class IMessagingService;

// Opens the app's link when the player opens a notification: at once when the app was already running,
// else once the lobby is reached.
class SwrvePushNotificationListener final : public Core::Object {
 public:
  SwrvePushNotificationListener(Engine::Device& device, Services::DeepLinks::IDeepLinkService& deepLinks,
                                RefreshAppService::IRefreshAppService& refresh, Core::SignalBus& bus);
  void OnNotificationReceived(const Engine::MarketingPayload& payload);
  void OnOpenedFromPushNotification(const Engine::MarketingPayload& payload);

 private:
  void ProcessPayload(const Engine::MarketingPayload& payload);

  Core::Ref<Services::DeepLinks::IDeepLinkService> deepLinks;
  Core::Ref<Core::SignalBus> bus;
  bool appAlreadyOpened = false;
};

namespace Swrve {

class SwrveMessagingService;

class SwrveMessageListener final : public Core::Object {
 public:
  explicit SwrveMessageListener(Plinth::ScreenManagement::IScreenManager& screens) : screens(screens) {}

  void OnShow(const Engine::MarketingFormat& format);
  void OnShowing(const Engine::MarketingFormat&) {}
  void OnDismiss(const Engine::MarketingFormat& format);

  Core::Event<const Engine::MarketingFormat&> InAppNotificationOpened;
  // From a deep link, and the campaign.
  Core::Event<bool, std::int32_t> InAppNotificationClosed;

 private:
  Plinth::ScreenManagement::IScreenManager& screens;
};

class SwrveInAppButtonListener final : public Core::Object {
 public:
  explicit SwrveInAppButtonListener(Services::DeepLinks::IDeepLinkService& deepLinks)
      : deepLinks(deepLinks) {}

  // Without a button there is neither a button name nor a campaign to pass on with the link.
  void OnAction(const std::string& customAction, const Engine::MarketingButton* button,
                Services::DeepLinks::DeepLinkSource source, Core::Action<> onDeepLinkCompleted);
  void OnAction(const std::string& customAction) {
    OnAction(customAction, nullptr, Services::DeepLinks::DeepLinkSource::PromoPopup, {});
  }

  Core::Event<> ButtonPressed;
  Core::Event<bool, std::int32_t> InAppNotificationClosed;

 private:
  Services::DeepLinks::IDeepLinkService& deepLinks;
};

class SwrveInstallListener final : public Core::Object {
 public:
  explicit SwrveInstallListener(Engine::Device& device) : device(device) {}

  bool OnAction(const std::string& appStoreUrl);

 private:
  Engine::Device& device;
};

// Shows each message that the marketing service raises in the app's own campaign pop-up.
class SwrveTriggeredMessageListener final : public Core::Object {
 public:
  SwrveTriggeredMessageListener(Plinth::ScreenManagement::IPopupService& popups,
                                SwrveMessagingService& service)
      : popups(popups), service(service) {}

  void OnMessageTriggered(const Engine::MarketingMessagePtr& message);
  void DismissCurrentMessage();

 private:
  Plinth::ScreenManagement::IPopupService& popups;
  SwrveMessagingService& service;
  std::optional<Engine::MarketingFormat> currentFormat;
};

}  // namespace Swrve
}  // namespace Qor::Modules::Messaging
