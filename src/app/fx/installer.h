/*
 * Binds the effects service to its interface and offers a task that stops its effects as one step
 * of a sequence.
 */
#pragma once

#include "engine/scene/context.h"
#include "host/vfx_service.h"
#include "plinth/logger/qor_log.h"
#include "plinth/orchestration/task.h"

namespace Qor::Modules::FX {

class VFXInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override {
    container.Bind<VFXService>().As<IVFXService>();
  }
};

// Ends every flight, before a screen is left.
class StopAllVFXTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  explicit StopAllVFXTask(IVFXService& vfxService) : vfxService(vfxService) {}

  void Execute() override {
    TimedAbstractTask::Execute();
    Plinth::QorLog::LeaveBreadcrumbTrail();
    vfxService.StopAllVFXS();
    // Completes within the same call, so the task waits for nothing that outlasts the stop.
    Complete();
  }

 private:
  // Not owned: the service must outlive the task.
  IVFXService& vfxService;
};

}  // namespace Qor::Modules::FX
