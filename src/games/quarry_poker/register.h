/*
 * Declares the one entry point that registers this game's types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Games::QuarryPoker {

void Register(Core::TypeRegistry& registry);

}  // namespace Games::QuarryPoker
