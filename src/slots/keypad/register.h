/*
 * Declares the call that registers the keypad's types and sequence tasks.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterKeypad(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
