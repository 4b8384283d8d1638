#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Modules {

// The HUD, the halls, and the effects, music and decorations around them.
void RegisterLobbyShell(Core::TypeRegistry& registry);

}  // namespace Qor::Modules
