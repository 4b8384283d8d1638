#include "app/games/activation_service.h"

#include <stdexcept>

#include "core/guid.h"
#include "engine/scene/node.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Games {

bool GameActivationService::TryGetGameMetadata(const std::string& gameId, Core::Value& metadata) const {
  metadata = metadataByGame[gameId];
  return metadataByGame.Contains(gameId);
}

void GameActivationService::LoadGame(const std::string& gameId, const std::string& location,
                                     std::int32_t index) {
  // A panel that offers the game may still be on show while the app leaves for elsewhere.
  if (!CanLoadGame()) return;
  currentGameId = gameId;
  analytics.FireGameRequested(currentGameId, location, Core::Guid::New().ToString(), index);
  orchestrator.Fire(loadGameTrigger, location, currentGameId);
  Plinth::QorLog::SetVariableKeyValue(Plinth::Logger::LogVariableKey::LastGameId, currentGameId);
}

void GameActivationService::UpdateGameActivateState(GameActivationState state) {
  if (state == currentState) return;
  currentState = state;
  if (state == GameActivationState::NotRequested) analytics.FireGameExited();
  if (state == GameActivationState::Started) analytics.FireGameStarted();
  StateChanged.Raise(state);
}

void GameActivationService::RegisterGameInstance(Engine::Node& game) {
  if (instance)
    throw std::logic_error("Trying to register room instance when already an instance registered");
  instance = game;
  // The instance is handed over a frame or more after it was made, and a quick game has started by then.
  if (currentState != GameActivationState::Started) UpdateGameActivateState(GameActivationState::Instatiated);
}

void GameActivationService::DisposeGameInstance() {
  if (instance) instance->Destroy();
  instance.Reset();
}

void GameActivationService::SetGamesMetadata(Core::Value metadata) {
  metadataByGame = std::move(metadata);
}

}  // namespace Qor::Modules::Games
