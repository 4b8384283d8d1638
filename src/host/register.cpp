/*
 * Adds the container installer, the safe-area component and the lifecycle proxy to the type
 * registry in one call.
 */
#include "host/register.h"

#include "core/type_registry.h"
#include "host/container_integration.h"
#include "host/scene_components.h"

namespace Qor::Host {

void Register(Core::TypeRegistry& registry) {
  registry.Add<ContainerIntegration::ContainerIntegrationInstaller, Common::UISafeArea,
               Common::RuntimeLifecycleEventsProxy>();
}

}  // namespace Qor::Host
