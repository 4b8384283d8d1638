#include "app/startup/register.h"

#include "engine/register.h"
#include "plinth/register.h"
#include "slots/register.h"

namespace Qor::Startup {

void RegisterAll(Core::TypeRegistry& registry) {
  Engine::Register(registry);
  Plinth::Register(registry);
  Slots::Register(registry);
}

}  // namespace Qor::Startup
