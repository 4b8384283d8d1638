/*
 * Declares the function that adds the attention types to a registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterAttention(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
