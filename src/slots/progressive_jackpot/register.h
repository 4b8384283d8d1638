/*
 * Declares the jackpot registration; the registry is only forward-declared, being passed by
 * reference.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterProgressiveJackpot(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
