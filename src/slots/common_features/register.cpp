/*
 * Makes the shared components and the game state task known to the type registry.
 */
#include "slots/common_features/register.h"

#include "slots/common_features/installer.h"
#include "slots/common_features/win_popup.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterCommonFeatures(Core::TypeRegistry& registry) {
  using namespace CommonModules;
  registry.Add<CommonFeaturesInstaller, WinPopupViewPresenter, Pooling::PoolManager,
               Pooling::PoolableObjectView>();

  // The state is the task's one listed parameter; the manager is not among them.
  RFKTask<SetSlotGameStateTask>(registry, "SetSlotGameStateTask",
                                {RFKParameter<SlotGameState>("Game state")});
}

}  // namespace Qor::Slots
