#pragma once

#include "engine/scene/context.h"

namespace Qor::Slots::Installers {

// The base of the modules that a game lists in its master installer. Each holds the settings of one area.
class RFKConfigurationInstaller : public Engine::InstallerAsset {};

}  // namespace Qor::Slots::Installers
