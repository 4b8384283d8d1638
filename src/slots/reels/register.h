/*
 * Declares the one call that enters the reel types in a registry.
 */
#pragma once

#include "core/type_registry.h"

namespace Qor::Slots {

void RegisterReels(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
