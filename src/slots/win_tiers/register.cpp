/*
 * Makes the win tier components, animation events, condition and tasks known to the registry, so
 * that sequences can use them by name.
 */
#include "slots/win_tiers/register.h"

#include "slots/sequences/registry.h"
#include "slots/win_tiers/animator_celebration.h"
#include "slots/win_tiers/celebration.h"
#include "slots/win_tiers/tasks.h"

namespace Qor::Slots {

void RegisterWinTiers(Core::TypeRegistry& registry) {
  using namespace WinTiersSystem;
  registry.Add<WinTiersConfig::WinTiersUpdater, WinTiersView, WinTiersIdleMechanimEvent,
               WinTiersEndMechanimEvent, WinTiersTouchScreenAnywhereToSkipMechanimEvent>();
  registry.Add<WinTierAnimatorView, WinTierAnimatorStateRollup, WinTierAnimatorStateSkipButtonController,
               WinTierAnimatorStateSkipTouchAnywhere, WinTierAnimatorStateTier>();
  // The registered name and the parameter names are strings of their own, so renaming a class or a
  // member in C++ doesn't change them.
  RFKCondition<WinIsWithinTierTriggerRange>(registry, "WinIsWithinTierTriggerRange",
                                            {RFKParameter<WinTiers>("Tier")});
  // The parameters follow the order and types of the first five constructor arguments. "Should not
  // update balance box" therefore lands in leaveBalanceBox; swapping two of the bools would still
  // compile.
  RFKTask<ShowWinTierTask>(
      registry, "ShowWinTierTask",
      {RFKParameter<WinTiers>("WinTier"), RFKParameter<float>("OutroTimeDelay"),
       RFKParameter<bool>("AcummulateTumblingWin"), RFKParameter<bool>("Should not update balance box"),
       RFKParameter<bool>("Remove basegame win")});
  // Has no parameters, since it derives the tier from the current win.
  RFKTask<ShowCurrentWinTierTask>(registry, "ShowCurrentWinTierTask");
  RFKTask<BigWinCameraTransitionTask>(registry, "BigWinCameraTransition",
                                      {RFKParameter<BigWinCameraTransitions>("Transition")});
}

}  // namespace Qor::Slots
