/*
 * Declares the function that registers the win tier types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterWinTiers(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
