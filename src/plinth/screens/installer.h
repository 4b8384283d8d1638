#pragma once

#include "engine/scene/context.h"
#include "plinth/screens/screen_stack.h"

namespace Plinth::ScreenManagement {

// Binds the screen manager and the services around it. Its authored fields are those of the configuration.
class ScreenManagementMonoInstaller final : public Engine::InstallerComponent, public ScreenManagerConfig {
 public:
  static void Describe(Core::TypeTable<ScreenManagementMonoInstaller>& type);

  void InstallBindings(Core::Container& container) override;
};

}  // namespace Plinth::ScreenManagement
