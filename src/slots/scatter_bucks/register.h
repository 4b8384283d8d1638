/*
 * Declares the scatter bucks' registration; TypeRegistry is only forward-declared.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterScatterBucks(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
