#pragma once

#include "core/type_registry.h"

namespace Qor::Startup {

// Adds every type that content may name. The packer checks content against the same list that the game uses.
void RegisterAll(Core::TypeRegistry& registry);

}  // namespace Qor::Startup
