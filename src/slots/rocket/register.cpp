/*
 * Makes the rocket's view, its marker events, its condition and its tasks known to the type
 * registry.
 */
#include "slots/rocket/register.h"

#include "slots/rocket/rocket.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterRocket(Core::TypeRegistry& registry) {
  using namespace GameFeatures::Rocket;
  registry.Add<RocketView, RocketFrameCompletedMechanimEvent, RocketSpinCompletedMechanimEvent>();

  // The strings are separate from the class names: ShowRocketTask goes by "ShowRocket".
  RFKCondition<HasRocketCondition>(registry, "HasRocket");
  RFKTask<ShowRocketTask>(registry, "ShowRocket");
  RFKTask<FadeAndRemoveRocketTask>(registry, "FadeAndRemoveRocket");
}

}  // namespace Qor::Slots
