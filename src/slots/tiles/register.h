/*
 * Declares the one call that registers the types of tiles.
 */
#pragma once

#include "core/type_registry.h"

namespace Qor::Slots {

void RegisterTiles(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
