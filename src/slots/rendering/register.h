/*
 * Declares the rendering folder's register function, with the registry only forward-declared.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterRendering(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
