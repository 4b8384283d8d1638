/*
 * Declares the one function that registers the anticipation feature.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterAnticipation(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
