/*
 * Keeps the id, node and state of the current game and reports its progress to analytics. LoadGame
 * does nothing unless the orchestrator can fire the load trigger; otherwise it sets the id,
 * reports the request and fires. It does not change the state, which moves through
 * UpdateGameActivateState and RegisterGameInstance. Registering throws while an instance is held,
 * so DisposeGameInstance has to come before the next game's registration.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "host/game_activation.h"
#include "host/game_analytics.h"
#include "plinth/orchestration/orchestrator.h"

namespace Qor::Modules::Games {

// Records which game is running and how far its start-up has come.
class GameActivationService final : public Core::Object,
                                    public IGameActivationModel,
                                    public IGameActivationService {
 public:
  GameActivationService(std::string loadGameTrigger, Plinth::Orchestration::IOrchestrator& orchestrator,
                        IGameAnalyticsService& analytics)
      : loadGameTrigger(std::move(loadGameTrigger)), orchestrator(orchestrator), analytics(analytics) {}

  std::string GameId() const override { return currentGameId; }
  Engine::Node* GameInstance() const override { return instance.Get(); }
  GameActivationState State() const override { return currentState; }
  // True from the first state after NotRequested, so also while the game is still starting.
  bool IsInGame() const override { return currentState != GameActivationState::NotRequested; }
  bool TryGetGameMetadata(const std::string& gameId, Core::Value& metadata) const override;

  void LoadGame(const std::string& gameId, const std::string& location, std::int32_t index) override;
  bool CanLoadGame() const override { return orchestrator.CanFire(loadGameTrigger); }
  // Repeating the current state does nothing, so analytics and listeners hear of each change once.
  void UpdateGameActivateState(GameActivationState state) override;
  void RegisterGameInstance(Engine::Node& game) override;
  void DisposeGameInstance() override;
  void SetGamesMetadata(Core::Value metadata) override;

 private:
  std::string loadGameTrigger;
  Plinth::Orchestration::IOrchestrator& orchestrator;
  IGameAnalyticsService& analytics;

  std::string currentGameId;
  Core::Ref<Engine::Node> instance;
  GameActivationState currentState = GameActivationState::NotRequested;
  Core::Value metadataByGame;
};

}  // namespace Qor::Modules::Games
