/*
 * Declares the function that adds the render types to a registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Engine {

void RegisterRender(Core::TypeRegistry& registry);

}  // namespace Engine
