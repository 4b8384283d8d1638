// The local notifications' page of the debug console.
#pragma once

#include "core/container.h"
#include "engine/debug/console.h"

namespace Qor::Modules::Messaging::LocalNotifications {
class ILocalNotificationService;
}

namespace DebugPanel {

// Schedules a test reminder, to see it reach the device's scheduler when the app loses focus.
class LocalNotificationsSROptions final : public Engine::Debug::OptionsPage, public Core::IInitializable {
 public:
  explicit LocalNotificationsSROptions(
      Qor::Modules::Messaging::LocalNotifications::ILocalNotificationService& notifications)
      : notifications(notifications) {}

  // Lists the page where there is a console.
  void Initialize() override;
  // A reminder "Test notification" that fires `minutes` from now, on the hourly bonus's channel.
  void TestLocalNotification(int minutes);

 private:
  Qor::Modules::Messaging::LocalNotifications::ILocalNotificationService& notifications;
  Core::Own<Engine::Debug::OptionContainer> options;
};

}  // namespace DebugPanel
