/*
 * Declares the function that registers the super stack condition and task.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterSuperStacks(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
