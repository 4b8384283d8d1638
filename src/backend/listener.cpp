#include "backend/listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <httplib.h>
#include <malloc.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "core/text.h"

namespace Backend {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr const char* kLoopback = "127.0.0.1";
// They only answer requests that have come whole; none waits on a peer.
constexpr std::size_t kListenerThreads = 8;
// After the reply, the rest of a body that was refused unread is taken this long, so that the peer reads the
// reply rather than a reset.
constexpr auto kLingering = std::chrono::seconds(1);
// A connection waits this long for its next request, and takes at most so many; the game's client lets its
// connections go sooner.
constexpr int kIdleSeconds = 30;
constexpr int kMostRequestsOnAConnection = 1000;
// Beyond so many connections, the one that has waited longest on its peer is closed for a new one: each costs
// the backend a file and its buffers, though no thread.
constexpr std::size_t kMostConnections = 512;
// Beyond so many bytes of replies that wait to be taken, the connections that have waited longest on their
// peers, slow readers of bundles, are closed.
constexpr std::size_t kMostReplyBytes = 256 << 20;
// Once replies and requests of so many bytes in all are let go, the memory that they took is given back to
// the system, which would otherwise keep it for the process after a burst of bundles or large bodies.
constexpr std::size_t kReleasedBeforeTrim = 64 << 20;
// A head that has not ended by then is given to the library as it is, to be refused.
constexpr std::size_t kLargestHead = 64 << 10;

// Set while a request is answered whose connection must take no other: its body was left unread, or the
// library refused what it read.
thread_local bool closeAfterReply = false;

std::int64_t MillisecondsUntil(SteadyClock::time_point when) {
  return std::max<std::int64_t>(
      std::chrono::ceil<std::chrono::milliseconds>(when - SteadyClock::now()).count(), 0);
}

void AddressOf(int socket, int (*look)(int, sockaddr*, socklen_t*), std::string& ip, int& port) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  std::array<char, INET_ADDRSTRLEN> text{};
  if (look(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0 || address.sin_family != AF_INET)
    return;
  ip = inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
  port = ntohs(address.sin_port);
}

// One request that has come whole, read from memory, and its reply, written to memory: the library never
// waits on a peer.
class BufferedStream final : public httplib::Stream {
 public:
  BufferedStream(int socket, std::string request) : socket_(socket), request(std::move(request)) {}

  bool is_readable() const override { return next < request.size(); }
  bool is_writable() const override { return true; }

  ssize_t read(char* bytes, size_t size) override {
    const std::size_t count = std::min(size, request.size() - next);
    std::memcpy(bytes, request.data() + next, count);
    next += count;
    return static_cast<ssize_t>(count);
  }
  ssize_t write(const char* bytes, size_t size) override {
    reply.append(bytes, size);
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    AddressOf(socket_, getpeername, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    AddressOf(socket_, getsockname, ip, port);
  }
  socket_t socket() const override { return socket_; }

  std::string reply;

 private:
  int socket_;
  std::string request;
  std::size_t next = 0;
};

// What a connection's buffer holds of its next request.
struct RequestHead {
  // Bytes up to the end of the head.
  std::size_t headSize = 0;
  // The body that follows, as declared; absent where the head itself is refused before any body is read.
  std::optional<std::size_t> bodySize;
};

// The head is complete once its blank line has come; none is found in `bytes` otherwise.
std::optional<RequestHead> FindHead(std::string_view bytes) {
  const std::size_t end = bytes.find("\r\n\r\n");
  if (end == std::string_view::npos) return std::nullopt;
  RequestHead head{.headSize = end + 4, .bodySize = 0};
  int lengths = 0;
  for (const std::string& line : Core::Split(bytes.substr(0, end), "\r\n")) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = Core::ToLower(Core::Trim(line.substr(0, colon)));
    const std::string value = Core::Trim(line.substr(colon + 1));
    if (name == "transfer-encoding" || name == "content-encoding") head.bodySize = std::nullopt;
    if (name != "content-length") continue;
    ++lengths;
    const bool plain = !value.empty() && value.size() <= 18 &&
                       std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; });
    if (!plain || lengths > 1) {
      head.bodySize = std::nullopt;
      break;
    }
    if (head.bodySize) head.bodySize = std::stoull(value);
  }
  return head;
}

// Every connection, on one thread that reads and writes for all of them as their peers allow, so that no peer
// holds a thread of the pool: a request goes to the pool only once it has come whole, and what its peer does
// not take of its reply at once is written from memory here. A request must come whole within its deadline
// from its first byte, a reply be taken within kReplyDeadline, and a connection between two requests waits
// kIdleSeconds for the next.
class Connections {
 public:
  // `answer` runs a request on the pool and gives the reply to Finish.
  using Answer = std::function<void(std::uint64_t id, int socket, std::string request, int served)>;

