#include "slots/partner/register.h"

#include "slots/partner/init.h"
#include "slots/partner/installers.h"
#include "slots/partner/spin_result_parser.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterPartner(Core::TypeRegistry& registry) {
  registry.Add<Apex5::Apex5RemoteSpinServiceMonoInstaller, Apex5::Apex5MathModelInstaller>();
  RFKTask<Apex5::Apex5InitRequestTask>(registry, "Apext5InitRequestTask");
  RFKTask<Apex5::LoadApex5MathModelTask>(registry, "LoadApex5MathModelTask");
  RFKTask<Apex5::Apex5RestoreReelsFromSavedReelsTask>(registry, "Apex5RestoreReelsFromSavedReels");
}

}  // namespace Qor::Slots
