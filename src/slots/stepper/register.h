/*
 * Declares the one call that adds all stepper types, tasks and conditions.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterStepper(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
