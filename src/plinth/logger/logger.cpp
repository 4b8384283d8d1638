#include "plinth/logger/logger.h"

#include <stdexcept>

#include "core/runtime.h"

namespace Plinth::Logger {
namespace {

std::string FormattedText(const LogEntry& entry) {
  if (entry.parameters.empty()) return std::string(entry.message);
  return Core::FormatArguments(entry.message, entry.parameters);
}

std::string ChannelPrefix(const LogEntry& entry) {
  return Core::Format("[{0}] ", entry.channel);
}

std::string PrefixedText(const LogEntry& entry) {
  return ChannelPrefix(entry) + FormattedText(entry);
}

bool IsBlankEntry(const LogEntry& entry) {
  return entry.className.empty() && entry.methodName.empty() && entry.message.empty();
}

LogEntry WithoutCaller(LogEntry entry) {
  entry.className = {};
  entry.methodName = {};
  return entry;
}

LogEntry WithoutLine(LogEntry entry) {
  entry.lineNumber = 0;
  return entry;
}

}  // namespace

std::string QorBaseLogger::GetLogString(const LogEntry& entry) {
  if (IsBlankEntry(entry)) return {};
  std::string line = ChannelPrefix(entry) + Core::Format("{0}::{1}():", entry.className, entry.methodName);
  if (entry.lineNumber > 0) line += Core::Format(" : {0}", entry.lineNumber);
  if (!entry.message.empty()) line += " - " + FormattedText(entry);
  return line;
}

QorBaseLogger& QorBaseLogger::AddAppAnalyticsLogger(IQorAppAnalyticsLogger& sink) {
  appAnalyticsLogger = &sink;
  return *this;
}

void QorBaseLogger::LogDebug(const LogEntry& entry) {
  LogTrace(entry, LineStyle::Debug);
}

void QorBaseLogger::AdsLog(std::string_view message, LogParameters parameters) {
  LogTrace({.channel = QorLogChannel::Ads(), .message = message, .parameters = parameters}, LineStyle::Ads);
}

void QorBaseLogger::LogTrace(const LogEntry& entry, LineStyle style) {
  if (appliedLogLevel > LogLevel::DEBUG || IsBlankEntry(entry)) return;
  const std::string text = PrefixedText(entry);
  Deliver(WithoutCaller(entry), text, LogType::Log);
  if (appAnalyticsLogger != nullptr) appAnalyticsLogger->LeaveBreadcrumb(text);
  Print(style, GetLogString(WithoutLine(entry)));
}

void QorBaseLogger::LogWarning(const LogEntry& entry) {
  if (appliedLogLevel > LogLevel::WARNING || entry.message.empty()) return;
  Deliver(entry, PrefixedText(entry), LogType::Warning);
  Print(LineStyle::Warning, GetLogString(WithoutLine(WithoutCaller(entry))));
}

void QorBaseLogger::LogError(const LogEntry& entry) {
  if (entry.message.empty()) return;
  Deliver(entry, PrefixedText(entry), LogType::Error);
  if (appAnalyticsLogger != nullptr) {
    appAnalyticsLogger->LogHandledException(std::runtime_error(GetLogString(entry)));
  }
  Print(LineStyle::Error, GetLogString(WithoutCaller(entry)));
}

void QorBaseLogger::LeaveBreadcrumbTrail(const LogEntry& entry) {
  const std::string line = GetLogString(entry);
  if (line.empty()) return;
  const std::string breadcrumb = Core::Format("BREAD CRUMB -> {0}", line);
  Deliver(entry, line, LogType::Log);
  if (appAnalyticsLogger != nullptr) appAnalyticsLogger->LeaveBreadcrumb(breadcrumb);
  Print(LineStyle::Plain, breadcrumb);
}

void QorBaseLogger::LogHandledException(const std::exception& exception, const LogEntry& entry) {
  const std::string line = GetLogString(WithoutLine(entry));
  Deliver(entry, line, LogType::Exception);
  if (appAnalyticsLogger != nullptr) appAnalyticsLogger->LogHandledException(exception);
  if (line.empty()) {
    Print(LineStyle::Exception, Core::ShortName(typeid(exception)) + ": " + exception.what());
  } else {
    Print(LineStyle::Error, Core::Format("HANDLED EXCEPTION ->  {0}", line));
  }
}

void QorBaseLogger::LeaveBreadcrumb(std::string_view message) {
  LeaveBreadcrumbTrail({.message = message});
}

void QorBaseLogger::LogHandledException(const std::exception& exception) {
  LogHandledException(exception, {.message = exception.what()});
}

void QorBaseLogger::SetUserId(std::string_view userId) {
  if (appAnalyticsLogger != nullptr) appAnalyticsLogger->SetUserId(userId);
}

void QorBaseLogger::SetCustomKeyValue(std::string_view key, std::string_view value) {
  if (appAnalyticsLogger != nullptr) appAnalyticsLogger->SetCustomKeyValue(key, value);
}

void QorBaseLogger::BeginUserFlow(std::string_view userFlowName) {
  LogUserFlowInternally(userFlowName, "BEGAN");
  if (appAnalyticsLogger != nullptr) appAnalyticsLogger->BeginUserFlow(userFlowName);
}

void QorBaseLogger::EndUserFlow(std::string_view userFlowName) {
  LogUserFlowInternally(userFlowName, "ENDED");
  if (appAnalyticsLogger != nullptr) appAnalyticsLogger->EndUserFlow(userFlowName);
}

void QorBaseLogger::FailUserFlow(std::string_view userFlowName) {
  LogUserFlowInternally(userFlowName, "FAILED");
  if (appAnalyticsLogger != nullptr) appAnalyticsLogger->FailUserFlow(userFlowName);
}

void QorBaseLogger::CancelUserFlow(std::string_view userFlowName) {
  LogUserFlowInternally(userFlowName, "CANCELLED");
  if (appAnalyticsLogger != nullptr) appAnalyticsLogger->CancelUserFlow(userFlowName);
}

void QorBaseLogger::SetUserFlowValue(std::string_view userFlowName, std::int32_t value) {
  Deliver({}, Core::Format("USER FLOW VALUE [{0}] Value={1}", userFlowName, value), LogType::Log);
  if (appAnalyticsLogger != nullptr) appAnalyticsLogger->SetUserFlowValue(userFlowName, value);
}

std::int32_t QorBaseLogger::GetUserFlowValue(std::string_view userFlowName) {
  return appAnalyticsLogger != nullptr ? appAnalyticsLogger->GetUserFlowValue(userFlowName) : 0;
}

void QorBaseLogger::LogUserFlowInternally(std::string_view flowName, std::string_view step) {
  const std::string mark = Core::Format("USER FLOW -> [{1}] - {0}", step, flowName);
  Deliver({}, GetLogString({.message = mark}), LogType::Log);
  Print(LineStyle::Plain, mark);
}

void QorBaseLogger::Deliver(const LogEntry& entry, std::string text, LogType type) {
  LogMessageReceived.Raise({.channel = entry.channel,
                            .className = std::string(entry.className),
                            .methodName = std::string(entry.methodName),
                            .message = std::move(text),
                            .type = type});
}

void QorRuntimeEditorLogger::Print(LineStyle style, const std::string& line) {
  switch (style) {
    case LineStyle::Debug:
      return Core::Log(Core::LogLevel::Debug, Core::Format("<color=green>{0}</color>", line));
    case LineStyle::Ads:
      return Core::Log(Core::LogLevel::Debug, Core::Format("<color=cyan>{0}</color>", line));
    case LineStyle::Warning:
      return Core::Log(Core::LogLevel::Warning, Core::Format("<color=yellow>{0}</color>", line));
    case LineStyle::Error:
      return Core::Log(Core::LogLevel::Error, Core::Format("<color=red>{0}</color>", line));
    case LineStyle::Plain:
      return Core::Log(Core::LogLevel::Debug, line);
    case LineStyle::Exception:
      return Core::Log(Core::LogLevel::Exception, line);
  }
}

}  // namespace Plinth::Logger
