/*
 * Declares the call that adds Yarrow Plains to a type registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::YarrowPlains {

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::YarrowPlains
