/*
 * Declares the function that adds Oxbow's sequence task to a registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::Oxbow {

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Oxbow
