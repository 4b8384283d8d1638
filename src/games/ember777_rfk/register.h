/*
 * Declares the entry point that registers Ember777's components and sequence tasks.
 */
#pragma once

#include "core/type_registry.h"

namespace Qor::Slots::RFK_Ember777 {

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::RFK_Ember777
