/*
 * Declares the function that registers the providers' sequence tasks.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterProviders(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
