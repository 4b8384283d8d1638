/*
 * Translates callbacks of the marketing SDK into deep links, pop-ups and events of the app. A
 * triggered message is shown as a pop-up and reported through SwrveMessageListener, whose events
 * SwrveMessagingService uses to follow the message until it closes. A message can close in two
 * ways, by dismissal or after a button's link has completed, and the flag in
 * InAppNotificationClosed tells them apart. Push payloads take a separate path and end in a deep
 * link that is either executed or stored.
 */
#include "app/messaging/sdk_listeners.h"

#include "app/analytics/marketing_signals.h"
#include "app/messaging/swrve_messaging_service.h"
#include "core/json.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Messaging {
namespace {

using Plinth::Logger::QorLog;
using Services::DeepLinks::DeepLinkSource;
using Services::DeepLinks::LinkData;

// Keeps every key of the object; a value that isn't text becomes an empty string.
LinkData TextMembers(const Core::Value& object) {
  LinkData data;
  for (const auto& [key, value] : object.Members()) data[key] = value.TryText().value_or("");
  return data;
}

}  // namespace

SwrvePushNotificationListener::SwrvePushNotificationListener(Engine::Device& device,
                                                             Services::DeepLinks::IDeepLinkService& links,
                                                             RefreshAppService::IRefreshAppService& refresh,
                                                             Core::SignalBus& signals)
    : deepLinks(&links), bus(&signals) {
  // Losing focus is the sign that the app has been running. A notification that launches the app
  // finds the flag still false, and a restart of the app puts it back to false.
  device.FocusChanged.Add(this, [this](bool hasFocus) {
    if (!hasFocus) appAlreadyOpened = true;
  });
  refresh.RestartAppTriggeredEvent.Add(this, [this] { appAlreadyOpened = false; });
}

void SwrvePushNotificationListener::OnNotificationReceived(const Engine::MarketingPayload&) {
  QorLog::LogDebug("Swrve: Received a push notification.");
}

void SwrvePushNotificationListener::OnOpenedFromPushNotification(const Engine::MarketingPayload& payload) {
  QorLog::LogDebug("Swrve: Opened a push notification.");
  ProcessPayload(payload);
}

void SwrvePushNotificationListener::ProcessPayload(const Engine::MarketingPayload& payload) {
  // A payload without this entry, or whose entry isn't a JSON object, carries no link and is
  // dropped before the opened signal is fired.
  const auto found = payload.find("_sd");
  if (found == payload.end()) return;
  const std::optional<Core::Value> json = Core::TryParseJson(found->second);
  if (!json || !json->IsMap()) return;
  bus->Fire(Analytics::SwrvePushOpenedSignal{});
  QorLog::LeaveBreadcrumbTrail("PushNotification: Execute deep link");
  LinkData link;
  // Copies just the type and the value of the link; a key missing from the payload stays missing
  // from the link.
  for (const char* key : {Services::DeepLinks::DeepLinkTypeKey, Services::DeepLinks::DeepLinkValueKey}) {
    if (json->Contains(key)) link[key] = (*json)[key].TryText().value_or("");
  }
  if (appAlreadyOpened) {
    deepLinks->ExecuteDeepLink(link, {}, DeepLinkSource::PushNotification, "", 0);
  } else {
    deepLinks->StoreDeepLink(link, DeepLinkSource::PushNotification, "", 0);
  }
}

namespace Swrve {

void SwrveMessageListener::OnShow(const Engine::MarketingFormat& format) {
  InAppNotificationOpened.Raise(format);
  screens.ShowSpinner();
}

void SwrveMessageListener::OnDismiss(const Engine::MarketingFormat& format) {
  screens.HideSpinner();
  InAppNotificationClosed.Raise(false, format.campaignId);
}

void SwrveInAppButtonListener::OnAction(const std::string& customAction,
                                        const Engine::MarketingButton* button, DeepLinkSource source,
                                        Core::Action<> onDeepLinkCompleted) {
  LinkData data;
  const std::optional<Core::Value> json = Core::TryParseJson(customAction);
  if (json && json->IsMap()) {
    data = TextMembers(*json);
  } else {
    QorLog::LogError("The action of a marketing button is no JSON object: {0}", customAction);
  }
  // Raised before the link runs, so that the service knows of the press before a close is
  // reported.
  ButtonPressed.Raise();
  // The campaign is copied here because the completion below may run after the button is gone.
  const std::int32_t campaign = button != nullptr ? button->campaignId : 0;
  Core::Ref<SwrveInAppButtonListener> self = this;
  deepLinks.ExecuteDeepLink(data,
                            Core::Action<>::Unowned([self, campaign, done = std::move(onDeepLinkCompleted)] {
                              if (done) done();
                              if (self) self->InAppNotificationClosed.Raise(true, campaign);
                            }),
                            source, button != nullptr ? button->name : "", campaign);
}

bool SwrveInstallListener::OnAction(const std::string& appStoreUrl) {
  device.OpenUrl(appStoreUrl);
  return true;
}

void SwrveTriggeredMessageListener::OnMessageTriggered(const Engine::MarketingMessagePtr& message) {
  // Set before the pop-up is requested, since the pop-up's parameters and both calls below read
  // it.
  currentFormat = message->landscape;
  popups.ShowModalScreen(service.SwrvePopupName(), {.enqueue = false,
                                                    .paramsObject = *currentFormat,
                                                    .hasOwnDarkOverlay = false,
                                                    .showSpinner = true,
                                                    .showOverlayOnload = true});
  if (SwrveMessageListener* listener = service.MessageListener()) listener->OnShow(*currentFormat);
  service.Sdk().MessageWasShownToUser(*currentFormat);
}

void SwrveTriggeredMessageListener::DismissCurrentMessage() {
  if (!currentFormat) return;
  // Empties currentFormat before anyone is told, so a nested or repeated call returns at the check
  // above. The copy keeps the format usable for both calls.
  const Engine::MarketingFormat format = *std::exchange(currentFormat, std::nullopt);
  if (SwrveMessageListener* listener = service.MessageListener()) listener->OnDismiss(format);
  service.Sdk().Dismiss(format);
}

}  // namespace Swrve
}  // namespace Qor::Modules::Messaging
