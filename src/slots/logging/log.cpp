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
  const std::string closed = text + "</color>";
  switch (level) {
    case Info:
      return Core::Log(Core::LogLevel::Debug, "<color=green>" + closed);
    case Debug:
      return Core::Log(Core::LogLevel::Debug, "<color=grey>" + closed);
    case Warning:
      return Core::LogWarning("<color=yellow>" + closed);
    case Error:
      return Core::LogError("<color=red>" + closed);
  }
}

}  // namespace Qor::Slots::Logging
