// What the lobby's host says to the player, in a speech bubble and one message at a time.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "core/type_table.h"
#include "core/value.h"
#include "engine/content/asset.h"

namespace Qor::Modules::HostNotifications {

enum class HostNotificationType : std::int32_t {
  FTUE,
  LevelUP,
  GildedEngine,
  Test,
  GamePreview,
  UnlockedGameUnplayed,
  HostTap,
  HourlyBonus,
  AdsTempUnlockSlotMachine,
};

enum class HostNotificationSize : std::int32_t { One = 1, Two = 2 };

// One wording of a message.
struct HostNotificationOption {
  static void Describe(Core::TypeTable<HostNotificationOption>& type);

  std::string FullText() const;

  std::int32_t Weight = 1;
  // One page each.
  std::vector<std::string> Paragraphs;
};

// How a message is shown, and who hears of it.
struct NotificationSettings {
  HostNotificationSize Size = HostNotificationSize::One;
  std::string FTUEId;
  // Runs once: when the message closes, or at once when it cannot be shown. A skip runs its own instead.
  Core::Action<> OnCloseCallback;
  Core::Action<std::int32_t> PageShownCallback;
  // With one, the message has a skip button.
  Core::Action<> OnSkipCallback;
  bool BlockTouches = true;
  bool ShowDynamicOverlay = false;
  bool AutoClose = false;
  // With AutoClose, a tap on the last page does not close it.
  bool AutoCloseBlockTouches = false;
  bool CloseOnAnyAction = false;
  // For the placeholders of the text.
  std::vector<Core::Value> Args;
};

// A message as it is authored, and as a copy with its settings while it shows.
struct HostNotification : NotificationSettings {
  static void Describe(Core::TypeTable<HostNotification>& type);

  // Chosen by weight; null when there is none to choose.
  const HostNotificationOption* GetOption() const;

  std::vector<HostNotificationOption> Options;
  HostNotificationType NotificationType = HostNotificationType::FTUE;
};

struct KeyNotificationPair {
  static void Describe(Core::TypeTable<KeyNotificationPair>& type);

  std::string Key;
  HostNotification Notification;
};

// All that one host character can say.
class HostNotificationDictionary final : public Engine::Asset {
 public:
  static void Describe(Core::TypeTable<HostNotificationDictionary>& type);

  // Null when there is none.
  const HostNotification* Get(std::string_view key) const;

  std::vector<KeyNotificationPair> Notifications;
};

// A message that waits until the player taps the host.
struct PendingNotification {
  // Its key in the dictionary.
  std::string Condition;
  HostNotificationType NotificationType = HostNotificationType::FTUE;
  std::string FTUEId;
  std::vector<Core::Value> Args;
  Core::Action<> OnShown;
  Core::Action<> OnClose;
};

class MissingNotificationDictionaryException : public std::runtime_error {
 public:
  explicit MissingNotificationDictionaryException(const std::string& hostName)
      : runtime_error("The given host notification dictionary (" + hostName + ") doesn't exist.") {}
};

class MissingNotificationKeyException : public std::runtime_error {
 public:
  explicit MissingNotificationKeyException(const std::string& key)
      : runtime_error("The given notification key (" + key + ") doesn't exist.") {}
};

class IHostNotificationsService {
 public:
  virtual ~IHostNotificationsService() = default;

  // A request is refused while another message shows.
  virtual void ShowNotification(const std::string& key, HostNotificationType type,
                                NotificationSettings settings = {}) = 0;
  // One message with the pages of all these keys.
  virtual void ShowComposedNotification(const std::vector<std::string>& keys, HostNotificationType type,
                                        NotificationSettings settings = {}) = 0;
  virtual void ShowNotification(HostNotification notification) = 0;
  virtual void CloseCurrentNotification() = 0;
  // From a request that is taken until the message is closed.
  virtual bool IsShowing() const = 0;

  // Does nothing when that condition is waiting already.
  virtual void AddPendingNotification(PendingNotification pending) = 0;
  virtual bool HasPendingNotifications() const = 0;
  virtual void ShowPendingNotification() = 0;
  virtual void RemovePendingNotifications(const std::vector<std::string>& conditions) = 0;

  Core::Event<> PendingNotificationsAvailable;
};

}  // namespace Qor::Modules::HostNotifications
