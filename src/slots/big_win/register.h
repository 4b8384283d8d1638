/*
 * Declares the call that registers the big-win types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterBigWin(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
