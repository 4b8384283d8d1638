/*
 * Pairs the profile panel and the profile dialog with their presenters in the container, and adds
 * the installer, both views and the click proxy to the type registry.
 */
#include "app/profile/installer.h"

#include "app/profile/profile_dialog.h"
#include "app/profile/profile_panel.h"
#include "core/type_registry.h"

namespace Qor::Brightwell::Profile {

void ProfileInstaller::InstallBindings(Core::Container& container) {
  Views::BindViewToPresenter<ProfilePanelView, ProfilePanelPresenter>(container);
  Views::BindViewToPresenter<ProfileDialogView, ProfileDialogPresenter>(container);
}

void Register(Core::TypeRegistry& registry) {
  registry.Add<ProfileInstaller, ProfileDialogView, ProfilePanelView, ProfileTriggerSignalProxy>();
}

}  // namespace Qor::Brightwell::Profile
