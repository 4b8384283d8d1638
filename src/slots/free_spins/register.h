/*
 * Declares the one call that registers the free spins types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterFreeSpins(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
