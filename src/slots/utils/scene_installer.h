#pragma once

#include "engine/scene/context.h"

namespace Qor::Slots {

// A feature's installer placed in a scene. The component holds the installer's settings as fields of its own
// and installs it with a copy of them:
//   class FiveOakMonoInstaller final : public SceneInstaller<FiveOakInstaller, FiveOAKConfigVO> { ... };
template <class Installer, class Settings>
class SceneInstaller : public Engine::InstallerComponent, public Settings {
 public:
  void InstallBindings(Core::Container& container) override { container.Install<Installer>(Settings(*this)); }
};

}  // namespace Qor::Slots
