/*
 * Publishes the super stack condition and task to the sequence registry, under the names
 * "HasSuperStack" and "ShowSuperStacks".
 */
#include "slots/super_stacks/register.h"

#include "slots/sequences/registry.h"
#include "slots/super_stacks/super_stacks.h"

namespace Qor::Slots {

void RegisterSuperStacks(Core::TypeRegistry& registry) {
  using namespace WinPresentation::Features::SuperStacks;
  RFKCondition<HasSuperStackCondition>(registry, "HasSuperStack");
  // The parameters stand in the order of the task's first two constructor arguments.
  RFKTask<ShowSuperStacksTask>(
      registry, "ShowSuperStacks",
      {RFKParameter<float>("Z pos above reel"), RFKParameter<TileAnimation>("Tile animation")});
}

}  // namespace Qor::Slots
