/*
 * Declares the one entry point that registers the toaster types and tasks.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterToasters(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
