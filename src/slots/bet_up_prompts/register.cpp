/*
 * Enters the views and tasks of the bet prompts in the registry. The tasks are named after their
 * classes, suffix included.
 */
#include "slots/bet_up_prompts/register.h"

#include "slots/bet_up_prompts/prompts.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterBetUpPrompts(Core::TypeRegistry& registry) {
  using namespace CommonModules::BetUpScreen;
  using namespace CommonModules::BetUpNotification;
  registry.Add<BetUpScreenView, BetUpNotificationView>();

  RFKTask<ShowBetUpScreenTask>(registry, "ShowBetUpScreenTask");
  RFKTask<ShowBetUpNotificationTask>(registry, "ShowBetUpNotificationTask");
  // This task's constructor takes a bool beside the model, so a bool parameter is declared with
  // it.
  RFKTask<ToggleCanShowBetUpNotificationTask>(registry, "ToggleCanShowBetUpNotificationTask",
                                              {RFKParameter<bool>("Value")});
}

}  // namespace Qor::Slots
