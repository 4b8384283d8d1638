#include "app/startup/game.h"

#include "app/startup/register.h"

namespace Qor::Startup {
namespace {

Engine::ApplicationOptions WithGameTypes(Engine::ApplicationOptions options) {
  if (options.registerTypes == nullptr) options.registerTypes = RegisterAll;
  return options;
}

}  // namespace

Game::Game(const GameOptions& options) : app(WithGameTypes(options.application)) {
  app.GetContainer().Start();
}

std::string Game::State() const {
  return {};
}

std::vector<std::string> Game::RunningTasks() const {
  return {};
}

}  // namespace Qor::Startup
