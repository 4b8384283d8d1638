/*
 * Declares the one function that registers screen components and tasks.
 */
#pragma once

#include "core/type_registry.h"

namespace Plinth {

void RegisterScreens(Core::TypeRegistry& registry);

}  // namespace Plinth
