/*
 * Declares the tumbling registration call; the registry is only forward-declared.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterTumbling(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
