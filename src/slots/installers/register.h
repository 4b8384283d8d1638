/*
 * Declares the one call that registers the slot module installers.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterInstallers(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
