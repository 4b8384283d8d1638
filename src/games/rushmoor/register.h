/*
 * Declares the one call that registers Rushmoor's types by name.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::Rushmoor {

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Rushmoor
