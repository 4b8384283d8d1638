#include "app/startup/register.h"

#include "engine/register.h"

namespace Qor::Startup {

void RegisterAll(Core::TypeRegistry& registry) {
  Engine::Register(registry);
}

}  // namespace Qor::Startup
