/*
 * Posts analytics events as a signed-in player and reads them back through the service's own
 * inbox, then overfills a separate inbox to see which events it lets go.
 */
#include <gmock/gmock.h>

#include "backend/backend_fixture.h"

namespace Backend {
namespace {

using BackendTelemetry = BackendTest;

TEST_F(BackendTelemetry, AnyAnalyticsObjectIsAcknowledgedAndKeptInOrder) {
  const Core::Value first = Core::Value::Map(
      {{"eventGroup", "SLOT"}, {"eventCode", "SPIN"}, {"eventAttributes", Core::Value::Map({{"bet", 100}})}});
  EXPECT_EQ(player.Post("/analytics/v1/event/postEvent", first).status, 200);
  EXPECT_EQ(player.Post("/analytics/v1/event/postEvent", Core::Value::Map({{"anything", true}})).status, 200);
  // A body that is an array is refused and must not be stored either, which is why two events and
  // not three are expected below.
  EXPECT_EQ(player.Post("/analytics/v1/event/postEvent", Core::Value::Array({1})).status, 400);
  backend.With([&](Services& services) {
    const std::vector<Core::Value> events = services.analytics.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], first);
    EXPECT_TRUE(events[1]["anything"].ToBool());
  });
}

// A long session posts events without end; only the newest are kept, so the backend's memory stays bounded.
TEST(AnalyticsInbox, KeepsOnlyTheNewestEvents) {
  AnalyticsInbox inbox;
  // Three events more than the inbox holds: numbers 0, 1 and 2 are pushed out, so the front is
  // number 3 and the back is kKept + 2.
  for (std::size_t i = 0; i < AnalyticsInbox::kKept + 3; ++i) {
    inbox.Keep(Core::Value::Map({{"eventGroup", "SLOT"}, {"number", static_cast<std::int64_t>(i)}}));
  }
  ASSERT_EQ(inbox.Count(), AnalyticsInbox::kKept);
  const std::vector<Core::Value> events = inbox.Events();
  EXPECT_EQ(events.front()["number"].ToInt64(), 3);
  EXPECT_EQ(events.back()["number"].ToInt64(), static_cast<std::int64_t>(AnalyticsInbox::kKept) + 2);
  EXPECT_EQ(events.back()["eventGroup"].TryText(), "SLOT");
}

}  // namespace
}  // namespace Backend
