#pragma once

namespace Core {
class Container;
class TypeRegistry;
}  // namespace Core

namespace Qor::Slots::KestrelSpin {

void Register(Core::TypeRegistry& registry);

// The parts of Register, and the bindings that their files keep to themselves.
void RegisterRespins(Core::TypeRegistry& registry);
void BindRespinStrategy(Core::Container& container);
void RegisterReelTasks(Core::TypeRegistry& registry);
void BindTileHighlight(Core::Container& container);

}  // namespace Qor::Slots::KestrelSpin
