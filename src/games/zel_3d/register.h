/*
 * Declares the entry point that adds the title's types to a registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::Zel3d {

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Zel3d
