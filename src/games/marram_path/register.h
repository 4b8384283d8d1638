#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::MarramPath {

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::MarramPath
