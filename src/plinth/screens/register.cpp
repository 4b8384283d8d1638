/*
 * Enters the screen components and the orchestration tasks in the type registry that the caller
 * passes in. The components go in first, chained on one call, and the tasks follow in two groups.
 * Each task is registered under a string name, with typed parameter descriptions where it takes
 * input.
 */
#include "plinth/screens/register.h"

#include "plinth/orchestration/registry.h"
#include "plinth/screens/installer.h"
#include "plinth/screens/loading_status.h"
#include "plinth/screens/multiuse_popup.h"
#include "plinth/screens/panel_back_key.h"
#include "plinth/screens/screen_tasks.h"
#include "plinth/screens/subscreens.h"

namespace Plinth {

void RegisterScreens(Core::TypeRegistry& registry) {
  using namespace ScreenManagement;
  using namespace Orchestration::Serializable;
  // Shared by the six tasks that show or hide screens, popups, the spinner and loading screens.
  constexpr char kGroup[] = "Plinth.ScreenManagement";

  registry.Add<ScreenManagementMonoInstaller, PopupScreenView, LoadingSpinnerView, MultiusePopUpView>()
      .Add<InfoLoadingMessageView, Qor::Modules::LoadingScreen::LoadingScreenView>()
      .Add<SubscreenMasterView, SubscreenView, PrefabComposerView, PanelBackKey>();

  Task<HideLoadingScreenTask>(registry, "HideLoadingScreen", kGroup);
  Task<HideSpinnerTask>(registry, "HideSpinner", kGroup);
  // The only task here with several parameters; the others take one or none.
  Task<ModalScreenLoadTask>(registry, "ModalScreenLoad", kGroup,
                            {Parameter<std::string>("Screen name"), Parameter<bool>("Enqueue"),
                             Parameter<Core::Value>("Screen params"), Parameter<bool>("Show Spinner")});
  Task<ScreenLoadTask>(registry, "ScreenLoad", kGroup, {Parameter<std::string>("Screen name")});
  Task<ShowLoadingScreenTask>(registry, "ShowLoadingScreen", kGroup, {Parameter<std::string>("Screen ID")});
  Task<ShowSpinnerTask>(registry, "ShowSpinner", kGroup, {Parameter<std::string>("Text")});

  using namespace Qor::Modules::LoadingScreen;
  // The progress tasks get a group of their own, apart from the task that shows a loading screen
  // and the one that hides it.
  constexpr char kLoadingGroup[] = "Modules.LoadingScreen";
  Task<IncreaseLoadingScreenProgressTask>(registry, "Increase Loading Screen Progress", kLoadingGroup,
                                          {Parameter<float>("normalizedIncrease")});
  Task<SetLoadingScreenProgressTask>(registry, "Set Loading Screen Progress", kLoadingGroup,
                                     {Parameter<float>("normalizedPercentaje")});
  Task<ResetLoadingScreenProgressTask>(registry, "Reset Loading Screen Progress", kLoadingGroup);
}

}  // namespace Plinth
