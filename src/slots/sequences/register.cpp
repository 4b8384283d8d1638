/*
 * Adds to the type registry a debug listing of task class names and one condition for authored
 * flows, whose single float parameter reaches the constructor as the probability.
 */
#include "slots/sequences/register.h"

#include "plinth/flow/task_listing.h"
#include "slots/sequences/probability_condition.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterSequences(Core::TypeRegistry& registry) {
  using TaskListing = Plinth::Flow::DebugFindAllTaskClassnames<GameStates::SerializableConfig::KitFlowNames>;
  registry.AddAs<TaskListing>("DebugFindAllTaskClassnames");

  RFKCondition<Utils::Conditions::ProbabilityBasedCondition>(registry, "ProbabilityBased",
                                                             {RFKParameter<float>("Probability")});
}

}  // namespace Qor::Slots
