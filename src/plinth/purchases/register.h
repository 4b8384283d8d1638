#pragma once

#include "core/type_registry.h"

namespace Plinth {

// Purchases, the inventory and progressions.
void RegisterEconomy(Core::TypeRegistry& registry);

}  // namespace Plinth
