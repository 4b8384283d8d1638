/*
 * Declares the entry point that takes a type registry for global values.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterGlobalValues(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
