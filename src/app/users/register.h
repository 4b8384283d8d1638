#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Modules {

// Adds the installers and components that are about the player: account, consent, support, links and the
// host.
void RegisterPlayerModules(Core::TypeRegistry& registry);

}  // namespace Qor::Modules
