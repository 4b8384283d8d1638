/*
 * Declares the entry point that registers this game's types and tasks.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::ZelVegas {

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::ZelVegas
