/*
 * Declares the partner's registration function, with the registry type only forward-declared.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterPartner(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
