/*
 * Turns message keys into one host popup at a time and sees that callers hear when it is over. A
 * request loads the dictionary if needed, composes the paragraphs and reaches Show, which marks
 * the service as showing and hands wrapped callbacks to the popup service. Those wrappers reset
 * the state, announce the closing on the bus and then call the requester. Pending notifications
 * wait in a separate queue, keyed by condition, and use the same path when shown.
 */
#include "app/host_notifications/notification_service.h"

#include <algorithm>

#include "app/analytics/lobby_signals.h"
#include "app/host_notifications/notification_view.h"
#include "core/runtime.h"
#include "engine/scene/scene.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::HostNotifications {

using Plinth::QorLog;

HostNotificationsService::HostNotificationsService(std::string popupNameSuffix, std::string dictionarySuffix,
                                                   std::string featureActiveKey,
                                                   std::string hostNameFeatureKey,
                                                   Plinth::ScreenManagement::IPopupService& popups,
                                                   Plinth::AssetLoading::IAssetLoadingService& assets,
                                                   Core::SignalBus& bus)
    : Feature(std::move(featureActiveKey)),
      popupNameSuffix(std::move(popupNameSuffix)),
      dictionarySuffix(std::move(dictionarySuffix)),
      hostNameFeatureKey(std::move(hostNameFeatureKey)),
      popups(popups),
      assets(assets),
      bus(bus) {}

void HostNotificationsService::ShowNotification(const std::string& key, HostNotificationType type,
                                                NotificationSettings settings) {
  // The empty middle part is the options, which Request fills once the dictionary is there.
  Request({key}, {std::move(settings), {}, type});
}

void HostNotificationsService::ShowComposedNotification(const std::vector<std::string>& keys,
                                                        HostNotificationType type,
                                                        NotificationSettings settings) {
  // These three override whatever the caller set.
  settings.Size = HostNotificationSize::One;
  settings.AutoCloseBlockTouches = true;
  settings.CloseOnAnyAction = false;
  Request(keys, {std::move(settings), {}, type});
}

// Tutorials wait for the close callback, so it also runs when there is nothing to show.
void HostNotificationsService::Request(std::vector<std::string> keys, HostNotification notification) {
  if (!IsActive()) return notification.OnCloseCallback();
  // Keys and notification are captured by copy, because the load may finish after this call has
  // returned.
  LoadDictionary({this, [this, keys, notification]() mutable {
                    notification.Options = {Compose(keys)};
                    if (notification.Options.front().Paragraphs.empty())
                      return notification.OnCloseCallback();
                    Show(keys, notification);
                  }});
}

// Runs `next` whether or not the load succeeds: with no dictionary, Compose returns no paragraphs
// and Request goes straight to the close callback. A failure leaves the pointer null, so the next
// request tries again. The host name read here also names the popup in Show.
void HostNotificationsService::LoadDictionary(Core::Action<> next) {
  if (notificationDictionary) return next();
  FeatureConfigs().TryGetConfigValueAsString(hostNameFeatureKey, hostName);
  const auto hold = [this, next](const Core::Own<HostNotificationDictionary>& loaded) {
    notificationDictionary = loaded;
    if (!loaded) QorLog::LogHandledException(MissingNotificationDictionaryException(hostName));
    next();
  };
  if (!assets.AssetExists(hostName + dictionarySuffix)) return hold(nullptr);
  assets.Instantiate<HostNotificationDictionary>(hostName + dictionarySuffix, {this, hold});
}

HostNotificationOption HostNotificationsService::Compose(const std::vector<std::string>& keys) const {
  HostNotificationOption composed;
  if (!notificationDictionary) return composed;
  // Paragraphs are joined in key order. A missing key is logged and skipped: keys giving two
  // paragraphs, none and one make three in all.
  for (const std::string& key : keys) {
    const HostNotification* found = notificationDictionary->Get(key);
    if (found == nullptr) {
      QorLog::LogHandledException(MissingNotificationKeyException(key));
    } else if (const HostNotificationOption* option = found->GetOption()) {
      std::ranges::copy(option->Paragraphs, std::back_inserter(composed.Paragraphs));
    }
  }
  return composed;
}

