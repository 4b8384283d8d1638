/*
 * Passes the game's breadcrumbs and caught errors to the app's QorLog. LogException turns a cause
 * into text when it is built, and LogHandledException joins that text to the message before
 * reporting. LogCurrentException feeds the same path with the error being handled.
 */
#include "games/video_bingo/services/logging.h"

#include "host/common.h"

namespace com::qorgames::videobingo {
namespace {

std::string MessageOf(std::exception_ptr inner) {
  try {
    // An exception_ptr can be read only by rethrowing it. A null one skips both catches and gives
    // empty text.
    if (inner) std::rethrow_exception(inner);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown error";
  }
  return {};
}

}  // namespace

using Qor::Common::Logger::QorLog;

LogException::LogException(const std::string& message, std::exception_ptr inner)
    : std::runtime_error(message), innerMessage(MessageOf(inner)), hasInner(inner != nullptr) {}

void VBLog::LeaveBreadcrumb(std::string_view breadcrumb) {
  QorLog::LeaveBreadcrumbTrail(Plinth::Logger::LogText("", breadcrumb, "", -1), std::string());
}

void VBLog::LeaveBreadcrumb(std::string_view className, std::string_view methodName,
                            std::string_view messageFormat, std::string_view formatParameter) {
  QorLog::LeaveBreadcrumbTrail(Plinth::Logger::LogText(className, methodName, messageFormat, -1),
                               std::string(formatParameter));
}

void VBLog::LogHandledException(const std::exception& exception) {
  if (const auto* wrapped = dynamic_cast<const LogException*>(&exception); wrapped && wrapped->HasInner()) {
    // Message "Cleanup" with cause "bad key" is reported as "Cleanup <- bad key".
    QorLog::LogHandledException(
        LogException(std::string(wrapped->what()) + " <- " + wrapped->InnerMessage()));
    return;
  }
  QorLog::LogHandledException(exception);
}

void VBLog::LogHandledException(const std::string& message) {
  QorLog::LogHandledException(std::runtime_error(message));
}

// Call it inside a catch block; elsewhere std::current_exception is null and only the message is
// reported.
void VBLog::LogCurrentException(const std::string& message) {
  LogHandledException(LogException(message, std::current_exception()));
}

}  // namespace com::qorgames::videobingo
