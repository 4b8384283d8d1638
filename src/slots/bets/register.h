/*
 * Declares the call that enters the bet tasks in a registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterBets(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
