/*
 * Declares the function that registers the symbol dimming tasks.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterSymbolDimming(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
