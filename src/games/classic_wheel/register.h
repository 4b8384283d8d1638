/*
 * Declares the function that adds the wheel title's types to a registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::ZelClassic {

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::ZelClassic
