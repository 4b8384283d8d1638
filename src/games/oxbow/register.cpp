/*
 * Registers the shared bet-change toaster task under Oxbow's own name, with two text parameters
 * and a flag that a sequence can set.
 */
#include "games/oxbow/register.h"

#include "core/type_registry.h"
#include "games/shared/bet_change_toaster.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots::Oxbow {

void Register(Core::TypeRegistry& registry) {
  RFKTask<BetChange::NTToasterOnBetChange>(
      registry, "OXDisableToasterOnBetChange",
      {RFKParameter<std::string>("View ID"), RFKParameter<std::string>("Parameter"),
       RFKParameter<bool>("Value")});
}

}  // namespace Qor::Slots::Oxbow
