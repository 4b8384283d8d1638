#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

// Adds the kit's components, assets, tasks and conditions.
void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
