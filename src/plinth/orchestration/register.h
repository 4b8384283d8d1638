/*
 * Declares the one call that registers the orchestration types and names.
 */
#pragma once

namespace Core {
class TypeRegistry;
}

namespace Plinth {

void RegisterOrchestration(Core::TypeRegistry& registry);

}  // namespace Plinth
