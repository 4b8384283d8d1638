#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/server.h"
#include "engine/application.h"
#include "engine/content/bundle.h"
#include "engine/device/files.h"
#include "engine/scene/context.h"

namespace Qor::Startup {

struct GameOptions {
  Engine::ApplicationOptions application;
  // Describes the backend to play against; the local one when empty.
  std::filesystem::path environmentFile;
  // For the local one. Its data folder and seed come from the app's, and so do bundle folders left empty.
  Backend::ServerOptions backend;
  // When false, the engine runs with an empty scene, for trying content on its own.
  bool startApp = true;
  // "phone" or "tablet" lays games out for that device; empty leaves it to the screen.
  std::string deviceKind;
  // The legacy user service that the account debug page sends test accounts to, for a backend that is not
  // the local one; the local one stands in for it.
  std::string legacyUserService;
};

// The whole app on the engine, as the player's program and the driver both run it. The runtime comes first.
class Game {
 public:
  explicit Game(const GameOptions& options);

  Engine::Application& App() { return app; }

  // The backend that the app plays against.
  const Weft::SDK::WeftEnvironment& Environment() const { return environment; }
  // Null unless it runs in this process.
  Backend::Server* LocalBackend() const { return localBackend.get(); }

  // The container of the app's services; the engine's until the main scene is up.
  Core::Container& Services() const;
  // The state of the app's state machine; empty while there is none.
  std::string State() const;
  // The names of the tasks that have begun and not ended.
  std::vector<std::string> RunningTasks() const;

 private:
  void ConnectBackend(const GameOptions& options);
  Engine::Node& ShowScene(const std::string& name);

  // Taken before anything in the folder is read.
  Engine::FolderLock dataLock;
  // Before the app, so that it answers for as long as the app lives.
  std::unique_ptr<Backend::Server> localBackend;
  Weft::SDK::WeftEnvironment environment;
  Engine::Application app;
  Core::Own<Engine::Bundle> boot;
  Core::Ref<Engine::Context> mainContext;
};

}  // namespace Qor::Startup
