/*
 * Declares the call that registers the respin feature's types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterLockNSpin(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
