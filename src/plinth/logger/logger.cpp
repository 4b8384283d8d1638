/*
 * Turns a log call into texts for up to three receivers: the listeners of LogMessageReceived, the
 * crash-report sink if one was added, and Print, which does nothing unless a subclass overrides
 * it. The level applies to debug, ads and warning lines only; errors, breadcrumbs, exceptions and
 * user flows pass at any level. Entries only borrow their texts, so formatted strings live in
 * locals until the last receiver has had them.
 */
#include "plinth/logger/logger.h"

#include <stdexcept>

#include "core/runtime.h"

namespace Plinth::Logger {
namespace {

// The message with its parameters put in, which are kept in `formatted` when there are any.
std::string_view MessageText(const LogEntry& entry, std::string& formatted) {
  // The view points into the entry or into `formatted`, so the caller must keep both alive and
  // unchanged while using it.
  if (entry.parameters.empty()) return entry.message;
  formatted = Core::FormatArguments(entry.message, entry.parameters);
  return formatted;
}

void AppendChannelPrefix(std::string& line, const LogEntry& entry) {
  line.append("[").append(entry.channel.Name).append("] ");
}

// "[channel] message"
std::string PrefixedText(const LogEntry& entry, std::string_view message) {
  std::string line;
  // The 3 stands for the two brackets and the space: channel Ads with message Ready gives 3 + 3 +
  // 5 = 11, the length of "[Ads] Ready".
  line.reserve(entry.channel.Name.size() + 3 + message.size());
  AppendChannelPrefix(line, entry);
  line.append(message);
  return line;
}

// A channel or a line number alone does not count as content. The message is tested as written,
// before its parameters go in.
bool IsBlankEntry(const LogEntry& entry) {
  return entry.className.empty() && entry.methodName.empty() && entry.message.empty();
}

// GetLogString, with the message already formatted.
std::string LogString(const LogEntry& entry, std::string_view message) {
  if (IsBlankEntry(entry)) return {};
  // Zero or less means that no line is known, and the number is left out with its separator.
  const std::string number = entry.lineNumber > 0 ? std::to_string(entry.lineNumber) : std::string();
  std::string line;
  line.reserve(entry.channel.Name.size() + 3 + entry.className.size() + 2 + entry.methodName.size() + 3 +
               (number.empty() ? 0 : 3 + number.size()) + (entry.message.empty() ? 0 : 3 + message.size()));
  AppendChannelPrefix(line, entry);
  line.append(entry.className).append("::").append(entry.methodName).append("():");
  if (!number.empty()) line.append(" : ").append(number);
  if (!entry.message.empty()) line.append(" - ").append(message);
  return line;
}

// Works on a copy, so the caller's entry keeps its class and method for the receivers that need
// them.
LogEntry WithoutCaller(LogEntry entry) {
  entry.className = {};
  entry.methodName = {};
  return entry;
}

LogEntry WithoutLine(LogEntry entry) {
  entry.lineNumber = 0;
  return entry;
}

std::string Coloured(std::string_view colour, std::string_view line) {
  constexpr std::string_view kOpen = "<color=";
  constexpr std::string_view kClose = "</color>";
  std::string text;
  // The single 1 is the ">" that ends the opening tag, as in "<color=red>text</color>".
  text.reserve(kOpen.size() + colour.size() + 1 + line.size() + kClose.size());
  text.append(kOpen).append(colour).append(">").append(line).append(kClose);
  return text;
}

}  // namespace

std::string QorBaseLogger::GetLogString(const LogEntry& entry) {
  std::string formatted;
  return LogString(entry, MessageText(entry, formatted));
}

// There is one sink at a time, so a second call replaces the first. Returns the logger for
// chaining.
QorBaseLogger& QorBaseLogger::AddAppAnalyticsLogger(IQorAppAnalyticsLogger& sink) {
  appAnalyticsLogger = &sink;
  return *this;
}

void QorBaseLogger::LogDebug(const LogEntry& entry) {
  LogTrace(entry, LineStyle::Debug);
}

// Has no caller or line to report. It goes through LogTrace, so it is dropped together with debug
// lines when the level is raised.
void QorBaseLogger::AdsLog(std::string_view message, LogParameters parameters) {
  LogTrace({.channel = QorLogChannel::Ads(), .message = message, .parameters = parameters}, LineStyle::Ads);
}

// The message is formatted once for all three texts.
void QorBaseLogger::LogTrace(const LogEntry& entry, LineStyle style) {
  // A dropped trace reaches nobody, not even the sink. An entry with a class or method but no
  // message still passes.
  if (appliedLogLevel > LogLevel::DEBUG || IsBlankEntry(entry)) return;
  std::string formatted;
  const std::string_view message = MessageText(entry, formatted);
  const std::string text = PrefixedText(entry, message);
  // Listeners get empty class and method fields here, and only the printed line names the caller.
  Deliver(WithoutCaller(entry), text, LogType::Log);
  if (appAnalyticsLogger != nullptr) appAnalyticsLogger->LeaveBreadcrumb(text);
  Print(style, LogString(WithoutLine(entry), message));
}

void QorBaseLogger::LogWarning(const LogEntry& entry) {
  // Unlike a trace, a warning needs a message; a caller alone is not enough.
  if (appliedLogLevel > LogLevel::WARNING || entry.message.empty()) return;
  std::string formatted;
  const std::string_view message = MessageText(entry, formatted);
  // Listeners get the caller in separate fields, not in the text. Warnings are not passed to the
  // sink.
  Deliver(entry, PrefixedText(entry, message), LogType::Warning);
  Print(LineStyle::Warning, LogString(WithoutLine(WithoutCaller(entry)), message));
}

void QorBaseLogger::LogError(const LogEntry& entry) {
  if (entry.message.empty()) return;
  std::string formatted;
  const std::string_view message = MessageText(entry, formatted);
  Deliver(entry, PrefixedText(entry, message), LogType::Error);
  if (appAnalyticsLogger != nullptr) {
    // The sink accepts only exceptions, so the full line, with caller and line number, is wrapped
    // in one.
    appAnalyticsLogger->LogHandledException(std::runtime_error(LogString(entry, message)));
  }
  Print(LineStyle::Error, LogString(WithoutCaller(entry), message));
}

void QorBaseLogger::LeaveBreadcrumbTrail(const LogEntry& entry) {
  const std::string line = GetLogString(entry);
  if (line.empty()) return;
  const std::string breadcrumb = Core::Format("BREAD CRUMB -> {0}", line);
  // Listeners get the line without the "BREAD CRUMB" mark, which only the sink and Print receive.
  Deliver(entry, line, LogType::Log);
  if (appAnalyticsLogger != nullptr) appAnalyticsLogger->LeaveBreadcrumb(breadcrumb);
  Print(LineStyle::Plain, breadcrumb);
}

// Listeners see only what the entry says, so a caller who wants the exception's text there must
// put it in the entry. The sink gets the exception itself.
void QorBaseLogger::LogHandledException(const std::exception& exception, const LogEntry& entry) {
  const std::string line = GetLogString(WithoutLine(entry));
  Deliver(entry, line, LogType::Exception);
  if (appAnalyticsLogger != nullptr) appAnalyticsLogger->LogHandledException(exception);
  // A blank entry leaves nothing to print, so the exception's type and text stand in for it.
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
  // The text goes in without parameters, so braces inside what() are kept as they are.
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
  // Goes to the listeners and the sink but is not printed. The default entry puts it on the Common
  // channel.
  Deliver({}, Core::Format("USER FLOW VALUE [{0}] Value={1}", userFlowName, value), LogType::Log);
  if (appAnalyticsLogger != nullptr) appAnalyticsLogger->SetUserFlowValue(userFlowName, value);
}

// A result of 0 may also mean that there is no sink.
std::int32_t QorBaseLogger::GetUserFlowValue(std::string_view userFlowName) {
  return appAnalyticsLogger != nullptr ? appAnalyticsLogger->GetUserFlowValue(userFlowName) : 0;
}

void QorBaseLogger::LogUserFlowInternally(std::string_view flowName, std::string_view step) {
  // The placeholders are numbered, and the flow is argument 1: step BEGAN of flow BOOT gives "USER
  // FLOW -> [BOOT] - BEGAN".
  const std::string mark = Core::Format("USER FLOW -> [{1}] - {0}", step, flowName);
  Deliver({}, GetLogString({.message = mark}), LogType::Log);
  Print(LineStyle::Plain, mark);
}

// Copies the borrowed class and method, so a listener may copy the message and keep it after the
// call. The stack trace stays empty.
void QorBaseLogger::Deliver(const LogEntry& entry, std::string text, LogType type) {
  LogMessageReceived.Raise({.channel = entry.channel,
                            .className = std::string(entry.className),
                            .methodName = std::string(entry.methodName),
                            .message = std::move(text),
                            .type = type});
}

void QorRuntimeEditorLogger::Print(LineStyle style, const std::string& line) {
  // There is no default case, so a new LineStyle needs a case here or its lines are not written.
  switch (style) {
    case LineStyle::Debug:
      return Core::Log(Core::LogLevel::Debug, Coloured("green", line));
    case LineStyle::Ads:
      return Core::Log(Core::LogLevel::Debug, Coloured("cyan", line));
    case LineStyle::Warning:
      return Core::Log(Core::LogLevel::Warning, Coloured("yellow", line));
    case LineStyle::Error:
      return Core::Log(Core::LogLevel::Error, Coloured("red", line));
    case LineStyle::Plain:
      return Core::Log(Core::LogLevel::Debug, line);
    case LineStyle::Exception:
      return Core::Log(Core::LogLevel::Exception, line);
  }
}

}  // namespace Plinth::Logger
