/*
 * Enters the components, tasks and conditions of autoplay and fast spin in the type registry that
 * the caller passes in.
 */
#include "slots/autoplay/register.h"

#include "slots/autoplay/autoplay.h"
#include "slots/autoplay/fast_spin.h"
#include "slots/autoplay/spin_counts.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterAutoplay(Core::TypeRegistry& registry) {
  using namespace GameFeatures::Autoplay;
  registry.Add<GameFeatures::GameFeaturesMonoInstaller, AutoSpins::AutoSpinUpdater>();

  // The names given here need not equal the class names: UpdateAutoSpinModelTask goes in without
  // its suffix, while SetAutoSpinConfigTask keeps it.
  RFKTask<UpdateAutoSpinModelTask>(registry, "UpdateAutoSpinModel");
  RFKTask<DisableAutoSpinTask>(registry, "DisableAutoSpin");
  RFKTask<GiftSpinSetIncomingBet>(registry, "GiftSpinSetIncomingBetTask");
  RFKCondition<IsAutoSpinCondition>(registry, "IsAutoSpin");
  RFKCondition<IsNotAutoSpinCondition>(registry, "IsNotAutoSpin");
  RFKTask<FastSpin::SetAutoSpinConfigTask>(registry, "SetAutoSpinConfigTask");
  RFKCondition<FastSpin::IsFastSpinEnabledCondition>(registry, "IsFastSpinEnabledCondition");
}

}  // namespace Qor::Slots
