/*
 * Gives callers one function that registers Umberline's types and tasks.
 */
#pragma once

#include "core/type_registry.h"

namespace Qor::Slots::Umberline {

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Umberline
