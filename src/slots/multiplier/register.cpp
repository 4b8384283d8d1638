/*
 * Registers the installer component that binds the partner's multiplier model as IMultiplierModel.
 */
#include "slots/multiplier/register.h"

#include "slots/multiplier/partner_model.h"

namespace Qor::Slots {

void RegisterMultiplier(Core::TypeRegistry& registry) {
  registry.Add<Features::Multiplier::Apex5MultiplierMonoInstaller>();
}

}  // namespace Qor::Slots
