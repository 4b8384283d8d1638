/*
 * Declares the registration entry point; a forward declaration suffices for its reference
 * parameter.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterSequences(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
