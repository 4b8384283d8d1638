/*
 * Declares the function that adds the widget components to a type registry.
 */
#pragma once

#include "core/type_registry.h"

namespace Plinth {

void RegisterWidgets(Core::TypeRegistry& registry);

}  // namespace Plinth
