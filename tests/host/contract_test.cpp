/*
 * Checks the host's edges with fakes and recorded callbacks: spin messages, spin service errors,
 * timers, the safe area and the offline jackpot. The message tests chain With calls on a builder,
 * build a request and read back either its additionalArgs property or the body made from it. The
 * other tests drive the shared scene or a service directly, let time or a frame pass where needed,
 * and compare what was recorded. The callbacks write to locals of the test, so each test reads its
 * own results.
 */
#include "core/json.h"
#include "engine/render/view.h"
#include "host/container_integration.h"
#include "host/game_services.h"
#include "host/jackpot_mock.h"
#include "host/scene_components.h"
#include "host/timers.h"
#include "support/engine/scene_test.h"
#include "weft/families/slots_models.h"

namespace Qor {
namespace {

using GameIntegration::GameProvider;
using HostContractTest = Testing::SceneTest;

// In the first row the stops replace $REELSTOPS, $EXTRA becomes nothing, and the text before the
// JSON is dropped, which leaves {"reels":[[4,17]]}. With "4:17" the same template is no longer
// JSON, so the argument is null.
TEST_F(HostContractTest, AForcedOutcomeIsEncodedForEachProvider) {
  struct Case {
    GameProvider provider;
    const char* format;
    const char* stops;
    const char* expected;
  };
  const Case cases[] = {
      {GameProvider::Vennel, R"(&forceOutcome={"reels":[[$REELSTOPS]]$EXTRA})", "4,17",
       R"({"reels":[[4,17]]})"},
      {GameProvider::Vennel, "no json", "4", "null"},
      {GameProvider::Vennel, R"(&forceOutcome={"reels":[[$REELSTOPS]]$EXTRA})", "4:17", "null"},
      {GameProvider::Apex5, "", "3, 10,7", R"({"stops":[3,10,7]})"},
      {GameProvider::Apex5, "", R"("stops":[1,2],"bonusStops":[],"replacement":[5])",
       R"({"stops":[1,2],"replacement":[5]})"},
      {GameProvider::QS, "", "1", "{}"},
  };
  // One builder serves every row, so a value left over from one row would make a later With call
  // or result fail.
  GameIntegration::WeftSpinMessageBuilder builder;
  for (const Case& each : cases) {
    builder.WithProvider(each.provider).WithForcedOutcome({each.format, each.stops}, each.provider);
    EXPECT_EQ(Core::ToJson(builder.BuildSpinRequest("g").GetProperty("additionalArgs")), each.expected);
  }
}

// A refused build keeps what was set: the bets of 20 and 7 survive it and go out once a provider
// is given. A successful build clears the provider too, so a coin value alone cannot be built.
TEST_F(HostContractTest, TheBuilderStartsAfreshAfterEachMessage) {
  GameIntegration::WeftSpinMessageBuilder builder;
  builder.WithBaseBet(20).WithBetAmount(7);
  EXPECT_THROW(builder.WithBaseBet(1), std::invalid_argument);
  EXPECT_ANY_THROW(builder.BuildSpinRequest("g"));
  const auto message = builder.WithProvider(GameProvider::Vennel).BuildSpinRequest("g");
  builder.WithCoinValue(5);
  EXPECT_ANY_THROW(builder.BuildSpinRequest("g"));

  const auto body = Modules::Games::SpinRequestBody(message);
  EXPECT_EQ(body.baseBet, 20);
  EXPECT_EQ(body.betAmount, 7);
  EXPECT_FALSE(body.coinValue);
}

// The plain builder fills in the template and leaves it as text, prefix included. The backend's
// builder gives an empty map here, because the outcome was set for None while the message is for
// Vennel.
TEST_F(HostContractTest, OnlyTheBackendBuilderTurnsAForcedOutcomeIntoAMap) {
  const GameIntegration::ForcedOutcomeVO forced{R"(&forceOutcome={"reels":[[$REELSTOPS]]$EXTRA})", "4,17",
                                                ",\"x\":1"};
  GameIntegration::MessageBus::GameToAppMessages::SpinMessage::SpinMessageBuilder plain;
  plain.WithProvider(GameProvider::Vennel).WithForcedOutcome(forced, GameProvider::Vennel);
  EXPECT_EQ(plain.BuildSpinRequest("g").GetProperty("additionalArgs").ToText(),
            R"(&forceOutcome={"reels":[[4,17]],"x":1})");

  GameIntegration::WeftSpinMessageBuilder backend;
  backend.WithProvider(GameProvider::Vennel).WithForcedOutcome(forced, GameProvider::None);
  EXPECT_EQ(Core::ToJson(backend.BuildSpinRequest("g").GetProperty("additionalArgs")), "{}");
}

// A null error and an ordinary runtime_error leave the list empty. A transport error without a
// status code is reported as -1, one with a code under that code.
TEST_F(HostContractTest, OnlyATransportErrorIsReportedAsASpinServiceError) {
  using ContainerIntegration::Handlers::TransportError;
  std::vector<std::pair<std::int32_t, std::string>> reports;
  const Modules::Games::PublishSpinServiceErrorEvent publish(
      &container,
      [&reports](std::int32_t code, const std::string& message) { reports.emplace_back(code, message); });
  namespace Helper = ContainerIntegration::Handlers::AnalyticsSpinServiceHelper;
  const std::runtime_error other("boom");
  Helper::TriggerSpinServiceErrorEvent(nullptr, publish);
  Helper::TriggerSpinServiceErrorEvent(&other, publish);
  EXPECT_TRUE(reports.empty());

  const TransportError unreachable("no route", "ConnectionError");
  const TransportError refused("refused", "ProtocolError", 503);
  Helper::TriggerSpinServiceErrorEvent(&unreachable, publish);
  Helper::TriggerSpinServiceErrorEvent(&refused, publish);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].first, -1);
  EXPECT_EQ(reports[0].second, "Status:ConnectionError - Exception:TransportError: no route");
  EXPECT_EQ(reports[1].first, 503);
  EXPECT_THAT(reports[1].second, testing::StartsWith("Status:ProtocolError - Exception:"));
}