void HostNotificationsService::Show(std::vector<std::string> keys, HostNotification notification) {
  // Activity is checked again, since it may have changed while the dictionary loaded.
  if (isShowing || !IsActive()) {
    QorLog::LogError(Plinth::QorLogChannel("FTUE"),
                     "Show host notification failed because another notification is showing.");
    // The caller of a repeated request hears from the message that is on screen.
    if (keys.empty() || keys != showingKeys) notification.OnCloseCallback();
    return;
  }
  isShowing = true;
  showingKeys = std::move(keys);
  // Wrapped before the notification is passed on, so the popup's parameters and
  // screenClosedCallback carry the same wrapper. An unset skip callback stays unset.
  notification.OnCloseCallback = AfterClosing(notification, notification.OnCloseCallback);
  if (notification.OnSkipCallback)
    notification.OnSkipCallback = AfterClosing(notification, notification.OnSkipCallback);
  popups.ShowModalScreen(hostName + popupNameSuffix, {.enqueue = false,
                                                      .paramsObject = notification,
                                                      .hasOwnDarkOverlay = true,
                                                      .showSpinner = false,
                                                      .screenClosedCallback = notification.OnCloseCallback});
}

Core::Action<> HostNotificationsService::AfterClosing(const HostNotification& notification,
                                                      Core::Action<> next) {
  // Copied out now, so that the callback does not depend on the notification still existing.
  const Analytics::HostClosedSignal closed{notification.NotificationType, notification.FTUEId};
  return {&showing, [this, closed, next] {
            // State is reset before the signal and `next`, so either of them can show another
            // message without being refused, and that message's state is not wiped afterwards.
            isShowing = false;
            showingKeys.clear();
            showing.Clear();
            // During shutdown neither the signal nor the caller's callback runs, so a tutorial cut
            // off by quitting is not marked as seen by it.
            if (Core::Runtime::Current().IsShuttingDown()) return;
            bus.Fire(closed);
            next();
          }};
}

void HostNotificationsService::CloseCurrentNotification() {
  if (!IsActive()) return;
  // Resets nothing itself; that is left to the close callback.
  if (auto* view = Engine::Scene::Current().Find<HostNotificationView>()) view->ClosePopup();
}

void HostNotificationsService::AddPendingNotification(PendingNotification pending) {
  // The condition identifies an entry: a second one with the same condition is dropped and the
  // first keeps its place.
  const auto queued =
      std::ranges::find(pendingNotifications, pending.Condition, &PendingNotification::Condition);
  if (queued != pendingNotifications.end()) return;
  pendingNotifications.push_back(std::move(pending));
  PendingNotificationsAvailable.Raise();
}

void HostNotificationsService::ShowPendingNotification() {
  if (pendingNotifications.empty()) return;
  // A copy, because `finish` removes the entry from the queue and may do so before
  // ShowNotification returns; OnShown below still needs it.
  const PendingNotification pending = pendingNotifications.front();
  const Core::Action<> finish(this, [this, pending] {
    // OnClose runs while the entry is still queued, so adding the same condition from inside it
    // has no effect.
    pending.OnClose();
    RemovePendingNotifications({pending.Condition});
    if (HasPendingNotifications()) PendingNotificationsAvailable.Raise();
  });
  // One that is refused stays in the queue.
  ShowNotification(
      pending.Condition, pending.NotificationType,
      {.FTUEId = pending.FTUEId, .OnCloseCallback = isShowing ? nullptr : finish, .Args = pending.Args});
  pending.OnShown();
}

void HostNotificationsService::RemovePendingNotifications(const std::vector<std::string>& conditions) {
  for (const std::string& condition : conditions) {
    std::erase_if(pendingNotifications,
                  [&](const PendingNotification& each) { return each.Condition == condition; });
  }
}

void HostNotificationsInstaller::Describe(Core::TypeTable<HostNotificationsInstaller>& type) {
  type.Base<Component>()
      .Field("popupSuffix", &HostNotificationsInstaller::popupSuffix)
      .Field("dictionarySuffix", &HostNotificationsInstaller::dictionarySuffix)
      .Field("featureKey", &HostNotificationsInstaller::featureKey)
      .Field("hostNameFeatureKey", &HostNotificationsInstaller::hostNameFeatureKey);
}

void HostNotificationsInstaller::InstallBindings(Core::Container& container) {
  // All four values are strings, so they must stay in the order of the constructor's first four
  // parameters; a swap would still compile.
  container.Bind<HostNotificationsService>().As<IHostNotificationsService>().With(
      popupSuffix, dictionarySuffix, featureKey, hostNameFeatureKey);
}

}  // namespace Qor::Modules::HostNotifications
