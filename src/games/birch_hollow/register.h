/*
 * Declares the single call that registers the title's types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::BirchHollow {

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::BirchHollow
