/*
 * Declares the one call that registers the paytable's component types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterPaytable(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
