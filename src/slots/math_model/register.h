/*
 * Declares the call that adds the math model types to a registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterMathModel(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
