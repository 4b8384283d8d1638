#pragma once

#include "engine/scene/context.h"

namespace Qor::Modules::RFKIntegration {

// Binds the services that games use in place of the framework's.
class RFKIntegrationInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Modules::RFKIntegration
