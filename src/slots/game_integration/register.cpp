/*
 * Adds the installer and the pause component to the type registry, and ties five task types to the
 * names by which flows ask for them.
 */
#include "slots/game_integration/register.h"

#include "slots/game_integration/host_notices.h"
#include "slots/game_integration/pause.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterGameIntegration(Core::TypeRegistry& registry) {
  using namespace GameIntegration::Dispatcher;
  using namespace GameIntegration::Tasks;
  registry.Add<GameIntegration::GameIntegrationInstaller, GameIntegration::RootPauseResumeEnforcer>();

  RFKTask<UpdateGameActivationStatusStartingTask>(registry, "DispatchGameStatusStartingMessage");
  RFKTask<UpdateGameActivationStatusStartedTask>(registry, "DispatchGameStatusStartedMessage");
  // PatchFreeTokens looks for a task with this same text as its id in WIN_OUTRO.
  RFKTask<DispatchGameSessionCompletedTask>(registry, "DispatchGameSessionCompleted");
  RFKTask<NotifyNotEnoughCoinsTask>(registry, "NotifyNotEnoughCoins");
  // NotEnoughCoinsState asks for this name in the same spelling, so the two must change together.
  RFKTask<NotifyPlaceWagerAtemptTask>(registry, "NotifyPlaceWagerAtempt");
}

}  // namespace Qor::Slots
