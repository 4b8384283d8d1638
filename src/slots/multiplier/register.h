/*
 * Declares the function that adds the multiplier installer to a registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterMultiplier(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