  Connections(SteadyClock::duration requestDeadline, Answer answer)
      : requestDeadline(requestDeadline), answer(std::move(answer)) {
    if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("The backend cannot make a pipe.");
    thread = std::thread([this] { Run(); });
  }
  Connections(const Connections&) = delete;
  Connections& operator=(const Connections&) = delete;
  ~Connections() {
    Close();
    close(wake[0]);
    close(wake[1]);
  }

  // Takes a connection that was just accepted.
  void Add(int socket) {
    {
      const std::scoped_lock lock(mutex);
      if (closing) {
        close(socket);
        return;
      }
      arrived.push_back(socket);
    }
    Wake();
  }

  // The reply to a request that Answer was given, on the connection's socket. The connection is closed after
  // it when `last`. What the peer takes at once is sent straight away, so that the reply need not wait for
  // this thread to be woken: while a request is answered, nothing here touches its connection's socket.
  void Finish(std::uint64_t id, int socket, std::string reply, bool last) {
    {
      const std::scoped_lock lock(mutex);
      if (closing) return;
      ++sending;
    }
    std::size_t written = 0;
    while (written < reply.size()) {
      const ssize_t sent =
          send(socket, reply.data() + written, reply.size() - written, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR) continue;
      if (sent <= 0) break;
      written += static_cast<std::size_t>(sent);
    }
    const std::scoped_lock lock(mutex);
    finished.push_back({id, std::move(reply), written, last});
    Wake();
    if (--sending == 0) allSent.notify_all();
  }

  // Stops the thread and closes every connection, once the replies being sent have been.
  void Close() {
    {
      std::unique_lock lock(mutex);
      closing = true;
      allSent.wait(lock, [this] { return sending == 0; });
    }
    Wake();
    if (thread.joinable()) thread.join();
    for (const auto& [id, connection] : connections) close(connection.socket);
    connections.clear();
    for (const int socket : arrived) close(socket);
    arrived.clear();
  }

 private:
  enum class State { Reading, Answering, Writing, Lingering };

  struct Connection {
    int socket = -1;
    State state = State::Reading;
    // Since when it is in its state, and until when it may stay.
    SteadyClock::time_point since;
    SteadyClock::time_point until;
    // Received and not yet answered.
    std::string received;
    // Of a body that is refused unread, what is still to be dropped.
    std::size_t dropping = 0;
    std::string refusedHead;
    std::string reply;
    std::size_t written = 0;
    bool last = false;
    int served = 0;
  };

  struct Finished {
    std::uint64_t id;
    std::string reply;
    // What the peer has already taken.
    std::size_t written;
    bool last;
  };

  void Wake() const {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(wake[1], &byte, 1);
  }

  void Run() {
    std::vector<pollfd> polled;
    std::vector<std::uint64_t> ids;
    for (;;) {
      TakeNews();
      if (closing) return;
      polled.assign(1, {.fd = wake[0], .events = POLLIN, .revents = 0});
      ids.assign(1, 0);
      SteadyClock::time_point soonest = SteadyClock::now() + std::chrono::seconds(kIdleSeconds);
      for (const auto& [id, connection] : connections) {
        if (connection.state == State::Answering) continue;
        const short events = connection.state == State::Writing ? POLLOUT : POLLIN;
        polled.push_back({.fd = connection.socket, .events = events, .revents = 0});
        ids.push_back(id);
        soonest = std::min(soonest, connection.until);
      }
      if (poll(polled.data(), polled.size(), static_cast<int>(MillisecondsUntil(soonest))) < 0 &&
          errno != EINTR) {
        const std::scoped_lock lock(mutex);
        closing = true;
        return;
      }
      std::array<char, 64> drained{};
      while (polled[0].revents != 0 && ::read(wake[0], drained.data(), drained.size()) > 0) {
      }
      for (std::size_t i = 1; i < polled.size(); ++i) {
        const auto found = connections.find(ids[i]);
        if (found == connections.end()) continue;
        if (polled[i].revents != 0 ? !Serve(found->first, found->second) : !InTime(found->second)) {
          Drop(found);
        }
      }
      if (released >= kReleasedBeforeTrim) {
        released = 0;
        malloc_trim(0);
      }
    }
  }

