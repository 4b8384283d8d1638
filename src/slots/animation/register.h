/*
 * Declares the call that registers the animation components and flow tasks.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterAnimation(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
