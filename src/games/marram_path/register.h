#pragma once

namespace Core {
class Container;
class TypeRegistry;
}  // namespace Core

namespace Qor::Slots::MarramPath {

void Register(Core::TypeRegistry& registry);

// The parts of Register, and the bindings of the services that their files keep to themselves.
void RegisterPicker(Core::TypeRegistry& registry);
void RegisterWinPopUps(Core::TypeRegistry& registry);
void RegisterConditions(Core::TypeRegistry& registry);
void RegisterJourneyTasks(Core::TypeRegistry& registry);
void RegisterFreeSpinTasks(Core::TypeRegistry& registry);
void BindWinPopUps(Core::Container& container);

}  // namespace Qor::Slots::MarramPath
