/*
 * Declares the rocket's registration; TypeRegistry needs only a forward declaration here.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterRocket(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
