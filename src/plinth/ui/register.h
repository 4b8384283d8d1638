/*
 * Declares the one call that registers the UI component types.
 */
#pragma once

#include "core/type_registry.h"

namespace Plinth {

void RegisterUI(Core::TypeRegistry& registry);

}  // namespace Plinth
