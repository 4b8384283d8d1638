#pragma once

#include "engine/scene/context.h"

namespace Qor::Services::AppCommands {

// Declares the signals of app/app_commands/signals.h and runs a new command for each firing.
class AppCommandsInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

void BindOpenCommands(Core::Container& container);
void BindPurchaseCommand(Core::Container& container);
void BindRedeemCommand(Core::Container& container);

inline void AppCommandsInstaller::InstallBindings(Core::Container& container) {
  BindPurchaseCommand(container);
  BindOpenCommands(container);
  BindRedeemCommand(container);
}

}  // namespace Qor::Services::AppCommands
