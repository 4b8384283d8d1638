/*
 * Declares the call that adds the standalone types; a forward declaration suffices for the
 * registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterStandalone(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
