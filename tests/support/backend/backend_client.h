#pragma once

#include <map>
#include <string>

#include "core/value.h"
#include "weft/environment.h"

namespace Testing {

struct BackendAnswer {
  // 0 when no whole reply came.
  int status = 0;
  std::string body;
  // Absent when the body is not JSON.
  Core::Value json;
  std::map<std::string, std::string> headers;
};

// A request that a test may tamper with before it is sent.
struct RawRequest {
  // Blocks until the reply has come.
  BackendAnswer Send() const;

  std::string address;
  std::string method = "GET";
  // The path and query, sent as they are.
  std::string target;
  std::map<std::string, std::string> headers;
  std::string body;
};

// Talks to a backend without the app and without frames, for tests of the backend itself.
class BackendClient {
 public:
  explicit BackendClient(Weft::SDK::WeftEnvironment environment) : environment(std::move(environment)) {}

  // Keeps the user id and the session if the login succeeds.
  BackendAnswer SignIn(const Core::Value& credentials);
  BackendAnswer SignInAsGuest(const std::string& deviceId = "device");

  // Signed with the user secret in a session, and with the app secret otherwise.
  RawRequest Signed(const std::string& method, const std::string& target, const std::string& body = "") const;
  BackendAnswer Get(const std::string& target) const;
  BackendAnswer Post(const std::string& target, const Core::Value& body = {}) const;
  BackendAnswer Put(const std::string& target, const Core::Value& body = {}) const;

  Weft::SDK::WeftEnvironment environment;
  std::string userId;
  std::string sessionToken;
};

}  // namespace Testing
