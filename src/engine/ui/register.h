/*
 * Declares the one call that enters the UI components in a registry.
 */
#pragma once

#include "core/type_registry.h"

namespace Engine {

void RegisterUi(Core::TypeRegistry& registry);

}  // namespace Engine
