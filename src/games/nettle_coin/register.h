/*
 * Declares the call that enters this title in the registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::NettleCoin {

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::NettleCoin
