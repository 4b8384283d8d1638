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
  EXPECT_EQ(player.Post("/analytics/v1/event/postEvent", Core::Value::Array({1})).status, 400);
  backend.With([&](Services& services) {
    ASSERT_EQ(services.analytics.Events().size(), 2u);
    EXPECT_EQ(services.analytics.Events()[0], first);
    EXPECT_TRUE(services.analytics.Events()[1]["anything"].ToBool());
  });
}

}  // namespace
}  // namespace Backend
