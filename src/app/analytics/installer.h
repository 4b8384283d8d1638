#pragma once

#include <string>
#include <vector>

#include "engine/scene/context.h"

namespace Qor::Modules::Analytics {

// Declares the signals of app/analytics/lobby_signals.h.
class AnalyticsSignalsInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

// Binds every aggregator, made with the container, so that each listens from start-up on, and the A/B-test
// registry. It declares every signal that they listen to.
class AnalyticDataInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<AnalyticDataInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  // The application states whose framework tasks are reported.
  std::vector<std::string> _statesToBeAnalyzed;
  bool StatesAnalysisEnabled = false;
};

}  // namespace Qor::Modules::Analytics
