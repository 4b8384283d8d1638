/*
 * Connects emitters and waiting tasks through the signal bus: an emitter fires its ID, and each
 * subscribed task compares it with its own.
 */
#include "slots/game_events/game_events.h"

namespace Qor::Slots::GameEvents {

void GameEventEmitter::Describe(Core::TypeTable<GameEventEmitter>& type) {
  type.Base<Component>()
      .Inject(&GameEventEmitter::InitDependencies)
      .Field("eventID", &GameEventEmitter::eventID)
      .Method("Execute", &GameEventEmitter::Execute);
}

void WaitForGameEventTask::Wait() {
  signalBus.Subscribe<GameEventMessage>(&run,
                                        [this](const GameEventMessage& message) { OnGameEvent(message); });
}

// The comparison is exact: "Intro" is not "intro".
void WaitForGameEventTask::OnGameEvent(const GameEventMessage& message) {
  // Messages with another ID are ignored and leave the task waiting for the next one.
  if (message.ID == eventID) Complete();
}

}  // namespace Qor::Slots::GameEvents
