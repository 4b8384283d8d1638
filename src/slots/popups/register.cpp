/*
 * Adds PopUp and its two animator behaviours to the type registry in one call.
 */
#include "slots/popups/register.h"

#include "core/type_registry.h"
#include "slots/popups/pop_up.h"

namespace Qor::Slots {

void RegisterPopUps(Core::TypeRegistry& registry) {
  registry.Add<PopUps::PopUp, PopUps::IntroStateMachineBehaviour, PopUps::OutroStateMachineBehaviour>();
}

}  // namespace Qor::Slots
