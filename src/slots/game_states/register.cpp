/*
 * Registers the flow asset and its two installers, and gives GameFlow a notation that is expanded
 * with the kit's own flow names.
 */
#include "slots/game_states/register.h"

#include "slots/game_states/installer.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterGameStates(Core::TypeRegistry& registry) {
  using namespace GameStates;
  registry.Add<GameFlow, GenericGameStateModuleInstaller, GenericGameStateMonoInstaller>();
  Engine::AddNotation<GameFlow>(registry, &GameFlow::Expand<SerializableConfig::KitFlowNames>,
                                Engine::Inheritance::Own);
}

}  // namespace Qor::Slots
