/*
 * Declares the one function that registers all of Willowmere's types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::GameFeatures::Willowmere {

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::GameFeatures::Willowmere
