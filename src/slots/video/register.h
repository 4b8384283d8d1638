/*
 * Declares the function that registers the slot video types.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots {

void RegisterVideo(Core::TypeRegistry& registry);

}  // namespace Qor::Slots
