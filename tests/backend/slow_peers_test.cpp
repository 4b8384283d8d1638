#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "backend/backend_fixture.h"

namespace Backend {
namespace {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A peer on a socket of its own, which writes what it likes.
class Peer {
 public:
  explicit Peer(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    connected = connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  Peer(const Peer&) = delete;
  ~Peer() { close(socket_); }

  bool Send(std::string_view bytes) const {
    return connected && send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
  }

  // All that came until the backend closed, until `wait` passed, or, given an ending, until that came.
  std::string Read(milliseconds wait, std::string_view ending = {}) const {
    const SteadyClock::time_point until = SteadyClock::now() + wait;
    std::string received;
    for (;;) {
      if (!ending.empty() && received.ends_with(ending)) return received;
      const auto left = std::chrono::duration_cast<milliseconds>(until - SteadyClock::now()).count();
      pollfd polled{.fd = socket_, .events = POLLIN, .revents = 0};
      if (left <= 0 || poll(&polled, 1, static_cast<int>(left)) <= 0) return received;
      char bytes[4096];
      const ssize_t got = recv(socket_, bytes, sizeof bytes, 0);
      if (got <= 0) return received + "<closed>";
      received.append(bytes, static_cast<std::size_t>(got));
    }
  }

 private:
  int socket_;
  bool connected = false;
};

std::string Head(std::string_view length) {
  return "POST /local/balance/v1/balance HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
         std::string(length) + "\r\n";
}

double SecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

TEST_F(BackendTest, ALengthThatCannotBeIsRefusedAtOnce) {
  const std::pair<const char*, const char*> cases[] = {
      {"Content-Length: -1\r\n", "400"},
      {"Content-Length: 1e20\r\n", "400"},
      {"Content-Length: 100000000000000000000\r\n", "400"},
      {"Content-Length: 0x10\r\n", "400"},
      {"Content-Length: 2\r\nContent-Length: 3\r\n", "400"},
      {"Content-Length: 99999999999\r\n", "413"},
  };
  for (const auto& [length, status] : cases) {
    SCOPED_TRACE(length);
    const Peer peer(std::stoi(backend.Url().substr(17)));
    const SteadyClock::time_point start = SteadyClock::now();
    ASSERT_TRUE(peer.Send(Head(length)));
    const std::string reply = peer.Read(milliseconds(3000));
    EXPECT_TRUE(reply.starts_with(std::string("HTTP/1.1 ") + status)) << reply;
    EXPECT_LT(SecondsSince(start), 0.5) << "answered without waiting for the body";
  }
  EXPECT_EQ(player.Get("/progression/v1/user/me").status, 200);
}

TEST_F(BackendTest, FourSlowPeersLeaveTheGamesRequestsAnswered) {
  const int port = std::stoi(backend.Url().substr(17));
  std::vector<std::unique_ptr<Peer>> peers;
  for (int i = 0; i < 4; ++i) peers.push_back(std::make_unique<Peer>(port));
  std::atomic<bool> done = false;
  // A byte every half second, as long as the test lasts.
  std::jthread trickle([&] {
    const std::string head = Head("Content-Length: 100\r\n");
    for (std::size_t sent = 0; !done && sent < head.size(); ++sent) {
      for (const auto& peer : peers) peer->Send(head.substr(sent, 1));
      for (int wait = 0; wait < 10 && !done; ++wait) std::this_thread::sleep_for(milliseconds(50));
    }
  });
  std::this_thread::sleep_for(milliseconds(200));

  double slowest = 0;
  for (int request = 0; request < 10; ++request) {
    const SteadyClock::time_point start = SteadyClock::now();
    EXPECT_EQ(player.Get("/progression/v1/user/me").status, 200);
    EXPECT_EQ(player
                  .Post(BalancePath(player.userId, "/adjustment"),
                        Core::ParseJson(R"({"value":1,"clientUUID":")" + std::to_string(request) + "\"}"))
                  .status,
              200);
    slowest = std::max(slowest, SecondsSince(start));
  }
  done = true;
  EXPECT_LT(slowest, 0.5);
  RecordProperty("slowestSeconds", std::to_string(slowest));
  EXPECT_EQ(backend.Balance(player.userId), kWelcomeTokens + 10);
}

TEST(Listener, EndsARequestThatOutlastsItsDeadlineThoughEachByteIsOnTime) {
  Listener listener(0, milliseconds(400));
  listener.Start([](const Request&) { return Reply{}; });
  const Peer slow(listener.Port());
  const SteadyClock::time_point start = SteadyClock::now();
  const std::string head = Head("Content-Length: 2\r\n");
  std::string reply;
  for (char byte : head) {
    if (!slow.Send(std::string(1, byte))) break;
    reply += slow.Read(milliseconds(100));
    if (reply.ends_with("<closed>")) break;
  }
  EXPECT_TRUE(reply.ends_with("<closed>")) << reply;
  EXPECT_LT(SecondsSince(start), 1.5);

  const Peer quick(listener.Port());
  ASSERT_TRUE(quick.Send(Head("Content-Length: 2\r\n") + "{}"));
  EXPECT_TRUE(quick.Read(milliseconds(2000)).starts_with("HTTP/1.1 200")) << "the next is answered";
}

TEST(Listener, KeepsConnectionsForTheNextRequestWithoutHoldingAThreadForEach) {
  auto listener = std::make_unique<Listener>(0);
  listener->Start([](const Request&) { return Reply{}; });
  const std::string request = "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  // More than the server has threads.
  std::vector<std::unique_ptr<Peer>> peers;
  for (int i = 0; i < 40; ++i) peers.push_back(std::make_unique<Peer>(listener->Port()));
  const SteadyClock::time_point start = SteadyClock::now();
  for (int round = 0; round < 2; ++round) {
    for (const auto& peer : peers) {
      ASSERT_TRUE(peer->Send(request));
      const std::string reply = peer->Read(milliseconds(2000), "{}");
      EXPECT_TRUE(reply.starts_with("HTTP/1.1 200") && reply.ends_with("{}")) << "round " << round << reply;
    }
  }
  EXPECT_LT(SecondsSince(start), 1.0);

  // Waiting connections do not hold up stopping, and are closed by it.
  const SteadyClock::time_point stopping = SteadyClock::now();
  listener.reset();
  EXPECT_LT(SecondsSince(stopping), 0.5);
  EXPECT_EQ(peers.front()->Read(milliseconds(1000)), "<closed>");
}

}  // namespace
}  // namespace Backend
