/*
 * Declares the overlays' registration function, with the registry type only forward-declared.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterOverlays(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
