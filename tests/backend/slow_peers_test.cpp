/*
 * Checks that slow, silent or malformed connections do not keep the server from answering the game
 * in good time. Most tests put such a load on a running backend, time ordinary requests from the
 * player beside it, and compare the slowest with a limit. The last two talk to a Listener
 * directly, to test its deadline for a request and its handling of idle connections. The load
 * lives as long as its object, so it has to be created before the timing starts and stay in scope
 * until it ends.
 */
#include <chrono>
#include <thread>

#include "backend/backend_fixture.h"
#include "engine/device/files.h"
#include "support/backend/slow_peers.h"

namespace Backend {
namespace {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

using Testing::Peer;

// The argument is one or more complete header lines, each with its line ending.
std::string Head(std::string_view length) {
  return Testing::SlowRequestHead(length);
}

double SecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// The first 17 characters are the scheme, the loopback address and the colon; the port follows.
int PortOf(const Testing::LocalBackend& backend) {
  return std::stoi(backend.Url().substr(17));
}

// The game's own requests, a read and a payment, as long as asked; answers the slowest in seconds.
class UnderSlowPeers : public BackendTest {
 protected:
  // Each round times a read and a payment together. The balance check at the end shows that every
  // payment was booked exactly once under the load.
  double SlowestGameRequest(milliseconds lasting) {
    double slowest = 0;
    const SteadyClock::time_point until = SteadyClock::now() + lasting;
    while (SteadyClock::now() < until) {
      const SteadyClock::time_point start = SteadyClock::now();
      EXPECT_EQ(player.Get("/progression/v1/user/me").status, 200);
      // Raising the counter gives each payment an id of its own, so none is taken for a repeat of
      // an earlier one.
      EXPECT_EQ(player
                    .Post(BalancePath(player.userId, "/adjustment"),
                          Core::ParseJson(R"({"value":1,"clientUUID":")" + std::to_string(++paid) + "\"}"))
                    .status,
                200);
      slowest = std::max(slowest, SecondsSince(start));
      std::this_thread::sleep_for(milliseconds(50));
    }
    EXPECT_EQ(backend.Balance(player.userId), kWelcomeTokens + paid);
    return slowest;
  }

