#include "app/startup/game.h"

#include <algorithm>

#include "app/startup/register.h"
#include "backend/environment_file.h"
#include "plinth/flow/task_graph.h"
#include "plinth/orchestration/orchestrator.h"

namespace Qor::Startup {
namespace {

Engine::ApplicationOptions WithGameTypes(Engine::ApplicationOptions options) {
  if (options.registerTypes == nullptr) options.registerTypes = RegisterAll;
  return options;
}

std::string TaskNameForReport(const Plinth::Flow::ITask& task) {
  const auto* named = dynamic_cast<const Plinth::Flow::NamedTask*>(&task);
  return named != nullptr && !named->Name.empty() ? named->Name : Core::ShortName(typeid(task));
}

}  // namespace

Game::Game(const GameOptions& options) : app(WithGameTypes(options.application)) {
  if (!options.startApp) return;
  ConnectBackend(options);
  app.GetContainer().Start();
}

void Game::ConnectBackend(const GameOptions& options) {
  if (!options.environmentFile.empty()) {
    environment = Backend::ReadEnvironmentFile(options.environmentFile);
    return;
  }
  Backend::ServerOptions server = options.backend;
  server.dataFolder = app.GetDevice().DataFolder() / "backend";
  server.seed = Core::Runtime::Current().SharedRandom().NextBits();
  if (server.bundleFolders.empty()) server.bundleFolders = {app.GetDevice().PackageFolder()};
  localBackend = std::make_unique<Backend::Server>(server.WithDefaultFolders());
  localBackend->FollowRuntimeClock();
  environment = localBackend->Environment();
}

std::string Game::State() const {
  const auto* machine = app.GetContainer().TryResolve<Plinth::Orchestration::IOrchestrator>();
  return machine != nullptr ? machine->State() : "";
}

std::vector<std::string> Game::RunningTasks() const {
  std::vector<std::string> names;
  for (const Core::Object* object : Core::Runtime::Current().LiveObjects()) {
    const auto* sequence = dynamic_cast<const Plinth::Flow::TaskGraph*>(object);
    if (sequence == nullptr || !sequence->IsAlive()) continue;
    for (const Core::Ref<Plinth::Flow::ITask>& task : sequence->GetRunningTasks()) {
      if (!task || task.As<Plinth::Flow::TaskGraph>()) continue;
      const std::string name = TaskNameForReport(*task);
      if (std::ranges::count(names, name) == 0) names.push_back(name);
    }
  }
  return names;
}

}  // namespace Qor::Startup
