#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::ZelClassic {

void Register(Core::TypeRegistry& registry);

// The parts of Register.
void RegisterWheelTasks(Core::TypeRegistry& registry);
void RegisterLineTasks(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::ZelClassic
