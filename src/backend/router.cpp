/*
 * Decides whether a signed request may run, and hands it to the first route that fits. Dispatch
 * finds out which secret signed the request before it looks at any route, so a badly signed
 * request gets 401 even for an unknown path. Admit then compares that secret with the route's
 * access and fills in the user, after which the body's size is checked and its JSON read. Each
 * check refuses by throwing, so a handler runs only when all of them have passed.
 */
#include "backend/router.h"

#include "core/crypto.h"
#include "core/json.h"
#include "core/text.h"
#include "weft/security.h"

namespace Backend {
namespace {

constexpr std::string_view kHeaderStart = "QOR1-HMAC-SHA256 Credentials:";

// Stored parts of a body come back nested in replies, which the app has to be able to read.
constexpr int kDeepestBody = 32;

struct Authorization {
  std::string appId;
  std::string sessionToken;
  std::string date;
  std::string signature;
};

struct Signer {
  // Which secret made the signature.
  Access secret;
  std::string sessionToken;
};

// After the fixed start come either app id, "appId" and date, or app id, "session", token and
// date, parted by bars, and then the signature. The first form leaves the session token empty,
// which Admit takes as no session.
std::optional<Authorization> ParseAuthorization(std::string_view header) {
  if (!header.starts_with(kHeaderStart)) return std::nullopt;
  const std::vector<std::string> halves = Core::Split(header.substr(kHeaderStart.size()), " Signature:");
  if (halves.size() != 2) return std::nullopt;
  const std::vector<std::string> parts = Core::Split(halves[0], '|');
  if (parts.size() == 3 && parts[1] == "appId") return Authorization{parts[0], "", parts[2], halves[1]};
  if (parts.size() == 4 && parts[1] == "session")
    return Authorization{parts[0], parts[2], parts[3], halves[1]};
  return std::nullopt;
}

// The date is the device's local time with no zone, so it is signed but cannot be compared with the clock.
Signer CheckSignature(const Request& request, std::string_view path,
                      const Weft::SDK::WeftEnvironment& environment) {
  const std::optional<Authorization> given = ParseAuthorization(request.Header("authorization"));
  if (!given || given->appId != environment.appId)
    throw Refusal(401, "The request is not signed for this app.");

  const auto body = request.body.empty() ? std::nullopt : std::optional<std::string_view>(request.body);
  // The signature is made again with each secret in turn, over the method, path, content type,
  // date and body of this request. The one that gives the same result tells who is calling.
  const auto signedWith = [&](const std::string& secret) {
    const std::string expected = Weft::SDK::Security::SecurityUtil::Sign(
        given->appId, secret, body, request.Header("content-type"), request.method, path, given->date);
    return Core::SecretsEqual(expected, given->signature);
  };
  if (signedWith(environment.userSecret)) return {Access::User, given->sessionToken};
  if (signedWith(environment.appSecret)) return {Access::App, given->sessionToken};
  if (signedWith(environment.masterSecret)) return {Access::Master, given->sessionToken};
  throw Refusal(401, "The signature is wrong.");
}

void Admit(Call& call, Access access, const Signer& signer, const Accounts& accounts) {
  // Any of the three secrets will do here. The user stays empty even when the header names a
  // session.
  if (access == Access::App) return;
  // Comes before the comparison of secrets, so that a missing session is reported with its own
  // error code.
  if (access == Access::User && signer.sessionToken.empty()) {
    throw Refusal(401, "The request has no session.", ErrorCode::kNoSessionToken);
  }
  // Access has no ranking: the master secret does not open a User route, nor the user secret a
  // Master one.
  if (signer.secret != access) throw Refusal(401, "The request is signed with the wrong secret.");
  if (access == Access::Master) return;
  call.userId = accounts.UserOfSession(signer.sessionToken);
  call.sessionToken = signer.sessionToken;
}

// `depth` is how many levels may still follow below this value. At 0 a number or an empty list
// passes, but a list with one item does not. Stopping at the first value too deep also bounds the
// recursion.
bool NestsDeeperThan(const Core::Value& value, int depth) {
  if (depth < 0) return true;
  for (const Core::Value& item : value.Items()) {
    if (NestsDeeperThan(item, depth - 1)) return true;
  }
  for (const auto& [key, member] : value.Members()) {
    if (NestsDeeperThan(member, depth - 1)) return true;
  }
  return false;
}

Core::Value ParseBody(const std::string& text) {
  // No text is no error here; a handler that needs a body refuses through Object or List.
  if (text.empty()) return {};
  const std::optional<Core::Value> body = Core::TryParseJson(text);
  if (!body) throw Refusal(400, "The body is not JSON.");
  if (NestsDeeperThan(*body, kDeepestBody)) throw Refusal(400, "The body is nested too deeply.");
  return *body;
}

}  // namespace

// The path is split while still escaped, so an escaped slash stays inside its value and does not
// add a segment.
std::optional<PathValues> MatchPath(std::string_view pattern, std::string_view path) {
  const std::vector<std::string> wanted = Core::Split(pattern, '/');
  const std::vector<std::string> given = Core::Split(path, '/');
  if (wanted.size() != given.size()) return std::nullopt;
  PathValues values;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    // An empty segment does not fill a placeholder. It falls through to the plain comparison,
    // which fails against the braces.
    if (wanted[i].starts_with('{') && !given[i].empty()) {
      values[Core::Trim(wanted[i], "{}")] = Core::UnescapeUrl(given[i]);
    } else if (wanted[i] != given[i]) {
      return std::nullopt;
    }
  }
  return values;
}

