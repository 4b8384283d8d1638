/*
 * Registers the scene helpers: state behaviours, camera components and value assets. The asset
 * template itself is not listed, so a new class derived from it must be added to the last line.
 */
#include "plinth/scene_helpers/register.h"

#include "plinth/scene_helpers/camera_fit.h"
#include "plinth/scene_helpers/configurable.h"
#include "plinth/scene_helpers/state_notifiers.h"

namespace Plinth {

void RegisterSceneHelpers(Core::TypeRegistry& registry) {
  using namespace Animation;
  using namespace Configurable;
  registry.Add<DisableObjectOnEnterState, NotifyOnEnterState, NotifyOnExitState, NotifyOnStateAnimEnd>()
      .Add<Render::OrthograficCameraFrame, Render::OrthograficCameraController>()
      .Add<ConfigurableBool, ConfigurableFloat, ConfigurableInt, ConfigurableString, ConfigurableVector2>();
}

}  // namespace Plinth
