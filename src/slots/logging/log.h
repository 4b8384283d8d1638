#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/format.h"

namespace Qor::Slots::Logging {

// The kit's own diagnostic lines, written straight to the engine's log. Formats are those of Core::Format.
class Log {
 public:
  enum FilterValues : std::int32_t { Info = 2, Debug = 4, Warning = 8, Error = 16 };

  static constexpr std::string_view RED = "<color=red>";
  static constexpr std::string_view YELLOW = "<color=yellow>";
  static constexpr std::string_view GREEN = "<color=green>";
  static constexpr std::string_view GREY = "<color=grey>";
  static constexpr std::string_view END_COLOR = "</color>";

  // When false nothing at all is written.
  static inline bool activated = true;

  // The levels that are written. It belongs to the process, so the game installed last decides.
  static std::int32_t& LogFilterMask();
  static bool IsWritten(FilterValues level) { return (LogFilterMask() & level) != 0; }

  template <class... Args>
  static void INFO(std::string_view format, const Args&... data) {
    Write(Info, format, data...);
  }
  template <class... Args>
  static void DEBUG(std::string_view format, const Args&... data) {
    Write(Debug, format, data...);
  }
  template <class... Args>
  static void WARNING(std::string_view format, const Args&... data) {
    Write(Warning, format, data...);
  }
  template <class... Args>
  static void ERROR(std::string_view format, const Args&... data) {
    Write(Error, format, data...);
  }

 private:
  template <class... Args>
  static void Write(FilterValues level, std::string_view format, const Args&... data) {
    if (IsWritten(level) && activated) WriteLine(level, Core::Format(format, data...));
  }
  static void WriteLine(FilterValues level, const std::string& text);
};

}  // namespace Qor::Slots::Logging

namespace Qor::Slots {
using Logging::Log;
}
