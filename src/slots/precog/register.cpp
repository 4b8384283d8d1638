/*
 * Makes the precog selection task and its condition available to flows by name; the condition
 * takes one string parameter.
 */
#include "slots/precog/register.h"

#include "slots/precog/precog_selection.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterPrecog(Core::TypeRegistry& registry) {
  using namespace GameFeatures::Precog;
  RFKTask<SelectPrecogTask>(registry, "SelectPrecog");
  RFKCondition<HasThisPrecogCondition>(registry, "HasThisPrecog", {RFKParameter<std::string>("Precog")});
}

}  // namespace Qor::Slots
