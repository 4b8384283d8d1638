#pragma once

#include <string>

#include "engine/scene/context.h"

namespace Qor::Modules::Games {

// Binds the app's side of the boundary with the games: launching, the backend, analytics and the delegates.
// It must sit on a node, since it runs the games' routines.
class GameModuleMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<GameModuleMonoInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  std::string machineStoreCategory = "casino.machines";
  std::string loadGameTrigger = "LOAD_GAME";
  // From giving up on the connection to leaving the game, in seconds.
  float backToLobbyTime = 1;
};

// Binds every delegate of host/game_events.h that a game in the app may ask for.
void RegisterAnalyticsDelegates(Core::Container& container);

}  // namespace Qor::Modules::Games
