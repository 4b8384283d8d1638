/*
 * Makes the spin code known to the type registry: the installers that sit in a scene as
 * components, and the tasks, each under a text name with the labels of its parameters.
 */
#include "slots/spin/register.h"

#include "slots/sequences/registry.h"
#include "slots/spin/installers.h"
#include "slots/spin/tasks.h"

namespace Qor::Slots {

void RegisterSpin(Core::TypeRegistry& registry) {
  using namespace Services::Installers;
  using namespace Services::Tasks;
  // Only installers derived from Engine::InstallerComponent are added. The plain ones are run from
  // code, as SpinMonoInstaller does with SpinInstaller.
  registry.Add<SpinMonoInstaller, CommonSpinServiceMonoInstaller, SessionWinDataProviderInstaller,
               VennelContainerIntegrationMonoInstaller>();
  RFKTask<WaitForSpinRequestedTask>(registry, "WaitForSpinRequested");
  RFKTask<WaitForNewSpinRequestTask>(
      registry, "WaitForNewSpinRequest",
      {RFKParameter<bool>("Clear on bet changed"), RFKParameter<bool>("Clear toaster")});
  RFKTask<WaitForNewSpinRequestStepperTask>(registry, "WaitForNewSpinRequestStepper",
                                            {RFKParameter<bool>("Clear on bet changed")});
  RFKTask<MakeSpinServiceRequestTask>(registry, "MakeSpinServiceRequest");
  RFKTask<WaitForSpinResponseTask>(registry, "WaitForSpinResponse");
  RFKTask<ClearSpinResultsCacheTask>(registry, "ClearSpinResultsCache").Description =
      "Clear spin results cache (free spins data are usually cached)";
}

}  // namespace Qor::Slots
