/*
 * Declares the transition registration call; the registry is only forward-declared.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterTransitions(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
