/*
 * Drives web requests against a local test server and checks what reaches the server, what the
 * caller gets back and when. A request is set up, sent and then carried to its end by
 * StepWithNetwork, or by waiting for the network and taking a Step; its result, status, body and
 * error are read after that. The server's replies are queued one at a time or made by a handler,
 * and may come whole, break off or stall. Later tests turn to cancelled routines, redirects, local
 * files and network interfaces.
 */
#include "engine/net/web_request.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>
#include <utility>

#include "core/routine.h"
#include "engine/device/files.h"
#include "engine/net/addresses.h"
#include "engine/net/network.h"
#include "support/engine/http_server.h"
#include "support/runtime_test.h"
#include "support/temp_folder.h"

namespace Engine {
namespace {

using Delivery = Testing::HttpReply::Delivery;
using testing::ElementsAre;

class WebRequestTest : public Testing::RuntimeTest {
 protected:
  // The fatal assertion leaves only this helper, not the test that called it, so the checks after
  // a failed Run still execute.
  static void Run(WebRequest& request) {
    request.Send();
    Testing::StepWithNetwork();
    ASSERT_TRUE(request.IsDone());
  }

  // The handler's result decides whether the download goes on: true asks for more, false ends the
  // request. The chunks are not cleared between requests, which lets a resumed download add to
  // what the broken one left.
  void CollectChunks(WebRequest& request) {
    request.ChunkReceived = {&owner, [this](std::string_view bytes) {
                               chunks += bytes;
                               return true;
                             }};
  }

