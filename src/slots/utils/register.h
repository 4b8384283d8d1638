/*
 * Declares the function that registers the slot utilities' types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterUtils(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
