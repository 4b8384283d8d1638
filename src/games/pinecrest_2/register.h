/*
 * Declares the entry point that adds the title's types to a registry.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::Pinecrest2 {

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Pinecrest2
