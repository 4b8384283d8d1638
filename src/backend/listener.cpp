#include "backend/listener.h"

#include <fmt/core.h>
#include <httplib.h>

#include "core/text.h"

namespace Backend {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kListenerThreads = 4;

Request ToRequest(const httplib::Request& incoming) {
  Request request{.method = incoming.method,
                  .path = incoming.target.substr(0, incoming.target.find('?')),
                  .query = {incoming.params.begin(), incoming.params.end()},
                  .body = incoming.body};
  for (const auto& [name, value] : incoming.headers) request.headers[Core::ToLower(name)] = value;
  return request;
}

void WriteReply(Reply reply, httplib::Response& response) {
  response.status = reply.status;
  for (const auto& [name, value] : reply.headers) response.set_header(name, value);
  if (!reply.breakOffAfter) {
    response.set_content(reply.body, reply.contentType);
    return;
  }
  const auto sendPart = [part = reply.body.substr(0, *reply.breakOffAfter)](std::size_t, std::size_t,
                                                                            httplib::DataSink& sink) {
    sink.write(part.data(), part.size());
    return false;
  };
  response.set_content_provider(reply.body.size(), reply.contentType, sendPart);
}

httplib::Server::HandlerResponse CheckHead(const httplib::Request& incoming, httplib::Response& response) {
  // The library would cut every reply to the range, errors too, and mishandles an end beyond the file.
  const_cast<httplib::Request&>(incoming).ranges.clear();

  // Its size limit holds only for a plain body whose length is given.
  const bool hasBody = incoming.method != "GET" && incoming.method != "HEAD" && incoming.method != "DELETE";
  const bool encoded = incoming.has_header("Transfer-Encoding") || incoming.has_header("Content-Encoding");
  if (!encoded && (!hasBody || incoming.has_header("Content-Length"))) {
    return httplib::Server::HandlerResponse::Unhandled;
  }
  WriteReply(Reply::Error(411, "The body must be plain and come with its length."), response);
  return httplib::Server::HandlerResponse::Handled;
}

// For what the library refuses by itself.
void AddErrorBody(const httplib::Request& incoming, httplib::Response& response) {
  const_cast<httplib::Request&>(incoming).ranges.clear();
  if (response.has_header("Content-Type")) return;
  WriteReply(Reply::Error(response.status, "The request is malformed or too large."), response);
}

}  // namespace

Listener::Listener(int wantedPort) : server(std::make_unique<httplib::Server>()), port(wantedPort) {
  // The library's own options would let two backends share a port.
  server->set_socket_options([this](int socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    listeningSocket = socket;
  });
  // An idle connection that is kept alive would hold a thread, and hold up stopping.
  server->set_keep_alive_max_count(1).set_tcp_nodelay(true).set_payload_max_length(kLargestBody);
  server->new_task_queue = [] { return new httplib::ThreadPool(kListenerThreads); };

  if (wantedPort == 0) port = server->bind_to_any_port(kLoopback);
  if (port < 0 || (wantedPort != 0 && !server->bind_to_port(kLoopback, port))) {
    throw std::runtime_error(fmt::format("The backend cannot listen on port {}.", wantedPort));
  }
  // The library queues five connections. The lobby opens more at once, and each one over would wait a second.
  listen(listeningSocket, SOMAXCONN);
}

Listener::~Listener() {
  if (!thread.joinable()) {
    close(listeningSocket);
    return;
  }
  server->stop();
  thread.join();
}

void Listener::Start(std::function<Reply(const Request&)> handler) {
  const auto serve = [handler = std::move(handler)](const httplib::Request& incoming,
                                                    httplib::Response& response) {
    WriteReply(handler(ToRequest(incoming)), response);
  };
  const std::string anyPath = R"([\s\S]*)";
  server->Get(anyPath, serve).Post(anyPath, serve).Put(anyPath, serve).Delete(anyPath, serve);
  server->set_pre_routing_handler(CheckHead).set_error_handler(httplib::Server::Handler(AddErrorBody));

  thread = std::thread([this] { server->listen_after_bind(); });
  // Stopping does nothing to a server that is not running yet.
  while (!server->is_running()) std::this_thread::yield();
}

}  // namespace Backend
