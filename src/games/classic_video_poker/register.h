/*
 * Declares the entry point that registers this game's component types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Games::ClassicVideoPoker {

void Register(Core::TypeRegistry& registry);

}  // namespace Games::ClassicVideoPoker
