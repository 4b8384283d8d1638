#pragma once

#include <string>

#include "engine/scene/context.h"

namespace Plinth {

// Binds what the rest of the framework stands on: the app's state machine, the ticker and the proxies. It
// also connects the logger to the crash reporter.
class PlinthCoreMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<PlinthCoreMonoInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  std::string AppInitialState = "INIT";
};

namespace Orchestration {

// Binds the state machine alone. The container must supply the name of its initial state.
class OrchestratorInstaller final : public Core::Object, public Core::IInstaller {
 public:
  void InstallBindings(Core::Container& container) override;
};

class OrchestratorMonoInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override { container.Install<OrchestratorInstaller>(); }
};

}  // namespace Orchestration
}  // namespace Plinth
