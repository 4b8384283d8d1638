/*
 * Declares the call that registers the spin components and tasks.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterSpin(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
