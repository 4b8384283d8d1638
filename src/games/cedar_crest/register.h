/*
 * Declares the one call that registers the 10X game's types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::Zel10x {

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Zel10x
