/*
 * Declares the function that enters the autoplay types in a registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterAutoplay(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
