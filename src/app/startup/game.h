#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/application.h"

namespace Qor::Startup {

struct GameOptions {
  Engine::ApplicationOptions application;
  // Describes the backend to play against; the local one when empty.
  std::filesystem::path environmentFile;
  // When false, the engine runs with an empty scene, for trying content on its own.
  bool startApp = true;
};

// The whole app on the engine, as the player's program and the driver both run it. The runtime comes first.
class Game {
 public:
  explicit Game(const GameOptions& options);

  Engine::Application& App() { return app; }

  // The state of the app's state machine; empty while there is none.
  std::string State() const;
  // The names of the tasks that have begun and not ended.
  std::vector<std::string> RunningTasks() const;

 private:
  Engine::Application app;
};

}  // namespace Qor::Startup
