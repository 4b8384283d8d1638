/*
 * Plays the Gilded Engine through the balance and jackpot calls. Spending a medallion opens the
 * right to one win, which is then taken either as a token adjustment or as a jackpot claim;
 * without such a drop both are refused. The tests therefore set the medallions first, spend one
 * with Change and only then ask for the win. The last tests cover the machine's levels and the
 * signed time that the backend serves.
 */
#include <gmock/gmock.h>

#include "backend/backend_fixture.h"
#include "core/crypto.h"
#include "core/date_time.h"
#include "core/text.h"

namespace Backend {
namespace {

using Core::Value;

class BackendGildedEngine : public BackendTest {
 protected:
  // Unlike BalancePath, this takes the balance's name, so it reaches medallions as well as tokens.
  static std::string PathOf(const std::string& userId, const std::string& balance) {
    return "/balance/v1/balance/adjustment/weft/brightwell-hall/user/" + userId + "/" + balance;
  }

  // The id works as in any adjustment, so a new win needs a new one. The source ties the change to
  // this machine's rules.
  Testing::BackendAnswer Change(const std::string& balance, std::int64_t amount, const std::string& id,
                                const std::string& source = "gildedEngine") {
    return player.Post(PathOf(player.userId, balance),
                       Value::Map({{"value", amount}, {"clientUUID", id}, {"source", source}}));
  }

  // The client names no amount; the backend decides it and answers it.
  Testing::BackendAnswer ClaimJackpot() {
    return player.Post("/jackpots/v1/claim/gilded_engine/Grand",
                       Value::Map({{"JackpotType", "GildedEngine"}, {"lastBet", 1}, {"rigged", false}}));
  }

