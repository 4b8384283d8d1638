// How Rushmoor presents a spin: the first of six decisions that holds.
#pragma once

#include "core/container.h"
#include "slots/win_presentation/scheduler.h"

namespace Qor::Slots::Rushmoor {

// Binding the config lets the container build it with the scheduler and the container itself as
// constructor arguments. It keeps both as references, so they must outlive it, and Initialize,
// which takes no arguments, has to work from these two.
class SaltmarshWinPresentationConfig final : public Core::Object, public Core::IInitializable {
 public:
  SaltmarshWinPresentationConfig(WinPresentation::System::IWinPresentationScheduler& scheduler,
                                 Core::Container& instantiator)
      : scheduler(scheduler), instantiator(instantiator) {}

  void Initialize() override;

 private:
  WinPresentation::System::IWinPresentationScheduler& scheduler;
  Core::Container& instantiator;
};

class SaltmarshWinPresentationMonoInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override {
    container.Bind<SaltmarshWinPresentationConfig>();
  }
};

}  // namespace Qor::Slots::Rushmoor
