/*
 * Declares the one call that registers this game's types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::DogwoodGlow {

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::DogwoodGlow
