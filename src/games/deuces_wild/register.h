/*
 * Declares the one call that registers this game's types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Games::DeucesWild {

void Register(Core::TypeRegistry& registry);

}  // namespace Games::DeucesWild
