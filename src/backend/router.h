#pragma once

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/http.h"
#include "backend/services.h"
#include "weft/environment.h"

namespace Backend {

// Who may call an operation.
enum class Access {
  // Whoever holds one of the secrets.
  App,
  // A signed-in player.
  User,
  // Whoever holds the master secret.
  Master
};

using PathValues = std::map<std::string, std::string>;

// Matches an escaped path against a pattern such as "/orders/{id}/confirm", and unescapes the values.
std::optional<PathValues> MatchPath(std::string_view pattern, std::string_view path);
// True when the request is signed as the app's transport signs: for `appId`, with `secret`, over `path`.
bool IsSignedWith(const Request& request, std::string_view path, std::string_view appId,
                  std::string_view secret);

// A request that has passed the checks of its route.
struct Call {
  const std::string& Path(const std::string& name) const { return pathValues.at(name); }
  // Refuses with 403 unless that path value is the caller's own id.
  void RequireOwnId(const std::string& name) const;
  // Refuses with 400 unless the body is a JSON object.
  const Core::Value& Object() const;
  // Refuses with 400 unless the body is a JSON array.
  const Core::Value::ItemList& List() const;

  const Request& request;
  PathValues pathValues;
  // Absent when there is none.
  Core::Value body;
  // Both are empty unless the access is User.
  std::string userId;
  std::string sessionToken;
};

// The table of signed operations. It checks signature and session before a handler sees the request.
class Router {
 public:
  using Handler = std::function<Reply(Services&, const Call&)>;

  Router(Services& services, Weft::SDK::WeftEnvironment environment)
      : services(services), environment(std::move(environment)) {}

  // Of two routes that match, the one added first is taken.
  // A body over `largestBody` is refused with 413 before it is read as JSON.
  void Add(std::string method, std::string pattern, Access access, Handler handler,
           std::size_t largestBody = std::numeric_limits<std::size_t>::max());

  // `path` is the request's without the stage. Throws Refusal.
  Reply Dispatch(const Request& request, std::string_view path) const;

 private:
  struct Route {
    std::string method;
    std::string pattern;
    Access access;
    Handler handler;
    std::size_t largestBody;
  };

  Services& services;
  Weft::SDK::WeftEnvironment environment;
  std::vector<Route> routes;
};

}  // namespace Backend
