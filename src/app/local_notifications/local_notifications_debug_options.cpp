/*
 * Adds a debug console action that submits a test reminder one minute ahead, through the same
 * service interface that other reminders use.
 */
#include "app/local_notifications/local_notifications_debug_options.h"

#include "app/local_notifications/local_notifications.h"
#include "core/runtime.h"
#include "core/text.h"
#include "plinth/logger/qor_log.h"

namespace DebugPanel {

using Engine::Debug::Option;
using Plinth::QorLog;

namespace {

constexpr char kCategory[] = "Local Notifications";

}  // namespace

// Without a console no container is made and options stays empty.
void LocalNotificationsSROptions::Initialize() {
  if (SharedConsole() == nullptr) return;
  options = Core::Make<Engine::Debug::OptionContainer>();
  options->AddOption(Option::Action("Trigger local notification in 1 minute",
                                    {this, [this] { TestLocalNotification(1); }}, kCategory, 0));
  AddOptionContainer(*options);
}

void LocalNotificationsSROptions::TestLocalNotification(int minutes) {
  QorLog::LogDebug("Triggering local notification in {0} minute(s)", minutes);
  // The minutes are part of the message, and a reminder replaces those with the same message.
  // Pressing the action twice therefore leaves one pending test, while a call with 5 would add a
  // second beside it.
  const std::string message = Core::Format("This is a local notification test in {0}", minutes);
  const Core::DateTime fireTime = Core::UtcNow().ToLocalTime().AddMinutes(minutes).ToUniversalTime();
  notifications.SubmitNotification(
      {"Test notification", message, fireTime, notifications.HourlyBonusChannel()});
}

}  // namespace DebugPanel
