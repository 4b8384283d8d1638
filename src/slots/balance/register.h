/*
 * Declares the function that enters the balance types in a registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterBalance(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
