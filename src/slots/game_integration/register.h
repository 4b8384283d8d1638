/*
 * Declares the registration call, with TypeRegistry forward-declared to spare callers its header.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterGameIntegration(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
