#include "slots/register.h"

#include "slots/game_states/register.h"
#include "slots/logging/register.h"
#include "slots/sequences/register.h"

namespace Qor::Slots {

void Register(Core::TypeRegistry& registry) {
  RegisterGameStates(registry);
  RegisterLogging(registry);
  RegisterSequences(registry);
}

}  // namespace Qor::Slots
