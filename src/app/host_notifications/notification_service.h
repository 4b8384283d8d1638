/*
 * Takes requests for the host's messages, either by key or as a finished message, and keeps the
 * ones that wait in a queue apart from the one that shows. A finished message goes straight to
 * Show with no keys, while keyed requests carry a type and settings for a dictionary entry. The
 * installer at the end holds the two name suffixes and two configuration keys that the constructor
 * asks for.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/host_notifications/notifications.h"
#include "core/signal_bus.h"
#include "engine/scene/context.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/feature_config/feature.h"
#include "plinth/screens/popup_service.h"

namespace Qor::Modules::HostNotifications {

// The popup and the dictionary are assets named after the host that the feature configuration chooses.
class HostNotificationsService final : public Plinth::FeatureConfig::Feature,
                                       public IHostNotificationsService {
 public:
  HostNotificationsService(std::string popupNameSuffix, std::string dictionarySuffix,
                           std::string featureActiveKey, std::string hostNameFeatureKey,
                           Plinth::ScreenManagement::IPopupService& popups,
                           Plinth::AssetLoading::IAssetLoadingService& assets, Core::SignalBus& bus);

  void ShowNotification(const std::string& key, HostNotificationType type,
                        NotificationSettings settings) override;
  void ShowComposedNotification(const std::vector<std::string>& keys, HostNotificationType type,
                                NotificationSettings settings) override;
  // The caller brings the whole message, so there is no key to look up. It is moved along with its
  // callbacks and arguments.
  void ShowNotification(HostNotification notification) override { Show({}, std::move(notification)); }
  void CloseCurrentNotification() override;

  void AddPendingNotification(PendingNotification pending) override;
  // Looks at the queue alone: a message that is on screen does not count.
  bool HasPendingNotifications() const override { return !pendingNotifications.empty(); }
  bool IsShowing() const override { return isShowing; }
  void ShowPendingNotification() override;
  void RemovePendingNotifications(const std::vector<std::string>& conditions) override;

 private:
  void Request(std::vector<std::string> keys, HostNotification notification);
  // Returns nothing to tell that the dictionary is there, so work that needs it belongs in `next`.
  void LoadDictionary(Core::Action<> next);
  HostNotificationOption Compose(const std::vector<std::string>& keys) const;
  void Show(std::vector<std::string> keys, HostNotification notification);
  Core::Action<> AfterClosing(const HostNotification& notification, Core::Action<> next);

  std::string popupNameSuffix;
  std::string dictionarySuffix;
  std::string hostNameFeatureKey;
  // Held by reference, as are the two below, so all three must outlive the service.
  Plinth::ScreenManagement::IPopupService& popups;
  Plinth::AssetLoading::IAssetLoadingService& assets;
  Core::SignalBus& bus;

  std::deque<PendingNotification> pendingNotifications;
  // Pointers from its Get lead into its own list, and are good only while this dictionary is held.
  Core::Own<HostNotificationDictionary> notificationDictionary;
  std::string hostName;
  // A flag of its own, since a finished message comes without keys and an empty `showingKeys`
  // could not tell it from silence.
  bool isShowing = false;
  std::vector<std::string> showingKeys;
  // Owns the callbacks of the message that shows, so that it reports its end only once.
  Core::Scope showing{this};
};

class HostNotificationsInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<HostNotificationsInstaller>& type);
  void InstallBindings(Core::Container& container) override;

  std::string popupSuffix = "_Popup";
  std::string dictionarySuffix = "_Dictionary";
  std::string featureKey = "host.isEnabled";
  std::string hostNameFeatureKey = "host.name";
};

}  // namespace Qor::Modules::HostNotifications
