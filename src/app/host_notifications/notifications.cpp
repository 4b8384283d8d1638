/*
 * Finds a host's message by its key and draws one of the message's wordings by weight. Both
 * lookups return pointers into the vectors they search, so a result must be used or copied before
 * those change.
 */
#include "app/host_notifications/notifications.h"

#include <algorithm>

#include "core/runtime.h"
#include "core/text.h"

namespace Qor::Modules::HostNotifications {

void HostNotificationOption::Describe(Core::TypeTable<HostNotificationOption>& type) {
  type.Field("Weight", &HostNotificationOption::Weight)
      .Field("Paragraphs", &HostNotificationOption::Paragraphs);
}

// Joins the pages with nothing between them: "Hi." and "Bye." give "Hi.Bye."
std::string HostNotificationOption::FullText() const {
  return Core::Join(Paragraphs, "");
}

void HostNotification::Describe(Core::TypeTable<HostNotification>& type) {
  type.Field("Options", &HostNotification::Options);
}

const HostNotificationOption* HostNotification::GetOption() const {
  // A lone wording is taken whatever its weight, even 0.
  if (Options.size() == 1) return &Options.front();
  std::int32_t total = 0;
  for (const HostNotificationOption& option : Options) total += option.Weight;
  // Weights 1, 0 and 3 add up to 4: a draw of 1 takes the first, and 2 to 4 the third. The lower
  // limit of 1 keeps the range valid when all weights are 0, which ends in null.
  const std::int32_t drawn = Core::SharedRandom().Range(1, std::max(total, 1) + 1);

  const HostNotificationOption* choice = nullptr;
  std::int32_t sum = 0;
  for (const HostNotificationOption& option : Options) {
    if (sum >= drawn) break;
    if (option.Weight >= 1) choice = &option;
    sum += option.Weight;
  }
  return choice;
}

void KeyNotificationPair::Describe(Core::TypeTable<KeyNotificationPair>& type) {
  type.Field("Key", &KeyNotificationPair::Key).Field("Notification", &KeyNotificationPair::Notification);
}

void HostNotificationDictionary::Describe(Core::TypeTable<HostNotificationDictionary>& type) {
  type.Field("Notifications", &HostNotificationDictionary::Notifications);
}

const HostNotification* HostNotificationDictionary::Get(std::string_view key) const {
  // When a key occurs twice, the first entry wins.
  const auto found = std::ranges::find(Notifications, key, &KeyNotificationPair::Key);
  return found != Notifications.end() ? &found->Notification : nullptr;
}

}  // namespace Qor::Modules::HostNotifications
