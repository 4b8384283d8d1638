#pragma once

#include "core/type_registry.h"

namespace Engine {

// Adds every type of the engine that content may name.
void Register(Core::TypeRegistry& registry);

}  // namespace Engine
