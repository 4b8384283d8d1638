/*
 * Adds the components of the utilities that scenes can hold, and the installer of the vibration
 * service, to the registry it is given.
 */
#include "plinth/utils/register.h"

#include "core/type_registry.h"
#include "plinth/utils/scene_proxies.h"
#include "plinth/utils/vibration_manager.h"

namespace Plinth {

void RegisterUtils(Core::TypeRegistry& registry) {
  registry.Add<Utils::OpenPopupProxy, Utils::UserCheckerProxy, Utils::RichTextLink>()
      .Add<VibrationManager::VibrationManagerInstaller>();
}

}  // namespace Plinth
