/*
 * Keeps channels and pending notifications in lists without duplicate ids, and a history that only
 * grows.
 */
#include "engine/device/local_notifications.h"

#include <algorithm>

#include "core/runtime.h"

namespace Engine {

void LocalNotificationScheduler::RegisterChannel(NotificationChannel channel) {
  // Erased before adding, so a channel registered again moves to the end.
  std::erase_if(channels, [&](const NotificationChannel& known) { return known.id == channel.id; });
  channels.push_back(std::move(channel));
}

void LocalNotificationScheduler::Schedule(ScheduledNotification notification) {
  if (std::ranges::none_of(channels, [&](const auto& known) { return known.id == notification.channel; })) {
    Core::LogWarning("A local notification on the unknown channel '" + notification.channel + "' is dropped");
    return;
  }
  Cancel(notification.id);
  // The history copies the notification before the next line moves it away.
  history.push_back(notification);
  scheduled.push_back(std::move(notification));
}

void LocalNotificationScheduler::Cancel(std::int32_t id) {
  std::erase_if(scheduled, [id](const ScheduledNotification& known) { return known.id == id; });
}

}  // namespace Engine
