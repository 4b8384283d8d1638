/*
 * Declares the step that registers the physics components with a registry.
 */
#pragma once

#include "core/type_registry.h"

namespace Engine {

void RegisterPhysics(Core::TypeRegistry& registry);

}  // namespace Engine
