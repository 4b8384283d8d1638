/*
 * Checks that the clock takes its time from a signed reply of the test backend, and that envelopes
 * with a wrong shape, content or key are refused. The fixture starts the app, adds an injected
 * clock to a node and steps until its first synchronisation has ended. The tests then read the
 * result through static members of CurrentTime. The public key is static as well, so a replacement
 * has to be in place before the reply is checked.
 */
#include <gmock/gmock.h>

#include "app/gilded_engine/current_time.h"
#include "core/crypto.h"
#include "core/json.h"
#include "engine/scene/node.h"
#include "support/app/game_host_test.h"

namespace Qor::Modules::GildedEngine {
namespace {

class SignedClock : public Testing::GameHostTest {
 protected:
  // The key is replaced after the clock exists but before the first step of the wait. Both flags
  // are needed: syncInProgress alone would also be false before the synchronisation has begun.
  CurrentTime& Synchronised(const std::optional<std::string>& replacedKey = std::nullopt) {
    Start();
    Engine::Node& node = scene.CreateNode("Clock");
    CurrentTime& clock = node.AddInjected<CurrentTime>(container);
    if (replacedKey) Signature::SetPublicKey(*replacedKey);
    StepUntil([&] { return clock.everStartedSync && !clock.syncInProgress; });
    return clock;
  }

  // Writes the key in the XML form .NET uses for RSA public keys, with modulus and exponent in
  // Base64.
  static std::string KeyXml(const Core::RsaKey& key) {
    return "<RSAKeyValue><Modulus>" + Core::ToBase64(key.modulus) + "</Modulus><Exponent>" +
           Core::ToBase64(key.exponent) + "</Exponent></RSAKeyValue>";
  }

  // The result is in days, so a tolerance of 0.001 allows about 86 seconds and 0.01 about 14
  // minutes.
  static double DaysAhead() { return (CurrentTime::Now() - Core::UtcNow()).TotalDays(); }
};

TEST_F(SignedClock, TheBackendsSignedTimeVerifiesWithTheKeyOfTheEnvironmentAndNotOnceAltered) {
  const CurrentTime& clock = Synchronised();
  EXPECT_TRUE(CurrentTime::IsSynched());
  EXPECT_FALSE(clock.isFirstTime);
  EXPECT_NEAR(DaysAhead(), 0, 0.001);
  EXPECT_EQ(CurrentTime::CurrentSecond(), CurrentTime::Now().Ticks() / 10'000'000);

  auto request = Core::Make<Engine::WebRequest>("GET", clock.url() + "?1");
  request->Send();
  ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
  const std::string body = request->ResponseBody();
  // A verified envelope yields its time as a number and a refused one yields 0, so the lower bound
  // also proves that verification succeeded.
  EXPECT_GT(Signature::LegacyVerify(body, 0, "signature", "time"), 1.7e9);
  Core::Value altered = Core::ParseJson(body);
  // The extra digit leaves a readable number, so the 0 comes from the signature no longer matching
  // and not from a parsing failure.
  altered.Set("time", altered["time"].Text() + "1");
  EXPECT_EQ(Signature::LegacyVerify(Core::ToJson(altered), 0, "signature", "time"), 0);
}

// As the machine has always done, a time that does not verify leaves the device's clock, which the device's
// connection is taken to vouch for.
TEST_F(SignedClock, ASignatureFromAnotherKeyLeavesTheDeviceTimeAndStillCountsAsSynchronisedOnline) {
  Synchronised(KeyXml(Core::GenerateRsaKey(1024)));
  EXPECT_TRUE(CurrentTime::IsSynched());
  EXPECT_NEAR(DaysAhead(), 0, 0.01);
}

// The cases are text that is no JSON, a time given as a number instead of text, a missing time,
// and an array at the root. Each yields 0 rather than throwing.
TEST_F(SignedClock, EnvelopesThatAreNotAnObjectOfTwoTextsAreInvalid) {
  for (const char* json : {"not json", R"({"time": 1767000000.5, "signature": "c2ln"})",
                           R"({"signature": "c2ln"})", R"(["time", "signature"])"}) {
    SCOPED_TRACE(json);
    EXPECT_EQ(Signature::LegacyVerify(json, 0, "signature", "time"), 0);
  }
  EXPECT_TRUE(TakeError("Invalid data"));
  EXPECT_EQ(Signature::Verify("{}", "", "<RSAKeyValue/>"), std::nullopt);
  // The upper bound is exclusive. For 7 in the range from 2 to 5 the length is 3, (7 - 2) mod 3 is
  // 2, and 2 + 2 gives 4. A value below the range wraps from the top, so -1 becomes 4.
  EXPECT_EQ(Signature::Wrap(-1, 0, 5), 4);
  EXPECT_EQ(Signature::Wrap(7, 2, 5), 4);
  EXPECT_EQ(Signature::Wrap(3, 2, 5), 3);
}

}  // namespace
}  // namespace Qor::Modules::GildedEngine
