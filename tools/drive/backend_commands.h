#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend/server.h"

namespace Drive {

// What a script has asked of the local backend. It lasts over a relaunch.
class BackendScript {
 public:
  // Keeps the paths of that many of the most recent requests, so that a long run does not grow the record.
  explicit BackendScript(std::size_t keptRequests = 5000) : keptRequests(keptRequests) {}

  void AttachTo(Backend::ServerOptions& options);

  void Configure(const std::string& key, const Core::Value& value) {
    configuration.Set(key, value);
    std::erase(removedKeys, key);
  }
  void Unconfigure(const std::string& key) {
    configuration.Remove(key);
    removedKeys.push_back(key);
  }
  // Refuses the next request whose path contains that text.
  void FailOnce(std::string pathPart);
  // Carries out the next request whose path contains that text, and drops its answer.
  void LoseOnce(std::string pathPart);
  // Answers every request whose path contains that text with "not found".
  void Withhold(std::string pathPart);
  void SetOffline(bool isOffline);

  // Lost: the backend carries the request out, and its answer never arrives.
  enum class Fault { Refuse, ServerError, Garbage, Lost };
  // Spoils the request that comes `number` requests from now, the first being 1.
  void FailRequest(int number, Fault fault);
  // The paths of the requests so far, in order: the most recent ones, when there were more than are kept.
  std::vector<std::string> RequestPaths();
  // Whether one of the last requests whose path holds `pathPart` had a body holding `bodyPart`.
  bool HadRequest(const std::string& pathPart, const std::string& bodyPart);
  // How many requests there were, kept or not.
  std::size_t RequestCount();
  // The place in RequestPaths() of the request that was spoiled, if one was and is kept.
  std::optional<std::size_t> SpoiledIndex();

 private:
  // Runs on the server's threads.
  Backend::Reply Intercept(const Backend::Request& request, const std::function<Backend::Reply()>& answer);

  Core::Value configuration;
  std::vector<std::string> removedKeys;
  std::mutex mutex;
  std::vector<std::string> failures;
  std::vector<std::string> losses;
  std::vector<std::string> withheld;
  bool offline = false;
  std::size_t keptRequests;
  std::deque<std::string> paths;
  // The last few requests' paths and bodies.
  std::deque<std::pair<std::string, std::string>> recentBodies;
  std::size_t requestCount = 0;
  // The number of the request to spoil, the first being 1.
  std::size_t spoiledRequest = 0;
  Fault fault = Fault::Refuse;
};

}  // namespace Drive
