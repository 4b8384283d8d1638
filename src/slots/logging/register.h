/*
 * Declares the call that adds the logging component to a registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterLogging(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
