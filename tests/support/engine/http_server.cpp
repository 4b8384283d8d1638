/*
 * Runs an httplib server on a thread of its own and lets a test decide what it answers. Each
 * request that reaches the state is recorded first, then answered from the queue, by the handler
 * or with 404, in that order. The test's thread and the server's share the queue, the handler, the
 * records and the stop flag under one mutex. Shutting down sets the flag and wakes stalled replies
 * before the server is stopped and its thread joined.
 */
#include "support/engine/http_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "core/runtime.h"
#include "core/text.h"
#include "engine/net/network.h"

namespace Testing {

// The first header of that name wins, compared without case as HTTP asks. A header that is present
// but empty gives an empty string, not nullopt.
std::optional<std::string> HttpRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (Core::EqualsIgnoreCase(key, name)) return value;
  }
  return std::nullopt;
}

struct HttpServer::State {
  // The mutex is held while the handler runs, so a handler must not call Enqueue, Handle or
  // Requests on the same server: it would wait for itself.
  HttpReply ReplyTo(const httplib::Request& incoming) {
    const std::lock_guard lock(mutex);
    requests.push_back({incoming.method,
                        incoming.target,
                        {incoming.headers.begin(), incoming.headers.end()},
                        incoming.body});
    if (script.empty()) return handler ? handler(requests.back()) : HttpReply{.status = 404};
    HttpReply reply = std::move(script.front());
    script.pop_front();
    return reply;
  }

  void Serve(const httplib::Request& incoming, httplib::Response& response) {
    const HttpReply reply = ReplyTo(incoming);
    // Left unset, the status becomes 200 or 206 as the request asks.
    if (reply.status != 200) response.status = reply.status;
    response.headers.insert(reply.headers.begin(), reply.headers.end());
    if (reply.delivery == HttpReply::Delivery::Whole) {
      response.body = reply.body;
      return;
    }
    // The reply is captured by value because httplib calls this after Serve has returned. For a
    // body of 10 bytes it writes 5 and returns false, which ends the connection short of the
    // announced length.
    const auto sendHalf = [this, reply](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
      sink.write(reply.body.data() + offset, length / 2);
      std::unique_lock lock(mutex);
      // The predicate covers a stop that came before the wait, and wake-ups without a cause.
      if (reply.delivery == HttpReply::Delivery::Stall) stopRequested.wait(lock, [this] { return stopping; });
      return false;
    };
    response.set_content_provider(reply.body.size(), "application/octet-stream", sendHalf);
  }

  httplib::Server server;
  std::thread thread;
  int port = 0;

  std::mutex mutex;
  std::condition_variable stopRequested;
  bool stopping = false;
  std::deque<HttpReply> script;
  std::function<HttpReply(const HttpRequest&)> handler;
  std::vector<HttpRequest> requests;
};

HttpServer::HttpServer() : state(std::make_unique<State>()) {
  const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
    state->Serve(request, response);
  };
  httplib::Server& server = state->server;
  const std::string anyPath = R"([\s\S]*)";
  server.Get(anyPath, serve)
      .Post(anyPath, serve)
      .Put(anyPath, serve)
      .Patch(anyPath, serve)
      .Delete(anyPath, serve);
  // An idle connection that is kept alive would hold up stopping.
  server.set_keep_alive_max_count(1).set_tcp_nodelay(true);

  state->port = server.bind_to_any_port("127.0.0.1");
  if (state->port < 0) throw std::runtime_error("No free port on loopback.");
  state->thread = std::thread([&server] { server.listen_after_bind(); });
  // Stopping does nothing to a server that is not running yet.
  while (!server.is_running()) std::this_thread::yield();
}

HttpServer::~HttpServer() {
  {
    // Set under the mutex, so that a stalled reply cannot miss the wake-up between its check and
    // its wait.
    const std::lock_guard lock(state->mutex);
    state->stopping = true;
  }
  state->stopRequested.notify_all();
  state->server.stop();
  state->thread.join();
}

std::string HttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(state->port) + std::string(path);
}

void HttpServer::Enqueue(HttpReply reply) {
  const std::lock_guard lock(state->mutex);
  state->script.push_back(std::move(reply));
}

void HttpServer::Handle(std::function<HttpReply(const HttpRequest&)> handler) {
  const std::lock_guard lock(state->mutex);
  state->handler = std::move(handler);
}

std::vector<HttpRequest> HttpServer::Requests() const {
  const std::lock_guard lock(state->mutex);
  // A copy, so the test can look through it while the server goes on recording.
  return state->requests;
}

void StepWithNetwork(int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    // A failed assertion leaves just this function: the remaining frames are not stepped, and the
    // calling test runs on.
    ASSERT_TRUE(Engine::Network::Current().WaitUntilIdle(20)) << "A request never ended.";
    Core::Runtime::Current().Step();
  }
}

}  // namespace Testing
