/*
 * Checks the small helpers: names made from guest seeds, the silent and device ids, the built-in
 * environment and the shared user data. Guest names and ids are compared with fixed texts where
 * possible, because a changed result would give an existing user another identity.
 */
#include "weft/utils.h"

#include <gmock/gmock.h>

#include "core/text.h"
#include "engine/device/device.h"
#include "support/engine/http_server.h"
#include "support/runtime_test.h"
#include "support/temp_folder.h"
#include "weft/environment.h"
#include "weft/user_data.h"

namespace Weft::SDK::Utils {
namespace {

using SdkUtilitiesTest = Testing::RuntimeTest;

TEST_F(SdkUtilitiesTest, GuestNamesStayAsTheyAre) {
  std::int64_t value = 0;
  // Dashes and spaces are skipped, and the first digit is the lowest: the seed 0123456789ab gives
  // 0xba9876543210.
  EXPECT_EQ(UtilGuest::GetMungeResult("0123-4567 89ab", value), "7D5C260C7B28");
  EXPECT_EQ(value, 0xba9876543210);
  // Sixteen F digits set all 64 bits, which reads as -1 in a signed integer.
  EXPECT_EQ(UtilGuest::GetMungeResult("FFFFFFFFFFFFFFFF", value), "6B28D094E17C3A5F");
  EXPECT_EQ(value, -1);
}

TEST_F(SdkUtilitiesTest, RefusesSeedsOfTheWrongShape) {
  std::int64_t value = 0;
  // Ten hexadecimal digits make five bytes, one short of the required six.
  EXPECT_THAT([&] { UtilGuest::GetMungeResult("0123456789", value); },
              testing::ThrowsMessage<std::out_of_range>(testing::HasSubstr("Value must be >= 6")));
  for (const char* seed : {"", "0123456789ax", "00000000000000000"}) {
    EXPECT_THROW(UtilGuest::GetMungeResult(seed, value), Core::ConversionError) << seed;
  }
}

TEST_F(SdkUtilitiesTest, SilentIdComesFromTheInterfaceInUse) {
  const Testing::HttpServer server;
  const int port = Core::ParseInt32(Core::Split(server.Url(), ':').back());
  EXPECT_TRUE(UtilSilent::GetCurrentMAC("127.0.0.1", port));
  // The first three bytes are "+/+/" in plain Base64; the id has "-_-_" instead and keeps the
  // padding.
  EXPECT_EQ(UtilSilent::SilentIdOf("\xfb\xff\xbf\x01"), "SU_-_-_AQ==");
}

TEST_F(SdkUtilitiesTest, DeviceIdComesFromThePlugin) {
  const Testing::TempFolder folder;
  Engine::Device device({.dataFolder = folder.Path()});
  EXPECT_EQ(WeftUtil::GetDeviceId(), device.Id());
}

TEST_F(SdkUtilitiesTest, TheBuiltInEnvironmentHasNoSecrets) {
  const WeftEnvironment environment = WeftFeatureEnvironments::WeftEnvironment();
  EXPECT_EQ(environment.stage, "integration");
  EXPECT_EQ(environment.appSecret + environment.userSecret + environment.masterSecret, "");
}

TEST(WeftUserDataTest, IsSharedForOneRunOfTheApp) {
  // The second round must start without the first one's token, so the data has to end with its
  // Runtime.
  for (int run = 0; run < 2; ++run) {
    const Core::Runtime runtime;
    EXPECT_EQ(WeftUserData::Instance().sessionToken, "");
    WeftUserData::Instance().sessionToken = "token";
    EXPECT_EQ(WeftUserData::Instance().sessionToken, "token");
  }
}

}  // namespace
}  // namespace Weft::SDK::Utils
