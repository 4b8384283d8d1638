#include "host/register.h"

#include "core/type_registry.h"
#include "host/container_integration.h"

namespace Qor::Host {

void Register(Core::TypeRegistry& registry) {
  registry.Add<ContainerIntegration::ContainerIntegrationInstaller>();
}

}  // namespace Qor::Host
