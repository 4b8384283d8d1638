/*
 * Declares the function that enters the bet prompts in a registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterBetUpPrompts(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
