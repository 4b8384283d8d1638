/*
 * Checks how analytics events travel from ProcessAnalyticSignal through the service's queue to a
 * local HTTP server. Events wait for device registration and for a network, then go out one at a
 * time, and a failed one is sent again before the next. The tests set the state of the fakes,
 * report signals, step frames with the network running and read the posted bodies back in order of
 * arrival. The number of steps matters, since a retry comes only after a wait.
 */
#include "plinth/analytics/weft_analytics_service.h"

#include <gmock/gmock.h>

#include "core/json.h"
#include "engine/device/device.h"
#include "engine/net/network.h"
#include "plinth/networking/weft_tools.h"
#include "support/engine/http_server.h"
#include "support/plinth/account_fakes.h"
#include "support/runtime_test.h"
#include "support/temp_folder.h"
#include "weft/host.h"

namespace Plinth::Analytics {
namespace {

using Networking::WEFTTools;
using testing::ElementsAre;
using Testing::StepWithNetwork;

class WeftAnalyticsServiceTest : public Testing::RuntimeTest {
 protected:
  WeftAnalyticsServiceTest() {
    Weft::SDK::WeftMonobehavior::InitWeft();
    // This answer with no content counts as success; replies put in with Enqueue are used up
    // before it.
    server.Handle([](const auto&) { return Testing::HttpReply{.status = 204}; });
  }

  void Report(const char* code) {
    service.ProcessAnalyticSignal(AnalyticSignal::Build("G", code, {}, {"x"}));
  }

  // One member of each posted event; "-" where it is absent.
  std::vector<std::string> Posted(const char* key) const {
    std::vector<std::string> values;
    for (const auto& request : server.Requests()) {
      values.push_back(Core::ParseJson(request.body)[key].TryText().value_or("-"));
    }
    return values;
  }

  Testing::TempFolder folder;
  Engine::Device device{{.dataFolder = folder.Path(), .appVersion = "2.5"}};
  Testing::HttpServer server;
  Testing::FakeAuthentication authentication;
  Testing::FakeDevices devices;
  WeftAnalyticsService service{
      {.stage = "qa", .endPoint = server.Url(), .appId = "app", .appSecret = "secret"},
      {},
      authentication,
      devices};
};

TEST_F(WeftAnalyticsServiceTest, HoldsEventsUntilTheFirstOneAfterRegistration) {
  devices.registered = false;
  Report("early");
  devices.registered = true;
  StepWithNetwork(10);
  // Registration alone sends nothing: the held event leaves only when another one is reported.
  EXPECT_THAT(Posted("eventCode"), ElementsAre());

  authentication.session = {.SessionToken = "token", .IsValid = true};
  Report("late");
  StepWithNetwork(10);
  ASSERT_THAT(Posted("eventCode"), ElementsAre("early", "late"));
  // "early" goes out without a token although a session exists by the time it is posted.
  EXPECT_THAT(Posted("sessionToken"), ElementsAre("-", "token"));

  const Testing::HttpRequest first = server.Requests().front();
  const Core::Value event = Core::ParseJson(first.body);
  EXPECT_EQ(first.target, "/qa/analytics/v1/event/postEvent");
  EXPECT_EQ(event["deviceId"], "ANDROID_ID:test");
  EXPECT_EQ(event["appVersion"], "2.5");
  EXPECT_EQ(event["eventAttributes"]["data0"], "x");
  EXPECT_THAT(event["timestamp"].Text(), testing::StartsWith("2026-01-01T12:00:00"));
}

TEST_F(WeftAnalyticsServiceTest, AFailedEventBlocksTheQueueUntilItsRetrySucceeds) {
  server.Enqueue({.status = 400});
  Report("a");
  // With the 5 steps below this makes 295, still too few for the retry; 30 more bring it, and "b"
  // follows at once.
  StepWithNetwork(290);
  Report("b");
  StepWithNetwork(5);
  EXPECT_THAT(Posted("eventCode"), ElementsAre("a"));
  StepWithNetwork(30);
  ASSERT_THAT(Posted("eventCode"), ElementsAre("a", "a", "b"));
  const std::vector<std::string> ids = Posted("uuid");
  // A retry keeps the uuid of its event, so the receiver can tell a repeat from a new event.
  EXPECT_EQ(ids[0], ids[1]);
  EXPECT_NE(ids[1], ids[2]);
}

TEST_F(WeftAnalyticsServiceTest, WithoutNetworkItWaitsForTheBadNetworkHandler) {
  Core::Action<> retry;
  WEFTTools::BadNetworkConnection().Add(&owner, [&](const Core::Action<>& next) { retry = next; });
  Engine::Network::Current().offline = true;
  Report("a");
  // Being online again is not enough. The event stays held through 600 steps, until the
  // continuation given to the handler is called.
  Engine::Network::Current().offline = false;
  StepWithNetwork(600);
  EXPECT_THAT(Posted("eventCode"), ElementsAre());
  retry();
  StepWithNetwork(320);
  EXPECT_THAT(Posted("eventCode"), ElementsAre("a"));
}

TEST_F(WeftAnalyticsServiceTest, ASessionErrorLogsOutOnceAndTheQueueGoesOn) {
  int logouts = 0;
  WEFTTools::AutoLogout().Add(&owner, [&] { ++logouts; });
  server.Enqueue({.status = 401, .body = R"({"code":200010})"});
  server.Enqueue({.status = 401, .body = R"({"code":200009})"});
  authentication.session = {.SessionToken = "expired", .IsValid = true};
  Report("a");
  Report("b");
  // Long enough for two waits, as "a" is refused twice before the default answer accepts it.
  StepWithNetwork(640);
  EXPECT_THAT(Posted("eventCode"), ElementsAre("a", "a", "a", "b"));
  // "b" was reported while the expired session was still set, yet it too is posted without that
  // token.
  EXPECT_THAT(Posted("sessionToken"), ElementsAre("expired", "-", "-", "-"));
  // Both refusals carry a session error, but the second attempt had no token left, and only one
  // logout is raised.
  EXPECT_EQ(logouts, 1);
}

}  // namespace
}  // namespace Plinth::Analytics
