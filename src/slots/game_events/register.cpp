/*
 * Makes the emitter component and the waiting task known to the type registry, the task under the
 * name "WaitForGameEvent" with one text parameter.
 */
#include "slots/game_events/register.h"

#include "slots/game_events/game_events.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterGameEvents(Core::TypeRegistry& registry) {
  registry.Add<GameEvents::GameEventEmitter>();
  RFKTask<GameEvents::WaitForGameEventTask>(registry, "WaitForGameEvent",
                                            {RFKParameter<std::string>("Game event")})
      .Description = "Waits for game event with specified ID to happen";
}

}  // namespace Qor::Slots
