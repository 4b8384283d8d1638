/*
 * Declares the function that registers the symbol catalogue and installers.
 */
#pragma once

#include "core/type_registry.h"

namespace Qor::Slots {

void RegisterSymbols(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
