/*
 * Tests the store of feature values, the start-up and per-user fetches that fill it, and the tasks
 * and scene proxies that depend on a switch in it. Values reach the model either directly through
 * Update or as the backend's reply to a fetch. Readers then look them up by key and convert them
 * to the type they want. A switch has to be in the model before the task runs or the scene steps.
 */
#include <gmock/gmock.h>

#include "core/json.h"
#include "plinth/bad_network/bad_network_service.h"
#include "plinth/feature_config/feature_proxies.h"
#include "plinth/feature_config/fetch_service.h"
#include "plinth/feature_config/fetch_tasks.h"
#include "plinth/legal/legal_service.h"
#include "support/plinth/account_test.h"

namespace Plinth::FeatureConfig {
namespace {

class FeatureConfigTest : public Testing::AccountTest {
 protected:
  FeatureConfigModel& Model() { return Get<FeatureConfigModel>(); }
  void Set(const std::string& key, std::string_view json) {
    Model().Update(Core::Value::Map({{key, Core::ParseJson(json)}}));
  }
};

TEST_F(FeatureConfigTest, ValuesConvertOrFail) {
  // A member left out of a row is empty and means that this conversion has to fail. For example,
  // 300.5 converts to a flag but to neither integer, and 2147483648 is one too large for 32 bits
  // but fits 64.
  const struct {
    const char* json;
    std::optional<bool> flag;
    std::optional<std::int32_t> small;
    std::optional<std::int64_t> large;
  } cases[] = {
      {"true", true},       {R"(" TRUE ")", true},
      {R"("1")", {}, 1, 1}, {"0", false, 0, 0},
      {"300.5", true},      {"2147483648", true, {}, 2147483648},
      {"null", false},      {"[1]"},
  };
  Start();
  for (const auto& each : cases) {
    SCOPED_TRACE(each.json);
    Set("key", each.json);
    // The starting values differ from what a failure leaves behind, so the comparison proves that
    // a failed conversion resets its output to false or 0.
    bool flag = true;
    std::int32_t small = 9;
    std::int64_t large = 9;
    EXPECT_EQ(Model().TryGetConfigValueAsBool("key", flag), each.flag.has_value());
    EXPECT_EQ(Model().TryGetConfigValueAsInt("key", small), each.small.has_value());
    EXPECT_EQ(Model().TryGetConfigValueAsLong("key", large), each.large.has_value());
    EXPECT_EQ(std::tuple(flag, small, large),
              std::tuple(each.flag.value_or(false), each.small.value_or(0), each.large.value_or(0)));
    // An error is expected exactly when the flag cannot be read, so null, which reads as false,
    // must not report one.
    EXPECT_EQ(TakeError("TryGetConfigValueAsBool"), !each.flag);
  }
}

TEST_F(FeatureConfigTest, MissingAndMisfittingValuesAreReported) {
  Start();
  // Must come before the first Set, because it relies on no values having been stored yet.
  EXPECT_THROW(Model().GetConfigValue("list"), std::logic_error);
  EXPECT_TRUE(TakeError("map is null"));

  // Both values are texts that contain JSON, not JSON arrays or objects. Reading them as a type
  // has to parse the text first.
  Set("list", R"("[1,2]")");
  Set("map", R"("{\"a\":1}")");
  // Keys are compared with their case, so "List" does not find "list".
  EXPECT_THROW(Model().GetConfigValueString("List"), ConfigKeyNotFoundException);
  EXPECT_TRUE(TakeError("Key Name - List"));
  std::vector<std::int32_t> list;
  EXPECT_TRUE(Model().TryGetConfigValueAsType("list", list));
  EXPECT_THAT(list, testing::ElementsAre(1, 2));
  EXPECT_FALSE(Model().TryGetConfigValueAsType("map", list));
  // The list held 1 and 2 from the read before, so the failed read must have emptied it.
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(TakeError("suitable for JSON parsing"));
}

TEST_F(FeatureConfigTest, TheStartUpFetchDescribesTheDeviceAndRetriesUntilItSucceeds) {
  Start();
  int ready = 0;
  Get<IFeatureConfigFetchService>().CommonFeatureConfigsReady.Add(&owner, [&] { ++ready; });
  // The refusal and the unreadable reply use up the first two attempts. The third succeeds, which
  // is why the request at index 2 is examined and the ready event is heard once.
  backend.Refuse("/featureconfig", 403);
  backend.Garble("/featureconfig", "<html>");

  Run(container.Create<FetchCommonFeatureConfigsTask>());

  EXPECT_EQ(ready, 1);
  EXPECT_EQ(Model().GetConfigValueString("s3BucketUrl"), backend.Url("/bundles"));
  const Core::Value device =
      Core::ParseJson(backend.Requests("/featureconfig").at(2).body)["context"]["device"];
  EXPECT_EQ(device["appVersionWithBuildNumber"], "1.0.0.0");
  EXPECT_TRUE(device["imei"].IsNull());
  EXPECT_TRUE(TakeError("Fetch request failed"));
  EXPECT_TRUE(TakeError("user config model was null"));
  errors.clear();
}

TEST_F(FeatureConfigTest, TheUserFetchMergesItsReplyAndAlwaysEnds) {
  Start();
  const auto task = container.Create<FetchUserFeatureConfigsTask>();
  Run(task);
  // Without a session the task ends and sends nothing.
  EXPECT_TRUE(backend.Requests().empty());

  SignIn();
  backend.SetConfiguration("minVersion", "2.0.0");
  Run(task);
  // Only the first member of a value is taken, so x gives a=1 and its b is dropped, while y is
  // empty and gives nothing. The a=3 of z meets a key that is already there and is left out with a
  // note.
  backend.Garble("/featureconfig",
                 R"([{"key":"x","value":{"a":1,"b":2}},{"key":"y","value":{}},{"key":"z","value":{"a":3}}])");
  Run(task);
  EXPECT_EQ(Get<IFeatureConfigFetchService>().RawUserFeatureValues(), Core::ParseJson(R"({"a":1})"));
  backend.Refuse("/featureconfig", 403);
  Run(task);

  // Neither the later reply, which lacks this key, nor the refused fetch removes the value that an
  // earlier fetch brought.
  EXPECT_EQ(Model().GetConfigValueString("minVersion"), "2.0.0");
  EXPECT_THAT(notes, testing::Contains(testing::HasSubstr("same key found Key - z")));
  errors.clear();
}

// Counts how often the base class lets the work through, which it does while the legal feature is
// switched on.
class CountingLegalTask final : public FeatureTask<Legal::ILegalService> {
 public:
  int runs = 0;

 private:
  void ExecuteIfActive() override {
    ++runs;
    // Without this the task would not end, and Run would wait in vain.
    Complete();
  }
};

TEST_F(FeatureConfigTest, TasksAndProxiesFollowTheirSwitch) {
  Start();
  const auto task = container.Create<CountingLegalTask>();
  for (const bool isOn : {false, true}) {
    Set("legal.isEnabled", isOn ? "true" : "false");
    Engine::Node& node = scene.CreateNode("Gate");
    Engine::Component& first = node.Add<Engine::Component>();
    Engine::Component& second = node.Add<Engine::Component>();
    auto& proxy = node.AddInjected<FeatureConfigReactProxy>(container);
    proxy.isActiveKey = "legal.isEnabled";
    // When the switch is off, the first check already fails to match. The second is then not
    // reached, although its false would match, and its component stays enabled.
    proxy.checks = {{true, FeatureEffect::Disable, first}, {false, FeatureEffect::Disable, second}};
    Run(task);
    Step();

    // The count carries over between the passes: 0 after the first, and 1 after the second.
    EXPECT_EQ(task->runs, isOn ? 1 : 0);
    EXPECT_EQ(first.Enabled(), !isOn);
    // The walk ends at the first check that does not match.
    EXPECT_TRUE(second.Enabled());
  }
}

}  // namespace
}  // namespace Plinth::FeatureConfig
