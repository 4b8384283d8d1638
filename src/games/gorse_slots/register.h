/*
 * Declares how the title's tasks and components enter a type registry, together or group by group.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::GameFeatures::Gorse {

void Register(Core::TypeRegistry& registry);

// The parts of Register.
void RegisterPrizeTasks(Core::TypeRegistry& registry);
void RegisterReelTasks(Core::TypeRegistry& registry);
void RegisterWinDisplay(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::GameFeatures::Gorse
