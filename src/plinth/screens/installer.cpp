/*
 * Hooks the screen system into the container. It completes the authored configuration with the
 * current input system, then binds the screen manager and the reconnect, loading status and
 * sub-screen services to the interfaces that other code asks for. ReconnectDialogService is itself
 * built on the IPopupService bound here.
 */
#include "plinth/screens/installer.h"

#include "plinth/screens/loading_status.h"
#include "plinth/screens/multiuse_popup.h"
#include "plinth/screens/subscreens.h"

namespace Plinth::ScreenManagement {

void ScreenManagementMonoInstaller::Describe(Core::TypeTable<ScreenManagementMonoInstaller>& type) {
  using Config = ScreenManagerConfig;
  type.Base<Component>()
      .Field("RenderCamera", &Config::RenderCamera)
      .Field("PreloadedInitialScreen", &Config::PreloadedInitialScreen)
      .Field("DarkOverlay", &Config::DarkOverlay)
      .Field("Parent", &Config::Parent)
      .Field("WorldPositionStays", &Config::WorldPositionStays)
      .Field("MultiUsePopup", &Config::MultiUsePopup)
      .Field("SpinnerAssetName", &Config::SpinnerAssetName)
      .Field("SpinnerDefaultText", &Config::SpinnerDefaultText)
      .Field("LoadingScreenAssetName", &Config::LoadingScreenAssetName)
      .Field("LoadingScreenPrefab", &Config::LoadingScreenPrefab)
      .Field("TouchBlocker", &Config::TouchBlocker);
}

void ScreenManagementMonoInstaller::InstallBindings(Core::Container& container) {
  // Describe does not list this field, so it is filled in code, before the configuration is handed
  // to the manager below.
  InputEventSystem = Engine::Input::Current();
  container.Bind<ScreenManager>().As<IScreenManager, IScreenModel, IPopupService>().With(
      static_cast<const ScreenManagerConfig&>(*this));
  container.Bind<ReconnectDialogService>().As<IReconnectDialogService>();
  container.Bind<InfoLoadingService>().As<IInfoLoadingService>();
  container.Bind<SubScreenSelector>().As<ISubScreenSelector>();
}

}  // namespace Plinth::ScreenManagement
