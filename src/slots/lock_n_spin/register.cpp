/*
 * Adds the respin feature's views, sequence tasks and condition to the type registry, each task
 * and condition under the name of its class.
 */
#include "slots/lock_n_spin/register.h"

#include "slots/lock_n_spin/tasks.h"
#include "slots/lock_n_spin/views.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterLockNSpin(Core::TypeRegistry& registry) {
  using namespace CommonModules::LockSpin;
  using namespace CommonModules::LockSpin::Tasks;
  using namespace CommonModules::LockSpin::Conditions;
  registry.Add<LockSpinSymbolView, LockSpinReelContainerView, LockSpinFeatureView>();

  RFKTask<LockSpinFeatureIntroTask>(registry, "LockSpinFeatureIntroTask");
  RFKTask<LockSpinFeatureOutroTask>(registry, "LockSpinFeatureOutroTask");
  RFKTask<SetLockFeatureSpinConfigTask>(registry, "SetLockFeatureSpinConfigTask");
  RFKTask<StartCollectingLockSpinTokensTask>(registry, "StartCollectingLockSpinTokensTask");
  RFKTask<ShowLockSpinSummaryPopupTask>(registry, "ShowLockSpinSummaryPopupTask");
  // The parameter matches the WinTiers that the task's constructor takes first, though the task
  // ignores the value.
  RFKTask<ShowLockSpinWinTierTask>(registry, "ShowLockSpinWinTierTask", {RFKParameter<WinTiers>("Tier")});
  // The parameter chooses whether the previous, current or next state is tested.
  RFKCondition<IsGameStateRespinsCondition>(registry, "IsGameStateRespinsCondition",
                                            {RFKParameter<GameStateType>("Game state type")});
}

}  // namespace Qor::Slots
