/*
 * Declares the call that registers the shared features' types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterCommonFeatures(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
