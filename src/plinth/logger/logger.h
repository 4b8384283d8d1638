// The logger behind the QorLog facade. Feature code needs only "plinth/logger/qor_log.h".
#pragma once

#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/event.h"
#include "core/format.h"

namespace Plinth::Logger {

enum class LogLevel { DEBUG, WARNING, ERROR };

// What kind of console message a line is. The numbers are stored in the session log files.
enum class LogType { Error, Assert, Warning, Log, Exception };

// The area that a line belongs to. Modules may make channels of their own.
class QorLogChannel {
 public:
  explicit QorLogChannel(std::string name) : Name(std::move(name)) {}

  static QorLogChannel Common() { return QorLogChannel("Common"); }
  static QorLogChannel Runtime() { return QorLogChannel("Runtime"); }
  static QorLogChannel Purchasing() { return QorLogChannel("Purchasing"); }
  static QorLogChannel Ads() { return QorLogChannel("Ads"); }
  static QorLogChannel Analytics() { return QorLogChannel("Analytics"); }

  std::string ToString() const { return Name; }
  bool operator==(const QorLogChannel&) const = default;

  std::string Name;
};

using LogParameters = std::span<const Core::FormatArgument>;

// One call of the logger. Without parameters the message is taken literally, braces included.
struct LogEntry {
  QorLogChannel channel = QorLogChannel::Common();
  std::string_view className;
  std::string_view methodName;
  int lineNumber = 0;
  std::string_view message;
  LogParameters parameters;
};

// One line as the listeners get it.
struct LogMessage {
  QorLogChannel channel = QorLogChannel::Common();
  std::string className;
  std::string methodName;
  std::string message;
  std::string stackTrace;
  LogType type = LogType::Log;
};

using LogMessageReceivedDelegate = Core::Action<const LogMessage&>;

// Where breadcrumbs, handled exceptions, custom keys and user flows go.
class IQorAppAnalyticsLogger {
 public:
  virtual ~IQorAppAnalyticsLogger() = default;

  virtual void LeaveBreadcrumb(std::string_view message) = 0;
  virtual void LogHandledException(const std::exception& exception) = 0;
  virtual void SetUserId(std::string_view userId) = 0;
  virtual void SetCustomKeyValue(std::string_view key, std::string_view value) = 0;
  virtual void BeginUserFlow(std::string_view userFlowName) = 0;
  virtual void EndUserFlow(std::string_view userFlowName) = 0;
  virtual void FailUserFlow(std::string_view userFlowName) = 0;
  virtual void CancelUserFlow(std::string_view userFlowName) = 0;
  virtual void SetUserFlowValue(std::string_view userFlowName, std::int32_t value) = 0;
  virtual std::int32_t GetUserFlowValue(std::string_view userFlowName) = 0;
};

class IQorLogger : public IQorAppAnalyticsLogger {
 public:
  using IQorAppAnalyticsLogger::LogHandledException;

  virtual void LogDebug(const LogEntry& entry) = 0;
  virtual void LogWarning(const LogEntry& entry) = 0;
  virtual void LogError(const LogEntry& entry) = 0;
  virtual void LeaveBreadcrumbTrail(const LogEntry& entry) = 0;
  virtual void AdsLog(std::string_view message, LogParameters parameters) = 0;
  virtual void LogHandledException(const std::exception& exception, const LogEntry& entry) = 0;

  Core::Event<const LogMessage&> LogMessageReceived;
};

// Delivers each line to the listeners, then to the crash-report sink, then to Print.
class QorBaseLogger : public IQorLogger {
 public:
  // "[channel] class::method(): : line - message", or nothing for an entry without any of the three texts.
  static std::string GetLogString(const LogEntry& entry);

  // The sink must outlive the logger.
  QorBaseLogger& AddAppAnalyticsLogger(IQorAppAnalyticsLogger& sink);
  void SetLogLevel(LogLevel level = LogLevel::DEBUG) { appliedLogLevel = level; }

  void LogDebug(const LogEntry& entry) override;
  void LogWarning(const LogEntry& entry) override;
  void LogError(const LogEntry& entry) override;
  void LeaveBreadcrumbTrail(const LogEntry& entry) override;
  void AdsLog(std::string_view message, LogParameters parameters) override;
  void LogHandledException(const std::exception& exception, const LogEntry& entry) override;

  void LeaveBreadcrumb(std::string_view message) override;
  void LogHandledException(const std::exception& exception) override;
  void SetUserId(std::string_view userId) override;
  void SetCustomKeyValue(std::string_view key, std::string_view value) override;
  void BeginUserFlow(std::string_view userFlowName) override;
  void EndUserFlow(std::string_view userFlowName) override;
  void FailUserFlow(std::string_view userFlowName) override;
  void CancelUserFlow(std::string_view userFlowName) override;
  void SetUserFlowValue(std::string_view userFlowName, std::int32_t value) override;
  std::int32_t GetUserFlowValue(std::string_view userFlowName) override;

 protected:
  enum class LineStyle { Debug, Ads, Warning, Error, Plain, Exception };

  virtual void Print(LineStyle, const std::string&) {}

 private:
  void LogTrace(const LogEntry& entry, LineStyle style);
  void LogUserFlowInternally(std::string_view flowName, std::string_view step);
  void Deliver(const LogEntry& entry, std::string text, LogType type);

  IQorAppAnalyticsLogger* appAnalyticsLogger = nullptr;
  LogLevel appliedLogLevel = LogLevel::DEBUG;
};

// The logger that also writes every line, coloured, to the engine's log.
class QorRuntimeEditorLogger final : public QorBaseLogger {
 private:
  void Print(LineStyle style, const std::string& line) override;
};

}  // namespace Plinth::Logger
