// The logging facade of the app:
//
//   QorLog::LogDebug("Loaded {0} in {1} ms", bundle, milliseconds);
//   QorLog::LogError(QorLogChannel::Purchasing(), "No product {0}", sku);
//   QorLog::LogDebug({"StoreService", "Fetch", "Fetched {0}"}, count);  // with a caller of your choice
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

#include "plinth/logger/logger.h"

namespace Plinth::Logger {

// The custom keys of a crash report.
enum class LogVariableKey : std::uint8_t {
  AppLastState,
  AppCurrentState,
  AppLastTrigger,
  ScreenName,
  LastGameId,
  ModalState,
  LastPopupName,
};

namespace CrashAnalytics {

// A named stretch of the player's journey: `constexpr CrashAnalyticsFlow kBootstrapFlow{"BOOTSTRAP"};`
class CrashAnalyticsFlow {
 public:
  constexpr explicit CrashAnalyticsFlow(std::string_view name) : name(name) {}
  std::string ToString() const { return std::string(name); }

 private:
  std::string_view name;
};

}  // namespace CrashAnalytics

// A message and who wrote it: by default the place of the call. It borrows its texts.
struct LogText {
  template <std::convertible_to<std::string_view> Text>
  LogText(const Text& message, std::source_location caller = std::source_location::current())
      : LogText(caller, message) {}
  LogText(std::source_location caller, std::string_view message);
  // A caller named by hand, at the line of the call unless one is given.
  LogText(std::string_view className, std::string_view methodName, std::string_view message,
          std::source_location caller = std::source_location::current())
      : LogText(className, methodName, message, static_cast<int>(caller.line())) {}
  LogText(std::string_view className, std::string_view methodName, std::string_view message, int line)
      : className(className), methodName(methodName), message(message), line(line), isCallerGiven(true) {}

  std::string_view className;
  std::string_view methodName;
  std::string_view message;
  int line = 0;
  bool isCallerGiven = false;
};

// Messages take numbered placeholders, as Core::Format does; without parameters they are taken literally.
class QorLog {
 public:
  using Flow = CrashAnalytics::CrashAnalyticsFlow;

  // Creates the logger; any other call does so too.
  static void Init();
  static IQorLogger& Logger();
  // Raised with the file name, the member name and the message of every breadcrumb.
  static Core::Event<std::string_view, std::string_view, std::string_view>& OnLeaveBreadcrumbTrail();

  template <class... Args>
  static void LogDebug(const LogText& text, const Args&... args) {
    WriteDebug(QorLogChannel::Common(), text, Pack(args...));
  }
  template <class... Args>
  static void LogDebug(const QorLogChannel& channel, const LogText& text, const Args&... args) {
    WriteDebug(channel, text, Pack(args...));
  }

  template <class... Args>
  static void LogWarning(const LogText& text, const Args&... args) {
    WriteWarning(QorLogChannel::Common(), text, Pack(args...));
  }
  template <class... Args>
  static void LogWarning(const QorLogChannel& channel, const LogText& text, const Args&... args) {
    WriteWarning(channel, text, Pack(args...));
  }

  template <class... Args>
  static void LogError(const LogText& text, const Args&... args) {
    WriteError(QorLogChannel::Common(), text, Pack(args...));
  }
  template <class... Args>
  static void LogError(const QorLogChannel& channel, const LogText& text, const Args&... args) {
    WriteError(channel, text, Pack(args...));
  }

  template <class... Args>
  static void AdsLog(std::string_view message, const Args&... args) {
    Logger().AdsLog(message, Pack(args...));
  }

  static void LeaveBreadcrumbTrail(std::source_location caller = std::source_location::current());
  template <class... Args>
  static void LeaveBreadcrumbTrail(const LogText& text, const Args&... args) {
    WriteBreadcrumb(QorLogChannel::Common(), text, Pack(args...));
  }
  template <class... Args>
  static void LeaveBreadcrumbTrail(const QorLogChannel& channel, const LogText& text, const Args&... args) {
    WriteBreadcrumb(channel, text, Pack(args...));
  }

  static void LogHandledException(const std::exception& exception);
  static void SetUserId(std::string_view userId);
  static void SetVariableKeyValue(LogVariableKey key, std::string_view value);

  static void BeginUserFlow(Flow flow);
  static void EndUserFlow(Flow flow);
  static void FailUserFlow(Flow flow);
  static void CancelUserFlow(Flow flow);
  static void SetUserFlowValue(Flow flow, std::int32_t value);
  static std::int32_t GetUserFlowValue(Flow flow);

 private:
  template <class... Args>
  static std::array<Core::FormatArgument, sizeof...(Args)> Pack(const Args&... args) {
    return {Core::FormatArgument(args)...};
  }

  static void WriteDebug(const QorLogChannel& channel, const LogText& text, LogParameters parameters);
  static void WriteWarning(const QorLogChannel& channel, const LogText& text, LogParameters parameters);
  static void WriteError(const QorLogChannel& channel, const LogText& text, LogParameters parameters);
  static void WriteBreadcrumb(const QorLogChannel& channel, const LogText& text, LogParameters parameters);
};

}  // namespace Plinth::Logger

namespace Plinth {
using Logger::QorLog;
using Logger::QorLogChannel;
}  // namespace Plinth
