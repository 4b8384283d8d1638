/*
 * Declares the call that registers the mystery feature's types and tasks.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterMystery(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
