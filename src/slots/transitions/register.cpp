/*
 * Adds the transition types to the type registry in two calls: the view with the installer as its
 * first template argument, then the events of the game intro and of the free spins phases.
 */
#include "slots/transitions/register.h"

#include "core/type_registry.h"
#include "slots/transitions/main_animator_transitions.h"

namespace Qor::Slots {

void RegisterTransitions(Core::TypeRegistry& registry) {
  using namespace Transitions::MainAnimatorTransitions;
  // The using directive covers the view and events; the installer lives one namespace further out,
  // hence its qualifier.
  registry.Add<Transitions::TransitionsMonoInstaller, MainAnimatorTransitionsView>();
  registry.Add<GameIntroCompletedEvent, FreeSpinsBonusCompletedEvent, FreeSpinsIntroCompletedEvent,
               FreeSpinsOutroCompletedEvent, FreeSpinsOutroStartedEvent, FreeSpinsBonusWheelIntroEvent,
               FreeSpinsBonusWheelOutroEvent, FreeSpinsBonusIdleEvent>();
}

}  // namespace Qor::Slots
