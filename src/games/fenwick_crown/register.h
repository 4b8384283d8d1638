/*
 * Register takes the registry by reference, so the forward declaration suffices.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::Fenwick {

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Fenwick
