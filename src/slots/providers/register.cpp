/*
 * Registers the sequence tasks that save, restore, set or wait for provider data, each under a
 * fixed name. Three are the delegate types declared with the providers; the others are task
 * classes of their own.
 */
#include "slots/providers/register.h"

#include "slots/providers/tasks.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterProviders(Core::TypeRegistry& registry) {
  using namespace Services::Providers;
  RFKTask<SpinDataProviderDelegates::SaveCurrentResult>(registry, "SaveCurrentSpinResult");
  RFKTask<WinDataProviderDelegates::SaveCurrentWinLines>(registry, "SaveCurrentWinLines");
  RFKTask<WinDataProviderDelegates::RestoreSavedWinLines>(registry, "RestoreSavedWinLines");
  RFKTask<Services::Providers::Tasks::SetSpinDataProviderCurrentReelGridTask>(
      registry, "SetSpinDataProviderCurrentReelGrid", {RFKParameter<std::string>("Reel Grid ID")});
  // Meant for games whose free-spins model is told not to raise Updated after each result.
  RFKTask<Services::Providers::Tasks::UpdateFreeSpinsCountTask>(registry, "UpdateFreeSpinsCount");
  RFKTask<Services::Providers::Tasks::WaitForWinDataProviderUpdatedTask>(registry,
                                                                         "WaitForWinDataProviderUpdated");
}

}  // namespace Qor::Slots
