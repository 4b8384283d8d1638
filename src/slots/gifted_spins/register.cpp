/*
 * Registers the button component, the tasks and the conditions of the gifted spins, each task and
 * condition under a text name.
 */
#include "slots/gifted_spins/register.h"

#include "core/type_registry.h"
#include "slots/gifted_spins/button.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterGiftedSpins(Core::TypeRegistry& registry) {
  using namespace GiftedSpins;
  registry.Add<GiftedSpinsButtonView>();

  // This name lacks the "Task" ending that the other tasks here have.
  RFKTask<GiftedSpinsInitRequestTask>(registry, "GiftedSpinsInitRequest");
  // The listed parameter matches the leading constructor argument; the presenter follows it.
  RFKTask<GiftSpinToggleSpinButtonTask>(registry, "GiftSpinToggleSpinButtonTask",
                                        {RFKParameter<bool>("Flag")});
  RFKTask<GiftSpinTriggerCompletionTask>(registry, "GiftSpinTriggerCompletionTask");
  RFKTask<UpdateGiftedSpinsModelTask>(registry, "UpdateGiftedSpinsModelTask");
  RFKTask<WaitForGiftedSpinsPopupCloseTask>(registry, "WaitForGiftedSpinsPopupCloseTask");

  RFKCondition<IsGiftedSpinsCondition>(registry, "IsGiftedSpinsCondition");
  RFKCondition<IsGiftedSpinLastSpinRemaining>(registry, "IsGiftedSpinLastSpinRemaining");
  // Here too the configured text comes first in the constructor, ahead of the model and the spin
  // data.
  RFKCondition<IsGiftedSpinHasBonusInLastSpin>(registry, "IsGiftedSpinHasBonusInLastSpin",
                                               {RFKParameter<std::string>("featureId")});
  RFKCondition<IsAllSpinExecutedInGiftedSpin>(registry, "IsAllSpinExecutedInGiftedSpin");
  RFKCondition<UserHasGiftedSpinsCondition>(registry, "UserHasGiftedSpinsCondition");
}

}  // namespace Qor::Slots
