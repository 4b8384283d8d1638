#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <vector>

#include "backend/listener.h"
#include "backend/router.h"
#include "backend/services.h"

namespace Backend {

struct ServerOptions {
  // Gives the folders that are still empty their places beside the program.
  ServerOptions& WithDefaultFolders();

  // Where the database and the secrets are kept.
  std::filesystem::path dataFolder;
  // The packed content/backend.
  std::filesystem::path gameDataFolder;
  std::vector<std::filesystem::path> bundleFolders;
  // 0 takes a free one.
  int port = 0;
  std::uint64_t seed = 1;
  // See Database.
  bool durable = true;
  // See Services.
  bool debugTools = false;

  // The two ways in for tests. Neither can be reached over HTTP.
  std::function<void(GameData&)> editData;
  Interceptor interceptor;
};

// The local backend: it stands in for the real one and for the content network, and listens while it exists.
class Server {
 public:
  explicit Server(ServerOptions options);

  // With the master secret.
  const Weft::SDK::WeftEnvironment& Environment() const { return environment; }
  // "http://127.0.0.1:PORT". Under it, "/ping" answers connectivity probes.
  const std::string& Address() const { return services.address; }
  int Port() const { return listener.Port(); }

  // Keeps the backend's time with that of the app in the same process; see Clock.
  void FollowRuntimeClock() { services.clock.FollowRuntime(); }
  // Runs `work` between two requests, as one transaction.
  void With(const std::function<void(Services&)>& work);

 private:
  Reply Answer(const Request& request);
  Reply RunOperation(const Request& request, std::string_view path);
  Reply RunOnce(const Request& request, std::string_view path,
                const std::optional<SearchedOutcome>& searched);

  ServerOptions options;
  Weft::SDK::WeftEnvironment environment;
  std::mutex mutex;
  // Held by the one forced outcome's search that may run: each takes a thread of the server for as long as it
  // runs, up to a million sessions for one that never happens.
  std::mutex searching;
  Services services;
  Router router;
  // Last, so that its threads end before anything that they use.
  Listener listener;
};

}  // namespace Backend
