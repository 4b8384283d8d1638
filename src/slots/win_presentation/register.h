/*
 * Declares the function that takes the type registry for win presentation.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterWinPresentation(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