  // Connections that arrived, and replies that are ready.
  void TakeNews() {
    std::vector<int> sockets;
    std::vector<Finished> replies;
    {
      const std::scoped_lock lock(mutex);
      sockets.swap(arrived);
      replies.swap(finished);
    }
    const SteadyClock::time_point now = SteadyClock::now();
    for (const int socket : sockets) {
      if (connections.size() >= kMostConnections) MakeRoom();
      connections.emplace(
          nextId++,
          Connection{.socket = socket, .since = now, .until = now + std::chrono::seconds(kIdleSeconds)});
    }
    for (Finished& reply : replies) {
      const auto found = connections.find(reply.id);
      if (found == connections.end()) continue;
      Connection& connection = found->second;
      connection.reply = std::move(reply.reply);
      connection.written = reply.written;
      connection.last = connection.last || reply.last;
      Enter(connection, State::Writing, kReplyDeadline);
      if (!Write(found->first, connection)) Drop(found);
    }
    if (!replies.empty()) LimitReplies();
  }

  void LimitReplies() {
    std::size_t waiting = 0;
    for (const auto& [id, connection] : connections) {
      if (connection.state == State::Writing) waiting += connection.reply.size() - connection.written;
    }
    while (waiting > kMostReplyBytes) {
      auto oldest = connections.end();
      for (auto it = connections.begin(); it != connections.end(); ++it) {
        if (it->second.state != State::Writing) continue;
        if (oldest == connections.end() || it->second.since < oldest->second.since) oldest = it;
      }
      if (oldest == connections.end()) return;
      waiting -= oldest->second.reply.size() - oldest->second.written;
      Drop(oldest);
    }
  }

  // Closes the connection that has waited longest for its peer, to take a new one.
  void MakeRoom() {
    auto oldest = connections.end();
    for (auto it = connections.begin(); it != connections.end(); ++it) {
      if (it->second.state == State::Answering) continue;
      if (oldest == connections.end() || it->second.since < oldest->second.since) oldest = it;
    }
    if (oldest != connections.end()) Drop(oldest);
  }

  void Drop(std::map<std::uint64_t, Connection>::iterator connection) {
    released += connection->second.reply.capacity() + connection->second.received.capacity();
    close(connection->second.socket);
    connections.erase(connection);
  }

  static void Enter(Connection& connection, State state, SteadyClock::duration allowed) {
    connection.state = state;
    connection.since = SteadyClock::now();
    connection.until = connection.since + allowed;
  }

  static bool InTime(const Connection& connection) { return SteadyClock::now() < connection.until; }

  // After what the peer allowed; false once the connection is to be closed.
  bool Serve(std::uint64_t id, Connection& connection) {
    switch (connection.state) {
      case State::Reading:
        return Read(id, connection);
      case State::Writing:
        return Write(id, connection);
      case State::Lingering:
        return Linger(connection);
      case State::Answering:
        return true;
    }
    return false;
  }

  bool Read(std::uint64_t id, Connection& connection) {
    std::array<char, 16384> bytes{};
    const ssize_t got = recv(connection.socket, bytes.data(), bytes.size(), MSG_DONTWAIT);
    if (got < 0) return errno == EAGAIN || errno == EINTR;
    if (got == 0) return false;
    // The deadline of a whole request runs from its first byte.
    if (connection.received.empty() && connection.dropping == 0 && connection.refusedHead.empty()) {
      connection.until = SteadyClock::now() + requestDeadline;
    }
    const auto count = static_cast<std::size_t>(got);
    const std::size_t dropped = std::min(count, connection.dropping);
    connection.dropping -= dropped;
    connection.received.append(bytes.data() + dropped, count - dropped);
    return Dispatch(id, connection) && InTime(connection);
  }

  // Hands the next request to the pool once it has come whole.
  bool Dispatch(std::uint64_t id, Connection& connection) {
    std::string request;
    if (!connection.refusedHead.empty()) {
      if (connection.dropping > 0) return true;
      request = std::move(connection.refusedHead);
      connection.refusedHead.clear();
      connection.last = true;
    } else {
      const std::optional<RequestHead> head = FindHead(connection.received);
      if (!head) {
        // The library refuses what it can of a head that never ends.
        if (connection.received.size() <= kLargestHead) return true;
        request = std::move(connection.received);
        connection.received.clear();
        connection.last = true;
      } else if (!head->bodySize || *head->bodySize > kLargestBody) {
        // Refused before any of its body is read; a body that could come whole is dropped as it comes first,
        // so that a peer that is still sending hears the refusal rather than a reset.
        const std::size_t body = head->bodySize.value_or(0);
        connection.refusedHead = connection.received.substr(0, head->headSize);
        const std::size_t come = connection.received.size() - head->headSize;
        connection.dropping = body <= kLargestDrainedBody && body > come ? body - come : 0;
        connection.received.clear();
        return Dispatch(id, connection);
      } else {
        const std::size_t whole = head->headSize + *head->bodySize;
        if (connection.received.size() < whole) return true;
        if (connection.received.size() == whole) {
          request = std::move(connection.received);
          connection.received.clear();
        } else {
          request = connection.received.substr(0, whole);
          connection.received.erase(0, whole);
        }
      }
    }
    released += request.capacity();
    Enter(connection, State::Answering, SteadyClock::duration::max() / 2);
    answer(id, connection.socket, std::move(request), connection.served);
    return true;
  }