// Answers false where CheckSignature would throw, and tries just the app id and secret it is
// given. Both forms of the header are accepted.
bool IsSignedWith(const Request& request, std::string_view path, std::string_view appId,
                  std::string_view secret) {
  const std::optional<Authorization> given = ParseAuthorization(request.Header("authorization"));
  if (!given || given->appId != appId) return false;
  const auto body = request.body.empty() ? std::nullopt : std::optional<std::string_view>(request.body);
  const std::string expected = Weft::SDK::Security::SecurityUtil::Sign(
      given->appId, secret, body, request.Header("content-type"), request.method, path, given->date);
  return Core::SecretsEqual(expected, given->signature);
}

// The user is filled in only on routes with User access, so this check belongs in their handlers.
// The name must be one of the route's placeholders, or the lookup throws.
void Call::RequireOwnId(const std::string& name) const {
  if (Path(name) != userId) throw Refusal(403, "That belongs to another user.");
}

const Core::Value& Call::Object() const {
  if (!body.IsMap()) throw Refusal(400, "The body must be an object.");
  return body;
}

const Core::Value::ItemList& Call::List() const {
  if (!body.IsArray()) throw Refusal(400, "The body must be an array.");
  return body.Items();
}

void Router::Add(std::string method, std::string pattern, Access access, Handler handler,
                 std::size_t largestBody) {
  routes.push_back({std::move(method), std::move(pattern), access, std::move(handler), largestBody});
}

Reply Router::Dispatch(const Request& request, std::string_view path) const {
  const Signer signer = CheckSignature(request, path, environment);
  for (const Route& route : routes) {
    // A known path with another method ends in the same 404 as an unknown path.
    if (route.method != request.method) continue;
    std::optional<PathValues> values = MatchPath(route.pattern, path);
    if (!values) continue;

    Call call{.request = request, .pathValues = std::move(*values)};
    // A refusal here ends the search, even if a later route would also match and admit the caller.
    Admit(call, route.access, signer, services.accounts);
    if (request.body.size() > route.largestBody) throw Refusal(413, "The body is too large.");
    call.body = ParseBody(request.body);
    return route.handler(services, call);
  }
  throw Refusal(404, "There is no such operation.");
}

}  // namespace Backend
