#include "backend/server.h"

#include "backend/routes/gilded_engine.h"

#include <fmt/core.h>

#include <iostream>

#include "backend/content_network.h"
#include "backend/environment_file.h"
#include "backend/legacy_users.h"
#include "backend/routes/routes.h"
#include "engine/device/files.h"

namespace Backend {
namespace {

// A forced outcome's search that is run again this often because the seat changed meanwhile gives up.
constexpr int kOutcomeSearches = 4;

GameData LoadGameData(const ServerOptions& options) {
  GameData data = GameData::Load(options.gameDataFolder);
  if (options.editData) options.editData(data);
  return data;
}

// SQLite gives its side files the rights of the main one, so that is made first.
std::filesystem::path PrivateDatabaseFile(const std::filesystem::path& dataFolder) {
  std::filesystem::path file = dataFolder / "backend.sqlite";
  if (!std::filesystem::exists(file)) Engine::AppendToFile(file, "");
  return file;
}

}  // namespace

ServerOptions& ServerOptions::WithDefaultFolders() {
  const std::filesystem::path installation = Engine::ExecutableFolder().parent_path();
  if (gameDataFolder.empty()) gameDataFolder = installation / "backend";
  if (bundleFolders.empty()) bundleFolders = {installation / "content"};
  return *this;
}

Server::Server(ServerOptions givenOptions)
    : options(std::move(givenOptions)),
      environment(LocalEnvironment(options.dataFolder)),
      services(LoadGameData(options), PrivateDatabaseFile(options.dataFolder), options.durable, options.seed),
      router(services, environment),
      listener(options.port) {
  services.address = fmt::format("http://127.0.0.1:{}", listener.Port());
  services.debugTools = options.debugTools;
  services.legacyUserSigner = LegacyUserSignerIn(options.dataFolder);
  environment.endPoint = services.address + "/";
  With([this](Services&) { AddAllRoutes(router, services); });
  listener.Start([this](const Request& request) {
    const auto answer = [&] { return Answer(request); };
    return options.interceptor ? options.interceptor(request, answer) : answer();
  });
}

void Server::With(const std::function<void(Services&)>& work) {
  const std::lock_guard lock(mutex);
  services.database.InTransaction([&] { work(services); });
}

Reply Server::Answer(const Request& request) {
  const std::string stage = "/" + environment.stage;
  if (request.path == kSignedTimePath && request.method == "GET") {
    const std::lock_guard lock(mutex);
    return SignedTime(services.clock, environment.timeSigningKey);
  }
  if (request.path == kLegacyUserPath) {
    const std::lock_guard lock(mutex);
    return AnswerLegacyUser(services, request);
  }
  if (!request.path.starts_with(stage + "/")) return ServeContent(request, options.bundleFolders);

  Reply reply = RunOperation(request, std::string_view(request.path).substr(stage.size()));
  reply.headers["Current-Server-Time"] = services.clock.Now().ToString("yyyy-MM-dd'T'HH:mm:ss.fff'Z'");
  return reply;
}

// A request that needs a forced outcome is stopped before it writes anything; the search runs without the
// lock, so that every other request is answered meanwhile, and the request runs again with what it found.
// One search runs at a time, and a request that needs another meanwhile is refused at once, so that searches
// never take the threads that everyone else is answered on.
Reply Server::RunOperation(const Request& request, std::string_view path) {
  std::optional<SearchedOutcome> searched;
  std::unique_lock search(searching, std::defer_lock);
  for (int tries = 0;; ++tries) {
    try {
      return RunOnce(request, path, searched);
    } catch (const OutcomeSearchNeeded& needed) {
      if (tries == kOutcomeSearches) return Reply::Error(409, "The machine kept changing during the search.");
      if (!search.owns_lock() && !search.try_lock())
        return Reply::Error(409, "Another forced outcome is being searched for.");
      searched = needed.Run();
    } catch (const std::exception& error) {
      std::cerr << fmt::format("brightwell-backend: {} {} failed: {}\n", request.method, path, error.what());
      return Reply::Error(500, "The backend could not answer that.");
    }
  }
}

Reply Server::RunOnce(const Request& request, std::string_view path,
                      const std::optional<SearchedOutcome>& searched) {
  try {
    Reply reply;
    With([&](Services&) {
      services.slots.searched = searched;
      try {
        reply = router.Dispatch(request, path);
      } catch (...) {
        services.slots.searched.reset();
        throw;
      }
      services.slots.searched.reset();
      if (reply.body.size() > kLargestReply) throw Refusal(500, "The reply would be too large.");
    });
    return reply;
  } catch (const OutcomeSearchNeeded&) {
    throw;
  } catch (const Refusal& refusal) {
    return refusal.ToReply();
  } catch (const std::exception& error) {
    // What failed inside, a database's own words perhaps, is for whoever runs the backend, not for a peer.
    std::cerr << fmt::format("brightwell-backend: {} {} failed: {}\n", request.method, path, error.what());
    return Reply::Error(500, "The backend could not answer that.");
  }
}

}  // namespace Backend
