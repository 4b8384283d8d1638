/*
 * Declares the call that registers the wild features' types, tasks and condition.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterWilds(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