  // Serves as the source of ids and as the expected sum, which works because every payment is
  // worth 1.
  int paid = 0;
};

TEST_F(UnderSlowPeers, SixtyFourSlowSendersThatConnectAgainLeaveTheGameAnswered) {
  const Testing::SlowPeers load(PortOf(backend), {.senders = 64});
  // Gives the senders time to connect before the first measurement.
  std::this_thread::sleep_for(milliseconds(300));
  // Beyond the deadline of a whole request, after which each is cut and comes again.
  const double slowest = SlowestGameRequest(milliseconds(6000));
  EXPECT_LT(slowest, 1.0);
  // As many as there are senders, which shows that the server really cut slow requests during the
  // run.
  EXPECT_GE(load.Reconnections(), 64);
  RecordProperty("slowestSeconds", std::to_string(slowest));
}

TEST_F(UnderSlowPeers, TwoHundredConnectionsThatSendNothingLeaveTheGameAnswered) {
  const Testing::SlowPeers load(PortOf(backend), {.silent = 200});
  std::this_thread::sleep_for(milliseconds(200));
  const double slowest = SlowestGameRequest(milliseconds(3000));
  EXPECT_LT(slowest, 1.0);
  RecordProperty("slowestSeconds", std::to_string(slowest));
  // Silence between requests is not an error, so the idle connections must still be open
  // afterwards.
  EXPECT_TRUE(load.SilentKept()) << "kept, for their next request";
}

TEST_F(UnderSlowPeers, FortySlowReadersOfABundleLeaveTheGameAnswered) {
  // Larger than the buffers of a socket on both sides.
  Engine::WriteFileAtomically(backend.BundleFolder() / "slow_read", std::string(8 << 20, 'b'));
  // The bundle is written together with its hash file, as in the next test.
  Engine::WriteFileAtomically(backend.BundleFolder() / "slow_read.hash", "0");
  const Testing::SlowPeers load(PortOf(backend),
                                {.readers = 40, .bundlePath = "/bundles/1.0.0/Android/slow_read"});
  std::this_thread::sleep_for(milliseconds(300));
  const double slowest = SlowestGameRequest(milliseconds(3000));
  EXPECT_LT(slowest, 1.0);
  RecordProperty("slowestSeconds", std::to_string(slowest));
  EXPECT_TRUE(load.ReaderAnswered());
}

// Other replies come and go while a bundle is taken slowly, which is not cut short for them.
TEST_F(UnderSlowPeers, ABundleReadSlowlyComesWholeWhileOtherRepliesComeAndGo) {
  Engine::WriteFileAtomically(backend.BundleFolder() / "slow_read", std::string(8 << 20, 'b'));
  Engine::WriteFileAtomically(backend.BundleFolder() / "slow_read.hash", "0");
  const std::string bundle = "GET /bundles/1.0.0/Android/slow_read HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  // Counts bytes until nothing comes for 300 milliseconds or the connection closes. The pause is
  // needed because a kept connection never signals an end. The total includes the response head.
  const auto readAll = [](const Peer& peer) {
    std::size_t received = 0;
    for (;;) {
      const std::string more = peer.Read(milliseconds(300));
      received += more.size();
      if (more.empty() || more.ends_with("<closed>")) return received;
    }
  };
  // A connection that is kept after a bundle, as the game's are.
  const Peer quick(PortOf(backend));
  ASSERT_TRUE(quick.Send(bundle));
  // The body alone is 8 * 1024 * 1024 bytes, so with its head a whole reply must be longer.
  EXPECT_GT(readAll(quick), std::size_t{8} << 20);
  const Peer reader(PortOf(backend), 4096);
  ASSERT_TRUE(reader.Send(bundle));
  // The reader has asked but takes nothing yet, so its reply is still under way while the pings
  // are answered.
  std::this_thread::sleep_for(milliseconds(200));
  for (int request = 0; request < 3; ++request) {
    ASSERT_TRUE(quick.Send("GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    EXPECT_TRUE(quick.Read(milliseconds(1000), "{}").starts_with("HTTP/1.1 200"));
  }
  EXPECT_GT(readAll(reader), std::size_t{8} << 20) << "the whole bundle and its head";
}

TEST_F(BackendTest, ALengthThatCannotBeIsRefusedAtOnce) {
  // 100000000000000000000 does not fit in 64 bits, and two lengths that differ leave the end of
  // the body unclear. The last case is a proper number, only too large, and so gets 413 instead of
  // 400.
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
    // Only the head is sent. A server that waited for the body would miss the half second allowed
    // below.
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
  // Read by the trickling thread and set by the test, hence atomic.
  std::atomic<bool> done = false;
  // A byte every half second, as long as the test lasts.
  std::jthread trickle([&] {
    const std::string head = Head("Content-Length: 100\r\n");
    for (std::size_t sent = 0; !done && sent < head.size(); ++sent) {
      for (const auto& peer : peers) peer->Send(head.substr(sent, 1));
      // Ten short waits make up the half second, so the thread notices the end of the test within
      // about 50 milliseconds.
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
  // The thread is joined when it goes out of scope; without this the test would wait until the
  // whole head had been trickled out.
  done = true;
  EXPECT_LT(slowest, 0.5);
  RecordProperty("slowestSeconds", std::to_string(slowest));
  // Ten payments of 1, each with its own id.
  EXPECT_EQ(backend.Balance(player.userId), kWelcomeTokens + 10);
}

TEST(Listener, EndsARequestThatOutlastsItsDeadlineThoughEachByteIsOnTime) {
  // The 400 milliseconds cover the request as a whole, not the gap between bytes.
  Listener listener(0, milliseconds(400));
  listener.Start([](const Request&) { return Reply{}; });
  const Peer slow(listener.Port());
  const SteadyClock::time_point start = SteadyClock::now();
  const std::string head = Head("Content-Length: 2\r\n");
  std::string reply;
  for (char byte : head) {
    // Sending may fail once the server has cut the connection, which ends the loop just as the
    // closing mark does.
    if (!slow.Send(std::string(1, byte))) break;
    // Waiting up to 100 milliseconds for a reply also sets the pace of the bytes, so the deadline
    // passes after about four of them.
    reply += slow.Read(milliseconds(100));
    if (reply.ends_with("<closed>")) break;
  }
  EXPECT_TRUE(reply.ends_with("<closed>")) << reply;
  EXPECT_LT(SecondsSince(start), 1.5);

  const Peer quick(listener.Port());
  // The two bytes of the body match the announced length, so this request is complete at once.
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
  // The second round uses the same connections, so it passes only if each was kept after its first
  // reply.
  for (int round = 0; round < 2; ++round) {
    for (const auto& peer : peers) {
      ASSERT_TRUE(peer->Send(request));
      // The read ends as soon as the expected body arrives, so the time limit is not spent on
      // waiting.
      const std::string reply = peer->Read(milliseconds(2000), "{}");
      EXPECT_TRUE(reply.starts_with("HTTP/1.1 200") && reply.ends_with("{}")) << "round " << round << reply;
    }
  }
  EXPECT_LT(SecondsSince(start), 1.0);

  // Waiting connections do not hold up stopping, and are closed by it.
  const SteadyClock::time_point stopping = SteadyClock::now();
  // Destroying the listener stops it while all 40 connections are still open and idle.
  listener.reset();
  EXPECT_LT(SecondsSince(stopping), 0.5);
  EXPECT_EQ(peers.front()->Read(milliseconds(1000)), "<closed>");
}

}  // namespace
}  // namespace Backend
