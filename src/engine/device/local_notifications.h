#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/object.h"

namespace Engine {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  bool showsBadge = true;
  bool bypassesDoNotDisturb = false;
  bool lights = false;
  bool vibrates = false;
  // "Private": the lock screen hides the text.
  std::string lockScreenVisibility = "Private";
};

// What the platform would show at `fireTime`.
struct ScheduledNotification {
  std::int32_t id = 0;
  std::string channel;
  std::string title;
  std::string text;
  // Local time.
  Core::DateTime fireTime;
  std::int32_t badgeNumber = 0;
  std::string smallIcon;
  std::string largeIcon;
  // Red, green, blue and alpha.
  float color[4] = {1, 1, 1, 1};
  bool bigTextStyle = false;
  bool cancelledWhenTapped = true;
};

// Stands in for the platform's scheduler of local notifications. It shows nothing; it records the channels
// and what is scheduled, for tests and the driver to read.
class LocalNotificationScheduler final : public Core::Object {
 public:
  // Replaces a channel with the same id.
  void RegisterChannel(NotificationChannel channel);
  // Replaces a notification with the same id. An unknown channel is a warning, as the platform would drop it.
  void Schedule(ScheduledNotification notification);
  void Cancel(std::int32_t id);

  const std::vector<NotificationChannel>& Channels() const { return channels; }
  // In the order they were scheduled.
  const std::vector<ScheduledNotification>& Scheduled() const { return scheduled; }
  // Every notification scheduled since start, also those cancelled or replaced since.
  const std::vector<ScheduledNotification>& History() const { return history; }

 private:
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> scheduled;
  std::vector<ScheduledNotification> history;
};

}  // namespace Engine