  Testing::HttpServer server;
  std::string chunks;
};

TEST_F(WebRequestTest, SendsVerbAddressHeadersAndBodyAsGiven) {
  // The explicit length keeps the zero byte; built from the literal alone, the string would end
  // after the a.
  const std::string binary("a\0b", 3);
  const std::vector<std::pair<std::string, std::string>> cases{
      {"GET", ""},   {"HEAD", ""}, {"POST", binary}, {"POST", ""}, {"PUT", std::string(2'000'000, 'x')},
      {"DELETE", ""}};
  for (const auto& [verb, body] : cases) {
    SCOPED_TRACE(verb);
    server.Enqueue({.body = "answer", .headers = {{"Current-Server-Time", "noon"}}});
    // The dots, the colon, the escaped slash and the brackets must arrive untouched; only the
    // blank, which would end the target in the request line, becomes %20.
    WebRequest request(verb, server.Url("/a/../b:c%2F?q=[1],x y"));
    request.SetHeader("content-type", "replaced");
    // Header names are matched without regard to case, so this replaces the value set above
    // instead of adding a second header.
    request.SetHeader("Content-Type", "application/json");
    request.body = body;
    Run(request);

    const Testing::HttpRequest seen = server.Requests().back();
    EXPECT_EQ(seen.method, verb);
    EXPECT_EQ(seen.target, "/a/../b:c%2F?q=[1],x%20y");
    EXPECT_EQ(seen.Header("Content-Type"), "application/json");
    // Compared inside EXPECT_TRUE so that a mismatch does not print two million bytes.
    EXPECT_TRUE(seen.body == body);
    EXPECT_EQ(request.Status(), 200);
    EXPECT_EQ(request.ResponseBody(), verb == "HEAD" ? "" : "answer");
    EXPECT_EQ(request.ResponseHeader("current-server-time"), "noon");
    // Holds for HEAD as well, which announces the six bytes of the answer but carries none of
    // them.
    EXPECT_EQ(request.ResponseHeader("Content-Length"), "6");
  }
}

TEST_F(WebRequestTest, RefusesAHeaderThatWouldAddALine) {
  WebRequest request("GET", server.Url());
  // A line break in the value would end this header and begin another; a colon in the name, as in
  // the next case, would move part of the name into the value.
  EXPECT_THROW(request.SetHeader("Authorization", "a\r\nX-Admin: 1"), std::invalid_argument);
  EXPECT_THROW(request.SetHeader("X-Admin: 1", "a"), std::invalid_argument);
}

TEST_F(WebRequestTest, KeepsAnErrorBodyAwayFromTheChunkHandler) {
  server.Enqueue({.status = 503, .body = "busy"});
  WebRequest request("GET", server.Url());
  CollectChunks(request);
  Run(request);
  // Although a chunk handler is set, the body of a failed answer goes to ResponseBody, where the
  // caller can read the server's reason.
  EXPECT_EQ(request.Result(), WebResult::HttpError);
  EXPECT_EQ(request.Status(), 503);
  EXPECT_EQ(request.ResponseBody(), "busy");
  EXPECT_EQ(chunks, "");
}

TEST_F(WebRequestTest, ReportsStatusZeroWhenNoWholeAnswerArrives) {
  Network& network = Network::Current();
  const auto expectNoAnswer = [](const char* why, const std::string& url, double timeout = 0) {
    SCOPED_TRACE(why);
    WebRequest request("GET", url);
    request.timeoutSeconds = timeout;
    Run(request);
    EXPECT_EQ(request.Result(), WebResult::ConnectionError);
    EXPECT_EQ(request.Status(), 0);
    EXPECT_EQ(request.ResponseBody(), "");
    EXPECT_NE(request.Error(), "");
  };
  expectNoAnswer("refused", Testing::kDeadUrl);
  expectNoAnswer("malformed", "http://");
  server.Enqueue({.body = "half of it", .delivery = Delivery::BreakOff});
  expectNoAnswer("broken off", server.Url());
  // Unlike a queued reply, the handler serves the four stalled requests that follow, up to the two
  // sent together.
  server.Handle(
      [](const auto&) { return Testing::HttpReply{.body = "half of it", .delivery = Delivery::Stall}; });
  expectNoAnswer("timed out", server.Url(), 0.05);
  // The timeout stays 0 in the cases from here on, so it is the limit on silence that ends the
  // stalled requests.
  network.silenceSeconds = 0.05;
  expectNoAnswer("silent", server.Url());
  // Several fall silent at once, and each is ended.
  WebRequest first("GET", server.Url());
  WebRequest second("GET", server.Url());
  first.Send();
  second.Send();
  Testing::StepWithNetwork();
  EXPECT_EQ(first.Result(), WebResult::ConnectionError);
  EXPECT_EQ(second.Result(), WebResult::ConnectionError);

  EXPECT_TRUE(network.IsReachable());
  network.offline = true;
  EXPECT_FALSE(network.IsReachable());
  // A good reply stands ready, so a status of 0 can only come from the offline flag.
  server.Enqueue({});
  expectNoAnswer("offline", server.Url());
}

TEST_F(WebRequestTest, ResumesABrokenDownloadWithARange) {
  // The two halves differ so that a resume from the wrong place shows. The first answer breaks off
  // at 0.5 of 600,000 bytes, the range asked for is then "bytes=300000-", and the rest must be
  // just the b's.
  const std::string content = std::string(300'000, 'a') + std::string(300'000, 'b');
  server.Enqueue({.body = content, .delivery = Delivery::BreakOff});
  WebRequest first("GET", server.Url());
  CollectChunks(first);
  Run(first);
  EXPECT_FALSE(first.Succeeded());
  EXPECT_EQ(first.DownloadProgress(), 0.5f);

  server.Enqueue({.body = content});
  WebRequest rest("GET", server.Url());
  rest.SetHeader("Range", "bytes=" + std::to_string(chunks.size()) + "-");
  CollectChunks(rest);
  Run(rest);
  EXPECT_EQ(rest.Status(), 206);
  EXPECT_TRUE(chunks == content);
}

TEST_F(WebRequestTest, ChunkHandlerMayRefuseOrReleaseTheRequest) {
  server.Handle([](const auto&) { return Testing::HttpReply{.body = "data"}; });
  WebRequest refused("GET", server.Url());
  refused.ChunkReceived = {&owner, [] { return false; }};
  Run(refused);
  EXPECT_EQ(refused.Result(), WebResult::ConnectionError);

  auto released = Core::Make<WebRequest>("GET", server.Url());
  released->Completed.Add(&owner, [] { ADD_FAILURE() << "A released request completed."; });
  // The request is destroyed from within its own callback. Returning true afterwards must not lead
  // the network back to it, and its Completed handler fails the test if it runs.
  released->ChunkReceived = {&owner, [&] {
                               released.Reset();
                               return true;
                             }};
  released->Send();
  Testing::StepWithNetwork();
  EXPECT_FALSE(released);
}

TEST_F(WebRequestTest, CompletesAtTheNextFrameInSendingOrder) {
  WebRequest slow("GET", server.Url());
  WebRequest aborted("GET", server.Url());
  // A malformed address can fail before the slow request is answered, yet its completion must
  // still come second.
  WebRequest fast("GET", "http://");
  std::vector<WebRequest*> order;
  for (WebRequest* request : {&slow, &aborted, &fast}) {
    request->Completed.Add(&owner, [&](WebRequest& done) { order.push_back(&done); });
    request->Send();
  }
  // Aborting ends the request at once and without a completion, which is why it is missing from
  // the order below.
  aborted.Abort();
  EXPECT_TRUE(aborted.IsDone());
  Network::Current().WaitUntilIdle();
  // Both remaining requests are through with the network, but they count as in flight until the
  // next frame hands out their completions.
  EXPECT_EQ(Network::Current().RequestsInFlight(), 2u);
  Step();
  EXPECT_THAT(order, ElementsAre(&slow, &fast));
}

// A frame can run on for seconds after it sends, on a busy machine, and a server hangs up on a connection
// that stays silent for that long.
TEST_F(WebRequestTest, IsOnTheWireWhenSendReturns) {
  server.Handle([](const auto&) { return Testing::HttpReply{.body = "answer"}; });
  WebRequest get("GET", server.Url("/get"));
  WebRequest post("POST", server.Url("/post"));
  post.SetHeader("Content-Type", "application/json");
  post.body = std::string(20'000, 'x');
  get.Send();
  post.Send();

  // Neither the runtime nor the network moves while the server reads.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Polls the server without a Step, so what arrives was put on the wire by Send itself. The
  // deadline keeps a failure from hanging the test.
  while (server.Requests().size() < 2 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The server reads each connection on a thread of its own, so it may take them in either order.
  std::vector<Testing::HttpRequest> seen = server.Requests();
  ASSERT_EQ(seen.size(), 2u);
  if (seen[0].target != "/get") std::swap(seen[0], seen[1]);
  EXPECT_EQ(seen[0].target, "/get");
  EXPECT_EQ(seen[1].target, "/post");
  EXPECT_EQ(seen[1].body.size(), 20'000u);
  Testing::StepWithNetwork();
  EXPECT_EQ(get.ResponseBody(), "answer");
  EXPECT_EQ(post.ResponseBody(), "answer");
}

// The address is taken by value because a reference could dangle once the routine is suspended.
// The request lives in the routine's frame, so cancelling the routine destroys the request too.
Core::Routine FetchForever(std::string url) {
  WebRequest request("GET", std::move(url));
  request.Send();
  co_await Core::Finished(request);
  ADD_FAILURE() << "A stalled request finished.";
}

TEST_F(WebRequestTest, EndsWithTheRoutineThatHoldsIt) {
  server.Enqueue({.body = "half of it", .delivery = Delivery::Stall});
  Core::Handle routine = Core::StartRoutine(&owner, FetchForever(server.Url()));
  // Still busy after 0.05 seconds, as the reply stalls; once the routine is cancelled, a wait of 0
  // seconds has to be enough.
  EXPECT_FALSE(Network::Current().WaitUntilIdle(0.05));
  routine.Cancel();
  Step();
  EXPECT_TRUE(Network::Current().WaitUntilIdle(0));
}

TEST_F(WebRequestTest, FollowsRedirectsButReadsLocalFilesOnlyWhenAllowed) {
  const Testing::TempFolder folder;
  // Taken as a plain path, the blank and the # belong to the file's name; in an address the #
  // would begin a fragment.
  const std::string path = folder / "a #1.hash";
  WriteFileAtomically(path, "local");
  WriteFileAtomically(folder / "plain", "local");
  const std::string fileUrl = "file://" + (folder / "plain").string();
  // Joins status and body, so "200local" is a file that was read and "0" is no answer with an
  // empty body.
  const auto fetch = [](const std::string& url, bool allowLocalFiles) {
    WebRequest request("GET", url);
    request.allowLocalFiles = allowLocalFiles;
    Run(request);
    return std::to_string(request.Status()) + request.ResponseBody();
  };
  EXPECT_EQ(fetch(path, true), "200local");
  EXPECT_EQ(fetch(fileUrl, true), "200local");
  EXPECT_EQ(fetch(path + ".missing", true), "0");
  EXPECT_EQ(fetch(fileUrl, false), "0");

  // A server may not send the request on to a local file, even where the caller allows local
  // files.
  server.Enqueue({.status = 302, .headers = {{"Location", fileUrl}}});
  EXPECT_EQ(fetch(server.Url(), true), "0");
  // The redirect names only a path, which is resolved against the server's address, and its own
  // body "moved" must not show up in the result.
  server.Enqueue({.status = 302, .body = "moved", .headers = {{"Location", "/there"}}});
  server.Enqueue({.body = "here"});
  EXPECT_EQ(fetch(server.Url(), false), "200here");
}

TEST_F(WebRequestTest, FindsTheInterfaceThatLeadsToAHost) {
  // Takes what follows the last colon, so an address ending in ":8080" gives 8080.
  const int port = std::stoi(server.Url().substr(server.Url().rfind(':') + 1));
  const std::string local = LocalAddressTowards("127.0.0.1", port);
  EXPECT_THAT(NetworkInterfaces(),
              testing::Contains(
                  testing::AllOf(testing::Field(&NetworkInterface::isLoopback, true),
                                 testing::Field(&NetworkInterface::addresses, testing::Contains(local)))));
  // Counts on nothing listening on port 1: without a connection there is no local address to
  // report.
  EXPECT_THROW(LocalAddressTowards("127.0.0.1", 1), NetworkError);
}

}  // namespace
}  // namespace Engine
