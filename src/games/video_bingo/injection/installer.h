// The base of the game's installers. InstallBindings runs ten steps in a fixed order, so that every context
// binds its models before its services, its signals before its commands, and its view-to-mediator pairs after
// its scene components. Bindings that the parent context must reach go into ParentContainer, and the
// installer's UninstallBindings takes them out again when it is destroyed.
#pragma once

#include "core/container.h"
#include "engine/scene/context.h"
#include "games/video_bingo/injection/view_mediator.h"

namespace com::qorgames::videobingo::injection {

class VBMonoInstallerBase : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<VBMonoInstallerBase>& type);

  void InstallBindings(Core::Container& container) final;

  // The binder whose map this installer fills; may be empty.
  Core::Ref<ViewMediatorBinder> viewMediatorBinder;
  // Set from PreBindings to UninstallBindings, when the container has a parent.
  Core::Container* ParentContainer = nullptr;

 protected:
  // The container of the context being installed.
  Core::Container& Container() const;

  virtual void PreBindings();
  virtual void InstallModels() {}
  virtual void InstallServices() {}
  virtual void InstallSignals() {}
  virtual void InstallCommands() {}
  virtual void InstallMonobehaviours() {}
  virtual void InstallViewMediatorBindings();
  virtual void InstallOtherBindings() {}
  virtual void BindExecutionOrder() {}
  virtual void PostBindings() {}
  // Overrides first remove from ParentContainer what they bound there, then call this.
  virtual void UninstallBindings() { ParentContainer = nullptr; }

  void OnDestroy() override { UninstallBindings(); }

 private:
  Core::Ref<Core::Container> container;
};

// `T` names the installer family; the game's installers all use their common one.
template <class T>
class VBMonoInstaller : public VBMonoInstallerBase {};

}  // namespace com::qorgames::videobingo::injection
