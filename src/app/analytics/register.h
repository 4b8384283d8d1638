/*
 * Declares the single entry point that registers the analytics types.
 */
#pragma once

#include "core/type_registry.h"

namespace Qor::Modules {

void RegisterAnalytics(Core::TypeRegistry& registry);

}  // namespace Qor::Modules
