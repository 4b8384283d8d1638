/*
 * Makes the scene component that sets the log mask known to the registry.
 */
#include "slots/logging/register.h"

#include "core/type_registry.h"
#include "slots/logging/log_filter.h"

namespace Qor::Slots {

void RegisterLogging(Core::TypeRegistry& registry) {
  registry.Add<Logging::LogFilterConfig>();
}

}  // namespace Qor::Slots
