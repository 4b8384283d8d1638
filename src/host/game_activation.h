#pragma once

#include <cstdint>
#include <string>

#include "core/enum.h"
#include "core/event.h"
#include "core/value.h"

namespace Engine {
class Node;
}

namespace Qor::Modules::Games {

CORE_ENUM(GameActivationState, NotRequested, Loading, Instatiated, Started, Idle, Playing);

// The app's view of the game that is being loaded or played.
class IGameActivationModel {
 public:
  virtual ~IGameActivationModel() = default;

  // The current game, or the last one.
  virtual std::string GameId() const = 0;
  // Null when there is none.
  virtual Engine::Node* GameInstance() const = 0;
  virtual GameActivationState State() const = 0;
  // True while the game is loading, too.
  virtual bool IsInGame() const = 0;
  // The metadata is a map.
  virtual bool TryGetGameMetadata(const std::string& gameId, Core::Value& metadata) const = 0;

  Core::Event<GameActivationState> StateChanged;
};

class IGameActivationService {
 public:
  virtual ~IGameActivationService() = default;

  // `location` names where the player is, and `index` is the position of the machine's tile, or -1.
  virtual void LoadGame(const std::string& gameId, const std::string& location, std::int32_t index) = 0;
  // False where the app may not set off for a game, such as while the lobby is still loading; LoadGame does
  // nothing then.
  virtual bool CanLoadGame() const = 0;
  virtual void UpdateGameActivateState(GameActivationState state) = 0;
  virtual void RegisterGameInstance(Engine::Node& game) = 0;
  virtual void DisposeGameInstance() = 0;
  // A map of maps, by game id.
  virtual void SetGamesMetadata(Core::Value metadata) = 0;
};

}  // namespace Qor::Modules::Games
