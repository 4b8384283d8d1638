/*
 * Declares the function that adds the utility components to a type registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Plinth {

void RegisterUtils(Core::TypeRegistry& registry);

}  // namespace Plinth
