#pragma once

#include "engine/scene/context.h"

namespace Qor::Modules::Analytics {

// Declares the signals of app/analytics/lobby_signals.h.
class AnalyticsSignalsInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Modules::Analytics
