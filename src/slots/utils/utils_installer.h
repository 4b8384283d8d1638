#pragma once

#include "engine/scene/context.h"

namespace Qor::Slots::Utils {

// Binds the kit's clocks, its task factory and its other general services.
class UtilsInstaller final : public Core::Object, public Core::IInstaller {
 public:
  void InstallBindings(Core::Container& container) override;
};

class UtilsMonoInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override { container.Install<UtilsInstaller>(); }
};

}  // namespace Qor::Slots::Utils
