/*
 * Declares the one function that registers the animation types.
 */
#pragma once

#include "core/type_registry.h"

namespace Engine {

void RegisterAnimation(Core::TypeRegistry& registry);

}  // namespace Engine
