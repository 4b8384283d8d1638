/*
 * Carries the calls of the QorLog facade to a logger held by the current runtime, with the crash
 * sink attached. The header's templates pack the arguments, and the Write functions join them with
 * channel, caller and message into a LogEntry. That entry borrows its texts, so it must not be
 * kept after the call. Breadcrumbs are also raised on an event of their own, once the logger has
 * had them.
 */
#include "plinth/logger/qor_log.h"

#include "core/numbers.h"
#include "core/runtime.h"
#include "plinth/logger/crash_sink.h"

namespace Plinth::Logger {
namespace {

// Indexed by LogVariableKey, so the order must match the enum: ScreenName is 3 and finds the
// fourth name. Change both together.
constexpr std::array<std::string_view, 7> kLogVariableNames = {
    "AppLastState", "AppCurrentState", "AppLastTrigger", "ScreenName",
    "LastGameId",   "ModalState",      "LastPopupName"};

// The constructor attaches the sink, so no line is logged before it is in place.
struct QorLogState {
  QorLogState() { logger.AddAppAnalyticsLogger(Firebase::FirebaseCrashalyticsLogger::Instance()); }

  QorRuntimeEditorLogger logger;
  Core::Event<std::string_view, std::string_view, std::string_view> breadcrumbLeft;
};

QorLogState& LogState() {
  return Core::Runtime::Current().Local<QorLogState>();
}

// "Run" out of "void Game::(anonymous namespace)::Loader::Run(int)"; for a lambda, the function around it.
std::string_view MemberOfSignature(std::string_view signature) {
  // In the example the first "(" opens "(anonymous namespace)" and is skipped; the next opens
  // "(int)" and ends the name. The last colon before it marks where "Run" starts. Without a
  // separator the whole text is kept, as npos + 1 is 0.
  std::size_t end = signature.find('(');
  while (end != std::string_view::npos && signature.substr(end).starts_with("(anonymous")) {
    end = signature.find('(', end + 1);
  }
  const std::string_view qualified = signature.substr(0, end);
  return qualified.substr(qualified.find_last_of(": *&") + 1);
}

// "src/shop/Cart.cpp" gives "Cart". A path without a slash or a dot is kept whole at that end.
std::string_view StemOfPath(std::string_view path) {
  const std::string_view file = path.substr(path.rfind('/') + 1);
  return file.substr(0, file.rfind('.'));
}

// The values are matched by position, so their order must follow the fields of LogEntry.
LogEntry EntryOf(const QorLogChannel& channel, const LogText& text, LogParameters parameters) {
  return {channel, text.className, text.methodName, text.line, text.message, parameters};
}

}  // namespace

// className receives the file's path, not a class, and isCallerGiven stays false, which WriteDebug
// relies on.
LogText::LogText(std::source_location caller, std::string_view message)
    : className(caller.file_name()),
      methodName(MemberOfSignature(caller.function_name())),
      message(message),
      line(static_cast<int>(caller.line())) {}

void QorLog::Init() {
  LogState();
}

IQorLogger& QorLog::Logger() {
  return LogState().logger;
}

Core::Event<std::string_view, std::string_view, std::string_view>& QorLog::OnLeaveBreadcrumbTrail() {
  return LogState().breadcrumbLeft;
}

void QorLog::WriteDebug(const QorLogChannel& channel, const LogText& text, LogParameters parameters) {
  // A caller that was only captured by default is dropped, so a debug line names its caller only
  // if one was written by hand.
  Logger().LogDebug(EntryOf(channel, text.isCallerGiven ? text : LogText("", "", text.message), parameters));
}

void QorLog::WriteWarning(const QorLogChannel& channel, const LogText& text, LogParameters parameters) {
  Logger().LogWarning(EntryOf(channel, text, parameters));
}

void QorLog::WriteError(const QorLogChannel& channel, const LogText& text, LogParameters parameters) {
  Logger().LogError(EntryOf(channel, text, parameters));
}

void QorLog::WriteBreadcrumb(const QorLogChannel& channel, const LogText& text, LogParameters parameters) {
  LogEntry entry = EntryOf(channel, text, parameters);
  // Shortened before both uses, so the logger and the event report the same name.
  entry.className = StemOfPath(entry.className);
  Logger().LeaveBreadcrumbTrail(entry);
  OnLeaveBreadcrumbTrail().Raise(entry.className, entry.methodName, entry.message);
}

void QorLog::LeaveBreadcrumbTrail(std::source_location caller) {
  // The message is empty, but the entry is not blank, because the caller's file and function fill
  // it.
  WriteBreadcrumb(QorLogChannel::Common(), LogText(caller, ""), {});
}

void QorLog::LogHandledException(const std::exception& exception) {
  Logger().LogHandledException(exception);
}

void QorLog::SetUserId(std::string_view userId) {
  Logger().SetUserId(userId);
}

void QorLog::SetVariableKeyValue(LogVariableKey key, std::string_view value) {
  Logger().SetCustomKeyValue(Core::At(kLogVariableNames, static_cast<int>(key)), value);
}

void QorLog::BeginUserFlow(Flow flow) {
  // The temporary string lives until the call returns, which is as long as the borrowed view may
  // be used.
  Logger().BeginUserFlow(flow.ToString());
}

void QorLog::EndUserFlow(Flow flow) {
  Logger().EndUserFlow(flow.ToString());
}

void QorLog::FailUserFlow(Flow flow) {
  Logger().FailUserFlow(flow.ToString());
}

void QorLog::CancelUserFlow(Flow flow) {
  Logger().CancelUserFlow(flow.ToString());
}

void QorLog::SetUserFlowValue(Flow flow, std::int32_t value) {
  Logger().SetUserFlowValue(flow.ToString(), value);
}

// Gives 0 with the crash sink attached, as that sink does not keep values.
std::int32_t QorLog::GetUserFlowValue(Flow flow) {
  return Logger().GetUserFlowValue(flow.ToString());
}

}  // namespace Plinth::Logger
