#pragma once

#include <cstdint>

#include "engine/scene/context.h"
#include "slots/logging/log.h"

namespace Qor::Slots::Logging {

// Chooses which of the kit's log levels are written. It binds nothing.
class LogFilterInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit LogFilterInstaller(std::int32_t logFilter) : LogFilter(logFilter) {}

  void InstallBindings(Core::Container&) override { Log::LogFilterMask() = LogFilter; }

  std::int32_t LogFilter;
};

// The same from a scene.
class LogFilterConfig final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<LogFilterConfig>& type) {
    type.Base<Engine::Component>().Field("LogFilter", &LogFilterConfig::LogFilter);
  }

  void InstallBindings(Core::Container& container) override {
    container.Install<LogFilterInstaller>(LogFilter);
  }

  std::int32_t LogFilter = 0;
};

}  // namespace Qor::Slots::Logging
