/*
 * Installs a context's bindings by running the overridable steps against one stored container,
 * which overrides reach through Container().
 */
#include "games/video_bingo/injection/installer.h"

namespace com::qorgames::videobingo::injection {

void VBMonoInstallerBase::Describe(Core::TypeTable<VBMonoInstallerBase>& type) {
  type.Base<Engine::InstallerComponent>().Field("viewMediatorBinder",
                                                &VBMonoInstallerBase::viewMediatorBinder);
}

void VBMonoInstallerBase::InstallBindings(Core::Container& newContainer) {
  // Stored before the first step, because PreBindings and Container() dereference it.
  container = &newContainer;
  PreBindings();
  InstallModels();
  InstallServices();
  InstallSignals();
  InstallCommands();
  InstallMonobehaviours();
  InstallViewMediatorBindings();
  InstallOtherBindings();
  BindExecutionOrder();
  PostBindings();
}

Core::Container& VBMonoInstallerBase::Container() const {
  return *container;
}

void VBMonoInstallerBase::PreBindings() {
  // A container without a parent leaves ParentContainer null, so overrides must check it before
  // binding there.
  if (Core::Container* parent = container->Parent()) ParentContainer = parent;
}

void VBMonoInstallerBase::InstallViewMediatorBindings() {
  // Without a binder this step binds nothing.
  if (viewMediatorBinder) viewMediatorBinder->InstallViewMediatorBindings();
}

}  // namespace com::qorgames::videobingo::injection
