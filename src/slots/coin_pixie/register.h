/*
 * Declares the registration call of the feature, with the registry only forward-declared.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterCoinPixie(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
