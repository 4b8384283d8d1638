#pragma once

namespace Core {
class TypeRegistry;
}

namespace Plinth {

// Adds the framework's components, assets, tasks and conditions.
void Register(Core::TypeRegistry& registry);

}  // namespace Plinth