  std::int64_t Tokens() { return backend.Balance(player.userId); }
};

TEST_F(BackendGildedEngine, EachMedallionSpentPaysOneRewardOfTheTable) {
  backend.SetBalance(player.userId, 2, "medallion");
  const std::int64_t before = Tokens();

  // Holding medallions is not enough: none has been spent yet, so there is no win to take.
  EXPECT_EQ(Change("token", 1000, "early").status, 403);
  EXPECT_EQ(Change("medallion", -1, "drop 1").status, 200);
  // The refused amount does not use up the drop, so the 2000 on the next line are still paid for
  // it.
  EXPECT_EQ(Change("token", 100'001, "too much").status, 403);
  EXPECT_EQ(Change("token", 2000, "reward 1").status, 200);
  // A new id asks for a second win from the same drop, and that is refused.
  EXPECT_EQ(Change("token", 2000, "reward again").status, 403);
  // The transport repeats a request whose answer was lost: it pays once, and is not refused.
  EXPECT_EQ(Change("token", 2000, "reward 1").status, 200);
  // Spends the last of the two medallions, so the third drop fails for lack of one and opens no
  // win.
  EXPECT_EQ(Change("medallion", -1, "drop 2").status, 200);
  EXPECT_EQ(Change("medallion", -1, "drop 3").status, 409);
  EXPECT_EQ(Change("token", 500, "reward 2").status, 200);

  // 2000 for the first drop and 500 for the second; neither the repeat nor the refused requests
  // added anything.
  EXPECT_EQ(Tokens(), before + 2500);
  EXPECT_EQ(backend.Balance(player.userId, "medallion"), 0);
}

TEST_F(BackendGildedEngine, TheJackpotIsClaimedOnlyForADroppedMedallionAndThenPaysNoTokensBeside) {
  backend.SetBalance(player.userId, 1, "medallion");
  EXPECT_EQ(ClaimJackpot().status, 403);

  ASSERT_EQ(Change("medallion", -1, "drop").status, 200);
  // Read after the drop and before the claim, so the difference is the jackpot alone.
  const std::int64_t before = Tokens();
  const Testing::BackendAnswer claim = ClaimJackpot();
  ASSERT_EQ(claim.status, 200);
  EXPECT_EQ(claim.json["approved"], Value(true));
  // The pot starts at 250,000, so a claim pays at least that. The exact amount is taken from the
  // reply.
  EXPECT_GE(claim.json["amount"].ToInt64(), 250'000);
  EXPECT_EQ(Tokens(), before + claim.json["amount"].ToInt64());
  // The claim has used up the drop, so neither tokens nor a second jackpot can follow it.
  EXPECT_EQ(Change("token", 2000, "and tokens").status, 403);
  EXPECT_EQ(ClaimJackpot().status, 403);
}

TEST_F(BackendGildedEngine, TheJackpotHasOneTierWithItsLastWinner) {
  // The winner's private name is not shown; what the user search shows is.
  ASSERT_EQ(player
                .Post("/users/update/" + player.userId,
                      Value::Map({{"profile", Value::Map({{"name", "Private Person"}})}}))
                .status,
            200);
  backend.SetBalance(player.userId, 1, "medallion");
  Change("medallion", -1, "drop");
  ClaimJackpot();

  // Another player asks, because what matters is what others get to see of the winner.
  const Testing::BackendClient other = Guest("other");
  Value status = other.Get("/jackpots/v1/status/gilded_engine").json["tiers"];
  ASSERT_EQ(status.Size(), 1u);
  EXPECT_EQ(status[0]["tier"], Value("Grand"));
  EXPECT_TRUE(status[0]["winner"]["amountWon"].ToInt64() >= 250'000);
  // With only a private name in the profile, a neutral text stands in for it.
  EXPECT_EQ(status[0]["winner"]["name"], Value("A player"));

  ASSERT_EQ(player
                .Post("/users/update/" + player.userId,
                      Value::Map({{"profile", Value::Map({{"displayName", "Shown"}})}}))
                .status,
            200);
  // A new drop and a new claim follow the change of profile, so the winner shown is the one of
  // this second jackpot.
  backend.SetBalance(player.userId, 1, "medallion");
  Change("medallion", -1, "second drop");
  ClaimJackpot();
  status = other.Get("/jackpots/v1/status/gilded_engine").json["tiers"];
  EXPECT_EQ(status[0]["winner"]["name"], Value("Shown"));
  const Value configuration = player.Get("/jackpots/v1/config/gilded_engine").json["tiers"];
  // The same 250,000 that the claimed amounts are measured against.
  EXPECT_EQ(configuration[0]["seed"], Value(250'000));
}

TEST_F(BackendGildedEngine, TheMachineComesAtLevelThreeAndAMedallionWithEachOfItsLevels) {
  const Value map = player.Get("/progression/v1/progression/read/global-bw3").json["levels"];
  // Index 2 is level 3, since the list starts with level 1.
  EXPECT_THAT(map[2]["rewards"].Items(), testing::Contains(Value("machine.gilded_engine")));

  // The machine has a progression of its own, apart from the player's. Two points lift it to level
  // 2, and that one level brings the one medallion.
  const Value body = Value::Map({{"contributions", Value::Map({{"gldn-bw3", 2}})}});
  const Value standing = player.Put("/progression/v1/user", body).json["progressions"]["gldn-bw3"];
  EXPECT_EQ(standing["level"], Value(2));
  EXPECT_EQ(standing["action"], Value("up"));
  EXPECT_EQ(backend.Balance(player.userId, "medallion"), 1);
}

}  // namespace
}  // namespace Backend

namespace Backend {
namespace {

// Both marks must occur in the text, the closing one after the opening one. From "<a>xyz</a>" with
// "<a>" and "</a>" it returns "xyz".
std::string Between(const std::string& text, const std::string& open, const std::string& close) {
  const std::size_t start = text.find(open) + open.size();
  return text.substr(start, text.find(close, start) - start);
}

TEST_F(BackendGildedEngine, TheCurrentTimeComesSignedWithTheKeyThatTheEnvironmentPublishes) {
  const std::string& address = backend.Environment().endPoint;
  const Testing::BackendAnswer answer =
      Testing::RawRequest{.address = address.substr(0, address.size() - 1),
                          .target = "/facebook/rest/api/liveOps/currenttime?638700000000000000"}
          .Send();
  ASSERT_EQ(answer.status, 200);
  const std::string time = answer.json["time"].Text();
  EXPECT_NE(time.find('.'), std::string::npos);
  // A time that cannot be parsed counts as 0 and fails the comparison.
  EXPECT_GT(Core::TryParseDouble(time).value_or(0), 1.7e9);

  const std::string& key = backend.Environment().timeKey;
  // The published key is XML text with its two numbers in Base64, and they are decoded to raw
  // bytes for the check.
  const std::string modulus = Core::FromBase64(Between(key, "<Modulus>", "</Modulus>"));
  const std::string exponent = Core::FromBase64(Between(key, "<Exponent>", "</Exponent>"));
  const std::string signature = Core::FromBase64(answer.json["signature"].Text());
  // The signature covers the time as the exact text in the reply, so it must be checked before any
  // conversion to a number. The second check shows that one added digit is enough to make it fail.
  EXPECT_TRUE(Core::RsaVerify(Core::HashAlgorithm::Sha1, modulus, exponent, time, signature));
  EXPECT_FALSE(Core::RsaVerify(Core::HashAlgorithm::Sha1, modulus, exponent, time + "1", signature));
}

}  // namespace
}  // namespace Backend
