/*
 * Declares the function that registers the asset module's installers and tasks.
 */
#pragma once

#include "core/type_registry.h"

namespace Plinth {

void RegisterAssets(Core::TypeRegistry& registry);

}  // namespace Plinth
