/*
 * Registers the symbol info type, the start-up task and the condition of the scatter bucks.
 */
#include "slots/scatter_bucks/register.h"

#include "slots/scatter_bucks/scatter_bucks.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterScatterBucks(Core::TypeRegistry& registry) {
  using namespace WinPresentation::Features::ScatterBucks;
  registry.Add<ReelSymbolScatterBucksInfo>();
  // Here the registered names equal the class names, suffix included.
  RFKTask<InitScatterBucksModelTask>(registry, "InitScatterBucksModelTask");
  RFKCondition<HasScatterBucksCondition>(registry, "HasScatterBucksCondition");
}

}  // namespace Qor::Slots
