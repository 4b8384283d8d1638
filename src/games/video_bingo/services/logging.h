// How the game reports: breadcrumbs and the errors that it catches go to the app's logger for games.
//
//   } catch (const std::exception& error) {
//     VBLog::LogHandledException(LogException("[CardMediator]: Cleanup: Error", error));
//   }
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace com::qorgames::videobingo {

// An error that the game caught, wrapped and reported. Its cause, when there is one, is kept.
class LogException : public std::runtime_error {
 public:
  LogException() : std::runtime_error("") {}
  explicit LogException(const std::string& message) : std::runtime_error(message) {}
  LogException(const std::string& message, const std::exception& inner)
      : std::runtime_error(message), innerMessage(inner.what()), hasInner(true) {}
  LogException(const std::string& message, std::exception_ptr inner);

  const std::string& InnerMessage() const { return innerMessage; }
  bool HasInner() const { return hasInner; }

 private:
  std::string innerMessage;
  bool hasInner = false;
};

namespace ExceptionsForLogs {
inline constexpr char EXC_CONFIG_ERROR[] = "Config Error: the game configuration never arrived";
}

class VBLog {
 public:
  // The text arrives as the method of the app's breadcrumb.
  static void LeaveBreadcrumb(std::string_view breadcrumb);
  static void LeaveBreadcrumb(std::string_view className, std::string_view methodName,
                              std::string_view messageFormat, std::string_view formatParameter = {});
  static void LogHandledException(const std::exception& exception);
  // Wrapped in a plain error, not a LogException.
  static void LogHandledException(const std::string& message);
  // Reports the error that is being handled, wrapped with the given text.
  static void LogCurrentException(const std::string& message);
  static void Clean() {}
};

}  // namespace com::qorgames::videobingo
