/*
 * Declares the single call that registers the debug types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterDebug(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
