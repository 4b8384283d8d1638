#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Modules {

// Adds the installers and components with which the app hosts games.
void RegisterGameHosting(Core::TypeRegistry& registry);

}  // namespace Qor::Modules
