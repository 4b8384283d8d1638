#include "slots/free_spins/register.h"

#include "slots/free_spins/round_conditions.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterFreeSpins(Core::TypeRegistry& registry) {
  using namespace GameFeatures::Freespins::Conditions;
  RFKCondition<IsFreespinsCondition>(registry, "IsFreeSpins");
  RFKCondition<IsThisRoundFreespinsCondition>(registry, "IsThisRoundFreeSpins");
  RFKCondition<IsNextRoundFreespinsCondition>(registry, "NextRoundFreespins");
  RFKCondition<IsNextRoundBaseGameCondition>(registry, "NextRoundBaseGame");
  RFKCondition<IsNextRoundEnterFreespinsCondition>(registry, "NextRoundEnterFreespins");
  RFKCondition<IsNextRoundExitFreespinsCondition>(registry, "NextRoundExitFreespins");
  RFKCondition<IsNextRoundLastFreespinsCondition>(registry, "NextRoundLastFreespins");
  RFKCondition<IsPreviousRoundFreespinsCondition>(registry, "PreviousRoundFreespins");
  RFKCondition<HasWinInFreespinsCondition>(registry, "HasWinInFreespins");
  RFKCondition<IsRetriggeringFreeSpinsCondition>(registry, "RetriggeringFreeSpins");
  RFKCondition<IsOnlyScattersOnWinLine>(registry, "IsOnlyScattersOnWinLine");
}

}  // namespace Qor::Slots
