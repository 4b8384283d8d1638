/*
 * Declares the one call that registers the pop-up's types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterPopUps(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
