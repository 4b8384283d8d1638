/*
 * Declares the call that registers the gifted spins types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterGiftedSpins(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
