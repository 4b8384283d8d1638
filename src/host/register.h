#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Host {

// Adds the components that both the app and the games may use.
void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Host
