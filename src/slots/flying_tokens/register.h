/*
 * Declares the one function that enters the flying-token types into a registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterFlyingTokens(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
