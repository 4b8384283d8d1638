#pragma once

namespace Core {
class TypeRegistry;
}  // namespace Core

namespace Qor::Slots::Larkmere {

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Larkmere
