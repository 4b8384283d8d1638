#pragma once

namespace Core {
class TypeRegistry;
}

namespace Games::JuniperBingo {

// Every component and installer of the bingo game that content may name.
void Register(Core::TypeRegistry& registry);

}  // namespace Games::JuniperBingo
