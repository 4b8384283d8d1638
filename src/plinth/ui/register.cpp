/*
 * Adds the concrete UI component types, and the navigation installer, to the type registry in one
 * chained call. A new component of this kind joins the same chain.
 */
#include "plinth/ui/register.h"

#include "plinth/ui/iris.h"
#include "plinth/ui/navigation.h"
#include "plinth/ui/ui_components.h"
#include "plinth/ui/user_data_ready.h"

namespace Plinth {

void RegisterUI(Core::TypeRegistry& registry) {
  using namespace Qor::Modules::UI;

  // The shader updaters are listed by their final classes; the bases they share are not added
  // here.
  registry.Add<Iris::IrisShape, Iris::UIIris, Iris::IrisProxy, Iris::IrisServiceInstaller>()
      .Add<UpdateImageShaderFloatParameter, UpdateSpriteShaderFloatParameter>()
      .Add<UpdateImageShaderVector2Parameter, UpdateSpriteShaderVector2Parameter>()
      .Add<VideoPlayerEvents, ToggleObjects, Dashboard::ExitAppWithBackButton, WaitUntilUserDataIsReady>()
      .Add<Qor::Modules::Navigation::NavigationInstaller>();
}

}  // namespace Plinth
