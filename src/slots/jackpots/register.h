/*
 * Declares the single call that adds the jackpot types to a registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterJackpots(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
