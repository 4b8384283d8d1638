/*
 * Keeps the level mask in runtime-local storage and turns a line into a coloured engine log entry.
 * The header tests the mask before it formats any text, so by the time a line is written here its
 * level has already passed.
 */
#include "slots/logging/log.h"

#include "core/runtime.h"

namespace Qor::Slots::Logging {
namespace {

struct KitLogFilter {
  std::int32_t mask = Log::Info | Log::Debug | Log::Warning | Log::Error;
};

}  // namespace

std::int32_t& Log::LogFilterMask() {
  return Core::Runtime::Current().Local<KitLogFilter>().mask;
}

void Log::WriteLine(FilterValues level, const std::string& text) {
  const auto coloured = [&text](std::string_view colour) {
    std::string line;
    line.reserve(colour.size() + text.size() + END_COLOR.size());
    return line.append(colour).append(text).append(END_COLOR);
  };
  switch (level) {
    // Info shares the engine's Debug level with Debug, so only the colour tells them apart there.
    case Info:
      return Core::Log(Core::LogLevel::Debug, coloured(GREEN));
    case Debug:
      return Core::Log(Core::LogLevel::Debug, coloured(GREY));
    case Warning:
      return Core::LogWarning(coloured(YELLOW));
    case Error:
      return Core::LogError(coloured(RED));
  }
}

}  // namespace Qor::Slots::Logging
