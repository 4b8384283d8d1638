/*
 * Declares the function that adds the message display types to a registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterMessageDisplay(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