// At 0.4 s "a" has run and "b", due at 0.5 s, has not. "c" was due at 0.2 s, so its absence shows
// that Dispose stopped it, while the two earlier countdowns ran on.
TEST_F(HostContractTest, ACountdownTakesAtLeastAFrameAndDisposingStopsTheLatest) {
  Common::Utils::CoroutineProxy proxy(scene.CreateNode("Host").Add<Common::RuntimeLifecycleEventsProxy>());
  Common::Utils::ThreadSafeTimer timer(proxy);
  std::string calls;
  // A negative time still does not call back from inside StartTimer, which is why calls is empty
  // before the first step.
  timer.StartTimer(-1, {&owner, [&] { calls += 'a'; }});
  timer.StartTimer(0.5, {&owner, [&] { calls += 'b'; }});
  timer.StartTimer(0.2, {&owner, [&] { calls += 'c'; }});
  timer.Dispose();
  EXPECT_EQ(calls, "");
  StepSeconds(0.4);
  EXPECT_EQ(calls, "a");
  StepSeconds(0.2);
  EXPECT_EQ(calls, "ab");
}

// The 1280 wide area is the whole screen, with offsets of 0. An area from 80 to 1280 moves the
// left edge in by 80 and the right by 10; one from 0 to 1200 mirrors that. The right offset is
// negative because it points inwards.
TEST_F(HostContractTest, TheSafeAreaFollowsTheCutOut) {
  Engine::Node& node = scene.CreateNode("Bar");
  node.SetAnchors({0, 0}, {1, 1});
  node.Add<Common::UISafeArea>();
  const auto offsetsFor = [&](Engine::Rect safe) {
    Engine::SetSafeArea(safe);
    Step();
    return std::pair(node.OffsetMin().x, node.OffsetMax().x);
  };
  EXPECT_EQ(offsetsFor({80, 0, 1200, 720}), std::pair(80.f, -10.f));
  EXPECT_EQ(offsetsFor({0, 0, 1200, 720}), std::pair(10.f, -80.f));
  EXPECT_EQ(offsetsFor({0, 0, 1280, 720}), std::pair(0.f, 0.f));
}

// The same claim is made twice: the first is approved, the second comes back as a locked result,
// not as a failure. The empty map goes to the failure callback.
TEST_F(HostContractTest, TheOfflineJackpotPaysAMatchAndIsThenLocked) {
  using namespace Services::ProgressiveJackpot;
  ProgressiveJackpotServiceMock service;
  // The configuration is asked for before the claims, with no callback, since the test needs
  // nothing from its answer.
  service.GetJackpotConfiguration("g", nullptr);
  const Core::Value claim = Core::ParseJson(R"({"data":{"data":{"gameId":"g","tokensBet":10000,"results":[
      {"winData":{"winPatterns":[{"symbol":"K","winCoords":[1,2,3]}]}}]}}})");
  std::vector<ClaimProgressiveJackpotResultModel> results;
  int failures = 0;
  for (const Core::Value& data : {claim, claim, Core::Value::Map()}) {
    service.ClaimJackpot("g", "FIRST_TIER", {}, data,
                         {&owner, [&](const auto& result) { results.push_back(result); }},
                         {&owner, [&] { ++failures; }});
  }
  ASSERT_EQ(results.size(), 2);
  EXPECT_TRUE(results[0].Approved && !results[0].Locked);
  EXPECT_GT(results[0].Amount, 100'000);
  EXPECT_TRUE(results[1].Locked);
  EXPECT_EQ(failures, 1);
}

}  // namespace
}  // namespace Qor
