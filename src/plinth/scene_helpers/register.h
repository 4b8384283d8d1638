/*
 * Declares the scene helpers' registration step, which the framework's Register calls.
 */
#pragma once

#include "core/type_registry.h"

namespace Plinth {

void RegisterSceneHelpers(Core::TypeRegistry& registry);

}  // namespace Plinth
