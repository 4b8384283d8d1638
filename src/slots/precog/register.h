/*
 * Declares the precog registration; passing the registry by reference needs only its forward
 * declaration.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterPrecog(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
