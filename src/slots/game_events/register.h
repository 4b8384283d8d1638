/*
 * Declares the function that registers the game event types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterGameEvents(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
