/*
 * Makes the physics components known to the type registry by type.
 */
#include "engine/physics/register.h"

#include "engine/physics/bodies.h"

namespace Engine {

void RegisterPhysics(Core::TypeRegistry& registry) {
  registry.Add<Body2D, Trigger2D>();
}

}  // namespace Engine
