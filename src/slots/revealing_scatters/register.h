/*
 * Declares the revealing scatters' register function, with the registry only forward-declared.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterRevealingScatters(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
