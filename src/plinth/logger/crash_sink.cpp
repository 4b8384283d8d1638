/*
 * Passes breadcrumbs, handled exceptions, the user id and custom keys on to the reporter given to
 * Connect. Nothing is queued before that, so earlier calls are lost. User flows have no call of
 * their own: their steps become breadcrumbs and their value a custom key.
 */
#include "plinth/logger/crash_sink.h"

#include "core/runtime.h"

namespace Plinth::Logger::Firebase {

FirebaseCrashalyticsLogger& FirebaseCrashalyticsLogger::Instance() {
  return Core::Runtime::Current().Local<FirebaseCrashalyticsLogger>();
}

// Writes to Core's log and not to QorLog, whose errors would come back to this sink. An
// unavailable reporter leaves `app` as it was.
void FirebaseCrashalyticsLogger::Connect(Engine::CrashReporter& reporter) {
  if (!reporter.available) {
    Core::LogError(Core::Format("Could not resolve all Firebase dependencies: {0}", "Unavailable"));
    return;
  }
  app = reporter;
  Core::LogWarning("FIREBASE UP!");
}

void FirebaseCrashalyticsLogger::LeaveBreadcrumb(std::string_view message) {
  if (app) app->Log(message);
}

void FirebaseCrashalyticsLogger::LogHandledException(const std::exception& exception) {
  // Only the text of what() is passed on, not the exception's type.
  if (app) app->RecordException(exception.what());
}

void FirebaseCrashalyticsLogger::SetUserId(std::string_view userId) {
  if (app) app->SetUserId(userId);
}

void FirebaseCrashalyticsLogger::SetCustomKeyValue(std::string_view key, std::string_view value) {
  if (app) app->SetCustomKey(key, value);
}

void FirebaseCrashalyticsLogger::BeginUserFlow(std::string_view userFlowName) {
  LeaveBreadcrumb(Core::Format("Begin user flow {0}", userFlowName));
}

void FirebaseCrashalyticsLogger::EndUserFlow(std::string_view userFlowName) {
  LeaveBreadcrumb(Core::Format("End user flow {0}", userFlowName));
}

void FirebaseCrashalyticsLogger::FailUserFlow(std::string_view userFlowName) {
  LeaveBreadcrumb(Core::Format("Fail user flow {0}", userFlowName));
}

void FirebaseCrashalyticsLogger::CancelUserFlow(std::string_view userFlowName) {
  LeaveBreadcrumb(Core::Format("Cancel user flow {0}", userFlowName));
}

// The flow's name is the key, so a value of 3 is sent as "3" under that name. It cannot be read
// back: GetUserFlowValue returns 0.
void FirebaseCrashalyticsLogger::SetUserFlowValue(std::string_view userFlowName, std::int32_t value) {
  SetCustomKeyValue(userFlowName, std::to_string(value));
}

}  // namespace Plinth::Logger::Firebase
