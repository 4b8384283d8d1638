/*
 * Brings the app up from its options: it picks a backend, binds that backend's addresses into the
 * engine's container, starts the container and loads the first scene. Both scenes are instantiated
 * from one boot bundle by callbacks that run when a scene is loaded, which is why the bundle is
 * kept as a member. Once the main scene has been shown, its context takes over from the engine's
 * container as the place to look up services. The state and the running tasks are not stored but
 * worked out anew at each call.
 */
#include "app/startup/game.h"

#include <algorithm>
#include <stdexcept>

#include "app/startup/register.h"
#include "backend/environment_file.h"
#include "core/format.h"
#include "engine/content/template.h"
#include "engine/device/device.h"
#include "engine/net/network.h"
#include "engine/scene/scene.h"
#include "plinth/flow/task_graph.h"
#include "plinth/orchestration/orchestrator.h"

namespace Qor::Startup {
namespace {

constexpr char kAppVersion[] = "3.0.0";

// Works on a copy, so the caller's options stay as they were. A registration function that the
// caller set is kept, but the version is overwritten whatever the caller gave.
Engine::ApplicationOptions WithGameTypes(Engine::ApplicationOptions options) {
  if (options.registerTypes == nullptr) options.registerTypes = RegisterAll;
  options.device.appVersion = kAppVersion;
  return options;
}

// Worked out from the options and not asked of the device, because the lock that needs it is built
// before the app. A relative folder is resolved against the current directory.
std::filesystem::path DataFolderOf(const GameOptions& options) {
  const std::filesystem::path& folder = options.application.device.dataFolder;
  return std::filesystem::absolute(folder.empty() ? Engine::DefaultDataFolder() : folder);
}

// Falls back to the short name of the task's own type when the task carries no name or an empty
// one.
std::string TaskNameForReport(const Plinth::Flow::ITask& task) {
  const auto* named = dynamic_cast<const Plinth::Flow::NamedTask*>(&task);
  return named != nullptr && !named->Name.empty() ? named->Name : Core::ShortName(typeid(task));
}

}  // namespace

// Members are built in the order the class declares them, so the folder is locked before the
// engine is built. With startApp false the body ends at once, and no backend, binding or scene is
// set up here.
Game::Game(const GameOptions& options)
    : dataLock(DataFolderOf(options)), app(WithGameTypes(options.application)) {
  if (!options.startApp) return;
  ConnectBackend(options);
  // The marketing service's campaigns find their pictures on the content network.
  std::string backendAddress = localBackend ? localBackend->Address() : environment.endPoint;
  // Without this, an address that ends in a slash would give "//content/Android" below. One slash
  // is removed, not several.
  if (backendAddress.ends_with('/')) backendAddress.pop_back();
  app.GetDevice().marketing.contentAddress = backendAddress + "/content/Android";
  Core::Container& container = app.GetContainer();
  container.BindValue(environment).Id("Deployment");
  // The local backend is probed at a path of its own, while another backend is probed at its end
  // point exactly as the environment gives it.
  const std::string pingAddress = localBackend ? localBackend->Address() + "/ping" : environment.endPoint;
  container.BindValue(pingAddress).Id("PingAddress");
  // The third probe's address, unless the feature configuration names another.
  container.BindValue(pingAddress).Id("LastResortPingAddress");
  // The legacy user service of the account debug page; the local backend stands in for it.
  container.BindValue(localBackend ? localBackend->Address() : options.legacyUserService)
      .Id("LegacyUserServiceAddress");
  if (!options.deviceKind.empty()) container.BindValue(options.deviceKind).Id("DeviceKind");
  // The values above are bound first, so that whatever is created from here on can have them
  // injected.
  container.Start();

  boot = Engine::Bundle::Open(app.GetDevice().PackageFolder() / "boot", app.Types());
  Engine::Scene& scene = app.GetScene();
  // LoadMainSceneDelayed picks its scene by number, so adding contents in another order changes
  // which scene that number means. Only the first scene is loaded here, and mainContext stays
  // unset until the second callback runs.
  const int firstScene = scene.AddContents({&app, [this] { ShowScene("FirstScene"); }});
  scene.AddContents({&app, [this] { mainContext = ShowScene("MainScene").Get<Engine::Context>(); }});
  scene.Load(firstScene);
}

Engine::Node& Game::ShowScene(const std::string& name) {
  return boot->Load<Engine::Template>(name)->Instantiate(nullptr, &app.GetContainer());
}

// The answer changes when the main scene comes up, so a container fetched before then should not
// be kept for later lookups.
Core::Container& Game::Services() const {
  return mainContext ? mainContext->GetContainer() : app.GetContainer();
}

void Game::ConnectBackend(const GameOptions& options) {
  // An environment file wins over the local backend's options. localBackend then stays null, and
  // the constructor tests that to choose its addresses.
  if (!options.environmentFile.empty()) {
    environment = Backend::ReadEnvironmentFile(options.environmentFile);
    Engine::Network::Current().backendIsLocal = environment.endPoint.starts_with("http://127.0.0.1");
    return;
  }
  Backend::ServerOptions server = options.backend;
  server.dataFolder = app.GetDevice().DataFolder() / "backend";
  // The seed is drawn from the runtime's shared randomness, so the same runtime seed leads to the
  // same backend seed as long as the draws before this one stay the same. A new draw earlier in
  // start-up would change it.
  server.seed = Core::Runtime::Current().SharedRandom().NextBits();
  if (server.bundleFolders.empty()) server.bundleFolders = {app.GetDevice().PackageFolder()};
  try {
    localBackend = std::make_unique<Backend::Server>(server.WithDefaultFolders());
  } catch (const std::exception& error) {
    const std::filesystem::path& folder = app.GetDevice().DataFolder();
    // An empty answer means that the folder is not to blame, and the first exception goes on
    // unchanged. Otherwise the player gets a message that names the folder, its trouble and the
    // underlying error.
    const std::string trouble = Engine::FolderTrouble(folder);
    if (trouble.empty()) throw;
    throw std::runtime_error(Core::Format("The game cannot keep its data in {0}: {1} ({2}).", folder.string(),
                                          trouble, error.what()));
  }
  localBackend->FollowRuntimeClock();
  environment = localBackend->Environment();
}

std::string Game::State() const {
  const auto* machine = Services().TryResolve<Plinth::Orchestration::IOrchestrator>();
  return machine != nullptr ? machine->State() : "";
}

std::vector<std::string> Game::RunningTasks() const {
  std::vector<std::string> names;
  for (const Core::Object* object : Core::Runtime::Current().LiveObjects()) {
    const auto* sequence = dynamic_cast<const Plinth::Flow::TaskGraph*>(object);
    if (sequence == nullptr || !sequence->IsAlive()) continue;
    for (const Core::Ref<Plinth::Flow::ITask>& task : sequence->GetRunningTasks()) {
      // A nested graph is skipped because it is a live object too, and this loop reports its tasks
      // when it reaches that graph.
      if (!task || task.As<Plinth::Flow::TaskGraph>()) continue;
      const std::string name = TaskNameForReport(*task);
      // Tasks that share a name are listed once, in the order in which they are first met.
      if (std::ranges::count(names, name) == 0) names.push_back(name);
    }
  }
  return names;
}

}  // namespace Qor::Startup