  bool Write(std::uint64_t id, Connection& connection) {
    while (connection.written < connection.reply.size()) {
      const ssize_t sent = send(connection.socket, connection.reply.data() + connection.written,
                                connection.reply.size() - connection.written, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (sent < 0) return (errno == EAGAIN || errno == EINTR) && InTime(connection);
      connection.written += static_cast<std::size_t>(sent);
    }
    released += connection.reply.capacity();
    connection.reply = {};
    connection.written = 0;
    if (connection.last) {
      shutdown(connection.socket, SHUT_WR);
      Enter(connection, State::Lingering, kLingering);
      return true;
    }
    ++connection.served;
    Enter(connection, State::Reading, std::chrono::seconds(kIdleSeconds));
    if (!connection.received.empty()) connection.until = SteadyClock::now() + requestDeadline;
    return Dispatch(id, connection);
  }

  // Takes what is left of a request that was refused, until the peer closes, briefly.
  static bool Linger(Connection& connection) {
    std::array<char, 16384> discarded{};
    const ssize_t got = recv(connection.socket, discarded.data(), discarded.size(), MSG_DONTWAIT);
    return (got > 0 || (got < 0 && (errno == EAGAIN || errno == EINTR))) && InTime(connection);
  }

  SteadyClock::duration requestDeadline;
  Answer answer;
  std::map<std::uint64_t, Connection> connections;
  std::uint64_t nextId = 1;
  // Bytes of requests and replies let go since the memory was last given back.
  std::size_t released = 0;
  std::mutex mutex;
  std::vector<int> arrived;
  std::vector<Finished> finished;
  // Replies that are being sent from the pool.
  int sending = 0;
  std::condition_variable allSent;
  bool closing = false;
  int wake[2] = {-1, -1};
  std::thread thread;
};

class DeadlineServer;

// The server's threads, which answer requests that have come whole, and its connections.
class ServerThreads final : public httplib::TaskQueue {
 public:
  explicit ServerThreads(DeadlineServer& server);

  void enqueue(std::function<void()> work) override { pool.enqueue(std::move(work)); }
  void shutdown() override {
    connections.Close();
    pool.shutdown();
  }

  httplib::ThreadPool pool{kListenerThreads};
  Connections connections;
};

// Answers each request once it has come whole, and leaves the reading and writing to the connections' one
// thread. Between requests a connection waits there too, so that a client need not connect again for each.
class DeadlineServer final : public httplib::Server {
 public:
  explicit DeadlineServer(SteadyClock::duration allowed) : allowed(allowed) {
    // Made when the server starts listening, and let go once its threads have ended.
    new_task_queue = [this] { return threads = new ServerThreads(*this); };
  }

  void Stop() {
    stopping = true;
    stop();
  }

  SteadyClock::duration Allowed() const { return allowed; }

  // Runs on the pool, with the request in memory; gives the reply to the connections.
  void Answer(std::uint64_t id, int socket, std::string request, int served) {
    BufferedStream stream(socket, std::move(request));
    const bool last = stopping || served + 1 >= kMostRequestsOnAConnection;
    bool closed = false;
    closeAfterReply = false;
    const bool answered = process_request(stream, last, closed, nullptr);
    threads->connections.Finish(id, socket, std::move(stream.reply),
                                !answered || last || closed || closeAfterReply);
  }

 private:
  bool process_and_close_socket(socket_t socket) override {
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    threads->connections.Add(socket);
    return true;
  }

  SteadyClock::duration allowed;
  std::atomic<bool> stopping = false;
  ServerThreads* threads = nullptr;
};

ServerThreads::ServerThreads(DeadlineServer& server)
    : connections(server.Allowed(),
                  [this, &server](std::uint64_t id, int socket, std::string request, int served) {
                    pool.enqueue([&server, id, socket, request = std::move(request), served]() mutable {
                      server.Answer(id, socket, std::move(request), served);
                    });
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
    // As set_content does, without a copy of a bundle.
    response.body = std::move(reply.body);
    response.set_header("Content-Type", reply.contentType);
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
  // The connection drops a body that is too large but could come whole before the request is answered.
  if (*length > kLargestBody) {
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
