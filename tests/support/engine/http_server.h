#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/web_request.h"

namespace Testing {

struct HttpRequest {
  std::string method;
  // The path and query, as they were sent.
  std::string target;
  Engine::HttpHeaders headers;
  std::string body;

  std::optional<std::string> Header(std::string_view name) const;
};

struct HttpReply {
  enum class Delivery {
    Whole,
    // The connection closes after half of the body.
    BreakOff,
    // Nothing follows half of the body, for as long as the server runs.
    Stall
  };

  // With 200, a "Range" header is honoured.
  int status = 200;
  std::string body;
  Engine::HttpHeaders headers;
  Delivery delivery = Delivery::Whole;
};

// A real HTTP server on loopback that records requests and answers from a script.
class HttpServer {
 public:
  HttpServer();
  ~HttpServer();

  // "http://127.0.0.1:PORT" and the path.
  std::string Url(std::string_view path = "") const;

  // Queued replies are used first, one per request.
  void Enqueue(HttpReply reply);
  // Answers the rest, which otherwise get 404. It runs on the server's threads, one call at a time.
  void Handle(std::function<HttpReply(const HttpRequest&)> handler);

  std::vector<HttpRequest> Requests() const;

 private:
  struct State;
  std::unique_ptr<State> state;
};

// An address at which connections are refused.
inline constexpr const char* kDeadUrl = "http://127.0.0.1:1";

// Steps frames, letting the requests in flight finish before each.
void StepWithNetwork(int frames = 1);

}  // namespace Testing
