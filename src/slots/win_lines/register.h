#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterWinLines(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
