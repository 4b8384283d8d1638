#pragma once

#include "engine/scene/context.h"

namespace Qor::Modules::Pending {

// Binds an idle stand-in for each module that the game does not have, and declares that module's signals.
class PendingModulesInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Modules::Pending
