#include "app/startup/register.h"

#include "engine/register.h"
#include "host/register.h"
#include "plinth/register.h"
#include "slots/register.h"

namespace Qor::Startup {

void RegisterAll(Core::TypeRegistry& registry) {
  Engine::Register(registry);
  Plinth::Register(registry);
  Host::Register(registry);
  Slots::Register(registry);
}

}  // namespace Qor::Startup
