#pragma once

namespace Core {
class TypeRegistry;
}  // namespace Core

// The parts of Register whose files keep their types to themselves.
namespace Qor::Slots::Larkmere {

void RegisterWinPresentation(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Larkmere
