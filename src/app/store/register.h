/*
 * Declares the call that registers the store's types.
 */
#pragma once

#include "core/type_registry.h"

namespace Qor::Modules {

void RegisterStore(Core::TypeRegistry& registry);

}  // namespace Qor::Modules
