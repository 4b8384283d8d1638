#include "backend/listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <httplib.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "core/text.h"

namespace Backend {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr const char* kLoopback = "127.0.0.1";
// Enough that a few peers which hold theirs until the deadline leave the game's requests answered at once.
constexpr std::size_t kListenerThreads = 32;
// How often a wait looks whether the server is stopping.
constexpr int kStopCheckMilliseconds = 50;
// After the reply, the rest of a body that was refused unread is taken this long, so that the peer reads the
// reply rather than a reset.
constexpr auto kLingering = std::chrono::seconds(1);
// A connection waits this long for its next request, and takes at most so many; the game's client lets its
// connections go sooner. Beyond so many waiting, a connection is closed after its reply.
constexpr int kIdleSeconds = 30;
constexpr int kMostRequestsOnAConnection = 1000;
constexpr std::size_t kMostIdleConnections = 64;

// Set while a request is answered whose connection must take no other: its body was left unread, or the
// library refused what it read.
thread_local bool closeAfterReply = false;

// Waits until the socket is ready for `events` or the deadline passes; a stopping server ends the wait.
bool WaitFor(int socket, short events, SteadyClock::time_point deadline, const std::atomic<bool>* stopping) {
  while (stopping == nullptr || !*stopping) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    if (left.count() <= 0) return false;
    pollfd polled{.fd = socket, .events = events, .revents = 0};
    const int ready =
        poll(&polled, 1, static_cast<int>(std::min<std::int64_t>(left.count() + 1, kStopCheckMilliseconds)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
  return false;
}

// One connection, whose request must arrive whole within the deadline, and whose reply must be taken within
// kReplyDeadline from its first byte: a peer that trickles its bytes gives its thread back when that passes.
class DeadlineStream final : public httplib::Stream {
 public:
  DeadlineStream(int socket, SteadyClock::duration allowed, const std::atomic<bool>& stopping)
      : socket_(socket), allowed(allowed), readBy(SteadyClock::now() + allowed), stopping(stopping) {}

  bool is_readable() const override { return next < filled || WaitFor(socket_, POLLIN, readBy, &stopping); }
  bool is_writable() const override { return WaitFor(socket_, POLLOUT, WriteBy(), nullptr); }

  ssize_t read(char* bytes, size_t size) override {
    if (next == filled) {
      if (!is_readable()) return -1;
      const ssize_t got = recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT);
      if (got < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
      if (got <= 0) return got;
      next = 0;
      filled = static_cast<std::size_t>(got);
    }
    const std::size_t count = std::min(size, filled - next);
    std::memcpy(bytes, buffer.data() + next, count);
    next += count;
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* bytes, size_t size) override {
    if (!is_writable()) return -1;
    const ssize_t sent = send(socket_, bytes, size, MSG_DONTWAIT | MSG_NOSIGNAL);
    return sent < 0 && (errno == EAGAIN || errno == EINTR) ? 0 : sent;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Address(getsockname, ip, port); }
  socket_t socket() const override { return socket_; }
  // Bytes read beyond the request, which the next stream on the socket would not see.
  bool HasUnread() const { return next < filled; }

 private:
  SteadyClock::time_point WriteBy() const {
    if (!writeBy) writeBy = SteadyClock::now() + kReplyDeadline;
    return *writeBy;
  }

  void Address(int (*look)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    std::array<char, INET_ADDRSTRLEN> text{};
    if (look(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0 || address.sin_family != AF_INET)
      return;
    ip = inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
    port = ntohs(address.sin_port);
  }

  int socket_;
  SteadyClock::duration allowed;
  SteadyClock::time_point readBy;
  mutable std::optional<SteadyClock::time_point> writeBy;
  const std::atomic<bool>& stopping;
  std::array<char, 4096> buffer{};
  std::size_t next = 0;
  std::size_t filled = 0;
};

// Connections between two requests wait here, all on one thread, instead of each holding a thread of the
// pool. One that is sent its next request, or closed by its peer, goes back to the pool; one that waits too
// long is closed.
class IdleConnections {
 public:
  explicit IdleConnections(std::function<void(int socket, int served)> resume) : resume(std::move(resume)) {
    if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("The backend cannot make a pipe.");
    thread = std::thread([this] { Run(); });
  }
  IdleConnections(const IdleConnections&) = delete;
  IdleConnections& operator=(const IdleConnections&) = delete;
  ~IdleConnections() {
    Close();
    close(wake[0]);
    close(wake[1]);
  }

  // Takes the socket, or returns false once closing or full: the caller then closes it.
  bool Keep(int socket, int served) {
    {
      const std::scoped_lock lock(mutex);
      if (closing || waiting.size() >= kMostIdleConnections) return false;
      waiting.push_back({socket, served, SteadyClock::now() + std::chrono::seconds(kIdleSeconds)});
    }
    Wake();
    return true;
  }

  // Stops the thread and closes every connection that waits.
  void Close() {
    {
      const std::scoped_lock lock(mutex);
      closing = true;
    }
    Wake();
    if (thread.joinable()) thread.join();
    for (const Waiting& connection : waiting) close(connection.socket);
    waiting.clear();
  }

 private:
  struct Waiting {
    int socket;
    int served;
    SteadyClock::time_point until;
  };

  void Wake() const {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(wake[1], &byte, 1);
  }

  void Run() {
    std::vector<pollfd> polled;
    std::vector<Waiting> woken;
    for (;;) {
      SteadyClock::time_point soonest = SteadyClock::now() + std::chrono::seconds(kIdleSeconds);
      polled.assign(1, {.fd = wake[0], .events = POLLIN, .revents = 0});
      {
        const std::scoped_lock lock(mutex);
        if (closing) return;
        for (const Waiting& connection : waiting) {
          polled.push_back({.fd = connection.socket, .events = POLLIN, .revents = 0});
          soonest = std::min(soonest, connection.until);
        }
      }
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(soonest - SteadyClock::now());
      if (poll(polled.data(), polled.size(), static_cast<int>(std::max<std::int64_t>(left.count(), 0))) < 0 &&
          errno != EINTR) {
        // No connection is kept from now on; those waiting are closed when the server stops.
        const std::scoped_lock lock(mutex);
        closing = true;
        return;
      }
      std::array<char, 64> drained{};
      while (polled[0].revents != 0 && ::read(wake[0], drained.data(), drained.size()) > 0) {
      }
      const SteadyClock::time_point now = SteadyClock::now();
      {
        const std::scoped_lock lock(mutex);
        // Those kept since the poll began are looked at in the next turn.
        for (std::size_t i = 1; i < polled.size(); ++i) {
          const auto found = std::ranges::find(waiting, polled[i].fd, &Waiting::socket);
          if (found == waiting.end()) continue;
          if (polled[i].revents == 0 && found->until > now) continue;
          if (polled[i].revents != 0) {
            woken.push_back(*found);
          } else {
            close(found->socket);
          }
          waiting.erase(found);
        }
      }
      for (const Waiting& connection : woken) resume(connection.socket, connection.served);
      woken.clear();
    }
  }

  std::function<void(int, int)> resume;
  std::mutex mutex;
  std::vector<Waiting> waiting;
  bool closing = false;
  int wake[2] = {-1, -1};
  std::thread thread;
};

class DeadlineServer;

// The server's threads, which also take back the connections that are sent another request.
class ServerThreads final : public httplib::TaskQueue {
 public:
  explicit ServerThreads(DeadlineServer& server);

  void enqueue(std::function<void()> work) override { pool.enqueue(std::move(work)); }
  void shutdown() override {
    idle.Close();
    pool.shutdown();
  }

  httplib::ThreadPool pool{kListenerThreads};
  IdleConnections idle;
};

// Answers each request on a connection within a deadline for the whole of it, not for each read. Between
// requests the connection waits among the idle ones, so that a client need not connect again for each.
class DeadlineServer final : public httplib::Server {
 public:
  explicit DeadlineServer(SteadyClock::duration allowed) : allowed(allowed) {
    set_keep_alive_max_count(kMostRequestsOnAConnection);
    set_keep_alive_timeout(kIdleSeconds);
    // Made when the server starts listening, and let go once its threads have ended.
    new_task_queue = [this] { return threads = new ServerThreads(*this); };
  }

  void Stop() {
    stopping = true;
    stop();
  }

  // Answers the next request on the socket, and keeps the connection for another or closes it.
  bool Serve(int socket, int served) {
    DeadlineStream stream(socket, allowed, stopping);
    const bool last = stopping || served + 1 >= kMostRequestsOnAConnection;
    bool closed = false;
    closeAfterReply = false;
    const bool answered = stream.is_readable() && process_request(stream, last, closed, nullptr);
    if (answered && !last && !closed && !closeAfterReply && !stream.HasUnread() &&
        threads->idle.Keep(socket, served + 1))
      return true;
    shutdown(socket, SHUT_WR);
    int unread = 0;
    if (ioctl(socket, FIONREAD, &unread) == 0 && unread > 0) Linger(socket);
    close(socket);
    return answered;
  }

 private:
  bool process_and_close_socket(socket_t socket) override {
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return Serve(socket, 0);
  }

  // Takes what is left of a request that was refused unread until the peer closes, briefly.
  static void Linger(int socket) {
    const SteadyClock::time_point until = SteadyClock::now() + kLingering;
    std::array<char, 4096> discarded{};
    while (WaitFor(socket, POLLIN, until, nullptr)) {
      const ssize_t got = recv(socket, discarded.data(), discarded.size(), MSG_DONTWAIT);
      if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) return;
    }
  }

  SteadyClock::duration allowed;
  std::atomic<bool> stopping = false;
  ServerThreads* threads = nullptr;
};

ServerThreads::ServerThreads(DeadlineServer& server)
    : idle([this, &server](int socket, int served) {
        pool.enqueue([&server, socket, served] { server.Serve(socket, served); });
      }) {}

// A plain length, and no more than one.
std::optional<std::size_t> DeclaredLength(const httplib::Request& incoming) {
  if (incoming.get_header_value_count("Content-Length") != 1) return std::nullopt;
  const std::string text = incoming.get_header_value("Content-Length");
  if (text.empty() || text.size() > 18 ||
      !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return std::stoull(text);
}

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

// Answers before the body is read, which leaves the connection fit for nothing more.
httplib::Server::HandlerResponse RefuseUnread(const Reply& reply, httplib::Response& response) {
  WriteReply(reply, response);
  closeAfterReply = true;
  return httplib::Server::HandlerResponse::Handled;
}

httplib::Server::HandlerResponse CheckHead(const httplib::Request& incoming, httplib::Response& response) {
  // The library would cut every reply to the range, errors too, and mishandles an end beyond the file.
  const_cast<httplib::Request&>(incoming).ranges.clear();

  // Its size limit holds only for a plain body whose length is given.
  const bool hasBody = incoming.method != "GET" && incoming.method != "HEAD" && incoming.method != "DELETE";
  const bool encoded = incoming.has_header("Transfer-Encoding") || incoming.has_header("Content-Encoding");
  if (encoded || (hasBody && !incoming.has_header("Content-Length"))) {
    return RefuseUnread(Reply::Error(411, "The body must be plain and come with its length."), response);
  }
  // Refused before the body is waited for, which would never come whole.
  const std::optional<std::size_t> length =
      incoming.has_header("Content-Length") ? DeclaredLength(incoming) : std::size_t{0};
  if (!length) {
    return RefuseUnread(Reply::Error(400, "The length of the body is malformed."), response);
  }
  // A body that is too large but could come whole is read and dropped by the library before it answers 413,
  // so that a client that is still sending it hears the refusal rather than a reset.
  if (*length > kLargestDrainedBody) {
    return RefuseUnread(Reply::Error(413, "The body is too large."), response);
  }
  return httplib::Server::HandlerResponse::Unhandled;
}

// For what the library refuses by itself.
void AddErrorBody(const httplib::Request& incoming, httplib::Response& response) {
  const_cast<httplib::Request&>(incoming).ranges.clear();
  if (response.has_header("Content-Type")) return;
  WriteReply(Reply::Error(response.status, "The request is malformed or too large."), response);
  closeAfterReply = true;
}

}  // namespace

Listener::Listener(int wantedPort, std::chrono::milliseconds deadline)
    : server(std::make_unique<DeadlineServer>(deadline)), port(wantedPort) {
  // The library's own options would let two backends share a port.
  server->set_socket_options([this](int socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    listeningSocket = socket;
  });
  server->set_tcp_nodelay(true).set_payload_max_length(kLargestBody);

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
  static_cast<DeadlineServer&>(*server).Stop();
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
